// Every value that lives for one run is declared with its starting value, and a new run puts
// each back there: one table row per declared value, set away from its start, then a new run.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "core/kdr_constants.h"
#include "core/kdr_notification.h"
#include "level_flow/kdr_general_gui_manager.h"
#include "level_flow/kdr_level_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/kits/feedback/haptics.h"
#include "platform/kits/sensor/range_sensor.h"
#include "platform/render/display.h"
#include "shooting/kdr_shooter_game_play_manager.h"
#include "test_world.h"

namespace sk::test {
namespace {

// A binding target that fails, leaving the sensor's report unfinished.
class FailingProbe : public Behaviour {
public:
    void Fail(GameObject*) { throw std::runtime_error("probe failed"); }
    // Declaring the operation by name lets the scene text below bind to it as FailingProbe.Fail.
    static void Describe(TypeBuilder<FailingProbe>& t) { t.Op("Fail", &FailingProbe::Fail); }
};

// The name must match the declared one exactly, since it is the lookup key. The disturb function
// must leave that value different from its start, and must not touch the value of a later row,
// which is checked at its start first.
struct Row {
    const char* name;
    std::function<void(TestWorld&)> disturb;
};

const Row kRows[] = {
    {"Haptics.hapticsAllowed", [](TestWorld&) { Haptics::hapticsAllowed = false; }},
    {"AudioListener.volume", [](TestWorld&) { AudioListener::set_volume(0); }},
    {"Display.width", [](TestWorld&) { Display::SetSize(800, Display::height()); }},
    {"Display.height", [](TestWorld&) { Display::SetSize(Display::width(), 600); }},
    {"RangeSensor.reporting",
     [](TestWorld& w) {
         // A report cut short by a failing binding leaves its sensor marked as reporting.
         w.world.registry().Component<FailingProbe>("FailingProbe");
         w.Build(R"([{"name": "Probe", "components": [{"type": "FailingProbe"}]},
           {"name": "Sensor", "components": [{"type": "RangeSensor", "sensorRange": 5,
             "onDetected": [{"target": "/Probe", "op": "FailingProbe.Fail"}]}]},
           {"name": "Near", "position": [1, 0, 0], "components": [{"type": "SphereCollider"}]}])");
         EXPECT_THROW(w.Get<RangeSensor>("/Sensor")->Pulse(), std::runtime_error);
         EXPECT_NE(RangeSensor::reporting(), nullptr);
     }},
};

TEST(RunState, ANewRunPutsEveryDeclaredValueBackToItsStart) {
    TestWorld w;
    const Declarations& declared = w.world.registry().declarations();
    std::set<std::string> rows;
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        rows.insert(row.name);
        const DeclaredRunValue* value = declared.FindRunValue(row.name);
        ASSERT_NE(value, nullptr) << "not declared";
        ASSERT_TRUE(value->atStart);
        EXPECT_TRUE(value->atStart()) << "a new world starts a new run";
        row.disturb(w);
        EXPECT_FALSE(value->atStart());
    }
    for (const DeclaredRunValue& v : declared.runValues()) {
        EXPECT_TRUE(rows.count(v.name)) << v.name << " is declared but has no row here";
        EXPECT_FALSE(v.atStart && v.atStart()) << v.name;
    }
    w.world.BeginRun();
    for (const DeclaredRunValue& v : declared.runValues()) {
        ASSERT_TRUE(v.atStart) << v.name;
        EXPECT_TRUE(v.atStart()) << v.name;
    }
    EXPECT_EQ(RangeSensor::reporting(), nullptr);
}

// The run state each world owns (the values one scene hands to the next, other per-run values,
// the managers' instances): one row per value, disturbed in the current world.
struct WorldRow {
    const char* name;
    std::function<void()> disturb;
    std::function<bool()> atStart;
};

const WorldRow kWorldRows[] = {
    {"KDR_Constants",
     [] {
         KDR_Constants::CurrentlySelectedLevel() = 7;
         KDR_Constants::ModesNumber() = 2;
         KDR_Constants::testMode() = false;
         KDR_Constants::_CurrentLives() = 1;
         KDR_Constants::UsingTemporayVehical() = true;
         KDR_Constants::DetectedByExternalRingSensor() = false;
         KDR_Constants::InterstialAdsCounter() = 4;
     },
     [] { return KDR_Constants::values() == KDR_Constants::Values{}; }},
    {"KDR_General_GUI_Manager.GameStarted", [] { KDR_General_GUI_Manager::GameStarted() = true; },
     [] { return !KDR_General_GUI_Manager::GameStarted(); }},
    {"KDR_Shooter_GamePlayManager.EnableAutoShoot", [] { KDR_Shooter_GamePlayManager::EnableAutoShoot() = true; },
     [] { return !KDR_Shooter_GamePlayManager::EnableAutoShoot(); }},
    {"KDR_Shooter_GamePlayManager.FreeWeaponIndex", [] { KDR_Shooter_GamePlayManager::FreeWeaponIndex() = 3; },
     [] { return KDR_Shooter_GamePlayManager::FreeWeaponIndex() == 0; }},
    {"KDR_Level_Manager.LevelsThatCannotStart",
     [] { KDR_Level_Manager::LevelsThatCannotStart().push_back("level 3 of mode 0 cannot start"); },
     [] { return KDR_Level_Manager::LevelsThatCannotStart().empty(); }},
    {"KDR_Notification.instance",
     [] { World::Current().CreateObject("Notification")->AddComponent<KDR_Notification>(); },
     [] { return !KDR_Notification::instance(); }},
};

TEST(RunState, EachWorldKeepsItsOwnRunStateAndANewRunStartsOnlyItsOwnAgain) {
    TestWorld a;
    for (const WorldRow& row : kWorldRows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(row.atStart());
        row.disturb();
        EXPECT_FALSE(row.atStart());
    }
    {
        TestWorld b;  // current while it lives
        for (const WorldRow& row : kWorldRows)
            EXPECT_TRUE(row.atStart()) << row.name << ": a second world starts clean";
        for (const WorldRow& row : kWorldRows) row.disturb();
        a.world.BeginRun();  // the first world's run starts again; this one's stays as it is
        for (const WorldRow& row : kWorldRows) EXPECT_FALSE(row.atStart()) << row.name;
    }
    for (const WorldRow& row : kWorldRows) EXPECT_TRUE(row.atStart()) << row.name << ": the first world, started again";
}

}  // namespace
}  // namespace sk::test
