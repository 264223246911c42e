#pragma once
// What a level's own manager (the shooting or the driving one) adds to the level's report when
// the GUI manager ends the level: its figures and its missions.
#include "platform/observe/level_report.h"

namespace sk {

class LevelReporter {
public:
    // The outcome, stars and time are in the report already.
    virtual void FillLevelReport(observed::LevelReport& report) const = 0;

protected:
    ~LevelReporter() = default;
};

}  // namespace sk
