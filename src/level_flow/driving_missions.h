#pragma once
// The driving level's own flow around the HUD: the level's countdown and start screen, the
// start button, the stars of a reached finish, and what stops once the level has ended.
//
// Stars: 1 for reaching the finish, 2 for reaching it without touching an obstacle, 3 for
// having picked up every coin of the level. The finish's feedback binding calls RecordStars
// and then the HUD's LevelPassed, which saves those stars in one change with the level's bonus
// and unlock (RecordStars hands them to the HUD for that). When the level ends in any way ("GameFinished") the countdown
// stops, the finish stops counting and the car brakes.
#include <vector>

#include "level_flow/level_reporter.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"

namespace sk {

class CarController;
class KDR_General_FinishPoint;
class Text;
template <class T>
class TypeBuilder;

class DrivingMissions : public Behaviour, public LevelReporter {
public:
    Ref<CarController> Car;
    Ref<KDR_General_FinishPoint> Finish;
    // Show the level's three mission statements on the start screen.
    std::vector<Ref<Text>> MissionTexts;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void StartDriving();
    void RecordStars();
    void GameFinished();

    bool started() const { return started_; }
    int CoinsInLevel() const;
    int CoinsPickedUp() const;
    // The road's figures: coins picked, obstacles touched, and the three missions.
    void FillLevelReport(observed::LevelReport& report) const override;

    static void Describe(TypeBuilder<DrivingMissions>& t);

private:
    bool started_ = false;
    bool ended_ = false;
};

}  // namespace sk
