#pragma once
// A level's end as the game accounts for it: the outcome and stars, and the figures the level's
// own manager adds (kills and damage on foot, coins and touches on the road, its missions).
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sk::observed {

enum class LevelOutcome { Passed, Failed, TimeUp };
const char* LevelOutcomeName(LevelOutcome o);

struct LevelMission {
    std::string mission;
    bool done;
};

struct LevelReport {
    int mode = 0, level = 0;
    LevelOutcome outcome = LevelOutcome::Failed;
    std::array<bool, 3> stars{};
    double time = 0;  // game seconds since the level started
    std::optional<int> kills, headShots;
    std::optional<float> damageTaken;
    std::optional<int> coinsPicked, touches;
    std::optional<std::vector<LevelMission>> missions;

    bool passed() const { return outcome == LevelOutcome::Passed; }
};

// Published when the level's outcome is decided.
struct LevelEnded {
    const LevelReport& report;
};

}  // namespace sk::observed
