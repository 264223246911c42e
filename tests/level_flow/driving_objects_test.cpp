// The driving level's objects around a probe standing in for the vehicle: checkpoints, coins,
// obstacles, the finish's two pillar boxes, start points, the AI-car start-point sensor and
// the texture switch; all react to layer 8 only.
#include "core/kdr_data_container_from_menu.h"
#include "level_flow/driving_missions.h"
#include "level_flow/kdr_cash_coin.h"
#include "level_flow/kdr_general_check_point.h"
#include "level_flow/kdr_general_finish_point.h"
#include "level_flow/kdr_general_game_play_manager.h"
#include "level_flow/kdr_general_obstacal_prop.h"
#include "level_flow/kdr_genral_random_spawn_point.h"
#include "level_flow/kdr_genral_switch_materials_textures.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/kits/feedback/feedback_player.h"
#include "platform/render/renderer.h"
#include "level_flow_fixture.h"
#include "recording_store.h"

namespace sk::test {
namespace {

json Box(const std::string& name, float z, const json& components, float sizeZ = 1, bool trigger = true) {
    json c = components;
    c.push_back({{"type", "BoxCollider"}, {"isTrigger", trigger}, {"size", {6, 4, sizeZ}}});
    return {{"name", name}, {"position", {0, 0, z}}, {"components", c}};
}

// The level flow scene with a driving manager, a road of objects along +z and a probe car.
json DrivingObjects(int probeLayer) {
    // Along the road come CP1 at 10, CP2 at 20, the coin at 30 and the finish at 50. The distances
    // let a test choose by its start and end positions which objects the probe meets.
    json objs = json::array();
    objs.push_back({{"name", "Driving"}, {"components", {{{"type", "KDR_General_GamePlayManager"}}}}});
    // The finish does not call the HUD itself. It plays this feedback, whose onPlay binding calls
    // LevelPassed on /Level; DrivingMissionsTest swaps that binding for its own.
    objs.push_back({{"name", "FinishFeedback"},
                    {"components",
                     {{{"type", "FeedbackPlayer"},
                       {"label", "finish"},
                       {"onPlay", {{{"target", "/Level"}, {"op", "KDR_General_GUI_Manager.LevelPassed"}}}}}}}});
    objs.push_back({{"name", "Feedback"}, {"components", {{{"type", "FeedbackPlayer"}, {"label", "checkpoint"}}}}});
    // CP1 names no feedback, so a full drive gives one "checkpoint" entry, from CP2.
    objs.push_back(Box("CP1", 10, {{{"type", "KDR_General_CheckPoint"}, {"isFirstCheckPoint", true}}}));
    objs.push_back(Box("CP2", 20, {{{"type", "KDR_General_CheckPoint"}, {"CheckPoint", "/Feedback:FeedbackPlayer"}}}));
    objs.push_back(Box("Coin", 30, {{{"type", "KDR_CashCoin"}, {"AmmountToAdd", 5}}}));
    json finish = {
        {"name", "Finish"},
        {"position", {0, 0, 50}},
        {"components",
         {{{"type", "KDR_General_FinishPoint"}, {"FinishPointFeedBacks", "/FinishFeedback:FeedbackPlayer"}}}}};
    // Child positions are relative to the finish at 50: First covers 47.5 to 49.5 and Second 50.5
    // to 52.5. The probe is 4 long, so with its centre between 48.5 and 51.5 it stands in both. A
    // forward drive therefore enters Second before it has left First, which is the order the
    // finish counts.
    json first = Box("First", -1.5f, {{{"type", "KDR_FininshPoint_Piller"}, {"IsFirstBox", true}}}, 2);
    json second = Box("Second", 1.5f, {{{"type", "KDR_FininshPoint_Piller"}, {"IsSecondBox", true}}}, 2);
    finish["children"] = {first, second};
    objs.push_back(finish);
    // The probe has a kinematic body because Drive sets its position directly, and its collider is
    // solid, so it can both enter triggers and hit the cone. The layer is a parameter, as the
    // objects react by layer.
    objs.push_back(
        {{"name", "Probe"},
         {"layer", probeLayer},
         {"components",
          {{{"type", "Rigidbody"}, {"isKinematic", true}}, {{"type", "BoxCollider"}, {"size", {1.8, 1, 4}}}}}});
    return objs;
}

class DrivingObjectsTest : public LevelFlowTest {
public:
    // The road is put into the flow scene before the build, so that its references to /Level and
    // the feedbacks have their targets in the same build. The probe pointer is looked up again at
    // every load, since it belongs to the scene just built.
    void LoadDriving(int probeLayer = 8, FlowOptions o = {}) {
        json scene = FlowScene(o);
        for (auto& obj : DrivingObjects(probeLayer)) scene["objects"].push_back(obj);
        w->Build(scene.dump());
        w->Frames(1);
        probe = Obj("/Probe");
    }
    // The probe drives along z from a to b in half-metre steps, one physics step each.
    void Drive(float a, float b) {
        // Equal ends take the negative step and give a single position.
        const float step = a < b ? 0.5f : -0.5f;
        // Halves are exact in binary, so z lands on b itself and b is included: from 20 to 40
        // makes 41 positions. The first one is a jump to a, which skips whatever lies between
        // there and the probe's last place.
        for (float z = a; (step > 0 ? z <= b : z >= b); z += step) {
            probe->transform().set_position({0, 0, z});
            w->Frames(2);
        }
    }
    KDR_General_GamePlayManager* manager() { return KDR_General_GamePlayManager::instance().get(); }
    // The labels of the feedbacks played, oldest first, since the world was last renewed.
    Strings Feedbacks() {
        Strings out;
        for (auto& l : w->Trace("feedback")) out.push_back(l["label"].get<std::string>());
        return out;
    }
    // Not owned; null until LoadDriving has run, and to be used only with the scene it was taken
    // from.
    GameObject* probe = nullptr;
};

// The same drive is made on layer 3 and on layer 8. Layer 3 must leave everything as authored,
// which shows that the objects check the layer and do not react to any body that comes through.
TEST_F(DrivingObjectsTest, OnlyTheVehicleLayerPassesCheckpointsPicksUpCoinsAndFinishes) {
    for (int layer : {3, 8}) {
        SCOPED_TRACE(layer);
        Renew();
        LoadDriving(layer);
        ASSERT_TRUE(manager());
        EXPECT_EQ(manager()->CheckPoint.get(), Obj("/CP1"));  // the first checkpoint at the start
        // Starts short of CP1 and ends past the finish, so the probe goes through every object on
        // the road in order.
        Drive(-5, 60);
        const bool vehicle = layer == 8;
        EXPECT_EQ(manager()->CheckPoint.get(), vehicle ? Obj("/CP2") : Obj("/CP1"));
        EXPECT_EQ(Obj("/Coin")->activeSelf(), !vehicle);
        // "authored" is the label's text from the scene; it stays as long as no coin is counted.
        EXPECT_EQ(Label("Coins"), vehicle ? "5" : "authored");
        EXPECT_EQ(w->CountEvent("FinishPointReached"), vehicle ? 1 : 0);
        EXPECT_EQ(Feedbacks(), vehicle ? (Strings{"checkpoint", "finish"}) : Strings{});
        EXPECT_EQ(manager()->_DatofFinishaPoint.get(), vehicle ? w->Get<KDR_General_FinishPoint>("/Finish") : nullptr);
        // The finish's authored binding passes the level.
        EXPECT_EQ(gui()->LevelEnded(), vehicle);
    }
}

TEST_F(DrivingObjectsTest, ACoinWorthFiveCountsOnceAndShakesOnlyWithVibrationOn) {
    for (bool vibration : {true, false}) {
        SCOPED_TRACE(vibration);
        Renew();
        // Set before the load, so the level starts with the setting under test.
        KDR_Constants::Viberation() = vibration;
        LoadDriving();
        // Reaches from CP2 to well past the coin. The checkpoint at the start gives no shake, so
        // the one impact expected below belongs to the coin.
        Drive(20, 40);
        Drive(40, 20);  // back through where the coin was
        Drive(20, 40);
        // Three passes but 5 and not 15: the coin is switched off by the first pickup, and an
        // inactive object takes no more triggers.
        EXPECT_EQ(gui()->CoinsThisLevel(), 5);
        EXPECT_EQ(Label("Coins"), "5");
        EXPECT_FALSE(Obj("/Coin")->activeSelf());
        // The coin is only deactivated, so its object can still be looked up and inspected
        // afterwards.
        EXPECT_FALSE(Obj("/Coin")->destroyed());
        EXPECT_EQ(Haptics(), vibration ? Strings{"HeavyImpact"} : Strings{});
    }
}

TEST_F(DrivingObjectsTest, ACheckpointCountsEveryPassAndPlaysItsFeedback) {
    LoadDriving();
    // At 15 the probe covers 13 to 17 and at 25 it covers 23 to 27, both clear of CP2's 19.5 to
    // 20.5. Each drive thus leaves the volume completely, and the next one is a new entry.
    Drive(15, 25);
    Drive(25, 15);
    Drive(15, 25);
    // Three entries into CP2's volume, each playing the feedback.
    EXPECT_EQ(Feedbacks(), (Strings{"checkpoint", "checkpoint", "checkpoint"}));
}

TEST_F(DrivingObjectsTest, TheFinishCountsOnlyInTheFirstBoxsDirection) {
    LoadDriving();
    // The other way: the second box first, then the first box.
    Drive(60, 40);
    // Driving back does touch both boxes, but Second before First, and that order raises no event.
    EXPECT_EQ(w->CountEvent("FinishPointReached"), 0);
    // The second box alone, after leaving the first: nothing.
    auto* finish = w->Get<KDR_General_FinishPoint>("/Finish");
    // The mark set by the first box is taken back when the probe leaves it; otherwise the direct
    // call below would count as a finish.
    EXPECT_FALSE(finish->FirststPillerEndered);
    finish->SecondPillerEnder();
    EXPECT_EQ(w->CountEvent("FinishPointReached"), 0);
    // The first box's direction, twice: it counts at every such entry.
    Drive(40, 60);
    // This drive only brings the probe back. It adds nothing, so the two forward drives make the 2
    // expected below, although the first of them has already passed the level.
    Drive(60, 40);
    Drive(40, 60);
    EXPECT_EQ(w->CountEvent("FinishPointReached"), 2);
}

TEST_F(DrivingObjectsTest, AnObstacleReactsOnceEveryThreeSecondsAndCountsTouchesDownToAFailedLevel) {
    FlowOptions o;
    // The label counts down what is left: with 2 allowed, the first touch shows 1 and the second
    // shows 0, which fails the level.
    o.gui["NumberOfAllowedTouches"] = 2;
    LoadDriving(8, o);
    // The cone covers 79.5 to 80.5 and is a solid, movable body, so it reports a collision and not
    // a trigger. The highlighter is there for the effect line checked after the hit.
    w->Build(R"([{"name": "Highlighter", "components": [{"type": "HighlightEffect"}, {"type": "KDR_HighLightManager"}]},
                 {"name": "Cone", "position": [0, 0, 80], "components": [{"type": "Rigidbody", "useGravity": false, "mass": 5},
                   {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "KDR_General_Obstacal_Prop"}]}])");
    auto* cone = w->Get<KDR_General_Obstacal_Prop>("/Cone");
    // A real hit through the physics contact.
    Drive(70, 79);
    // The probe's front is 2 ahead of its centre, so it meets the cone at about z = 77.5 and keeps
    // pushing to 79. The cooldown makes that one touch.
    EXPECT_EQ(manager()->TouchesSoFar(), 1);
    EXPECT_EQ(Label("Touches"), "1");
    EXPECT_TRUE(cone->coolingDown());
    EXPECT_EQ(Haptics(), Strings{"HeavyImpact"});
    EXPECT_FALSE(w->Trace("effect").empty());  // highlighted

    // The later hits are handed straight to OnCollisionEnter, because the first one may have
    // pushed the cone away and their timing matters here.
    Collision hit;
    hit.gameObject = probe;
    Collision other;
    GameObject* stranger = w->Build(R"({"name": "Stranger", "layer": 2})")[0];
    other.gameObject = stranger;
    w->Seconds(1);
    cone->OnCollisionEnter(hit);  // 1 s after: cooling down
    EXPECT_EQ(manager()->TouchesSoFar(), 1);
    // Together with the second above this makes 3.05 s, just past the three-second cooldown.
    w->Seconds(2.05);
    // The cooldown is over by now, so the layer alone turns this hit away. It must not start a new
    // cooldown either, or the vehicle's hit right after it would be refused.
    cone->OnCollisionEnter(other);  // not the vehicle
    EXPECT_EQ(manager()->TouchesSoFar(), 1);
    cone->OnCollisionEnter(hit);  // 3 s after the first: reacts again, the last allowed touch
    EXPECT_EQ(manager()->TouchesSoFar(), 2);
    EXPECT_EQ(Label("Touches"), "0");
    // The failed screen comes after a delay, so it is looked for about two seconds after the last
    // touch.
    w->Seconds(2.1);
    EXPECT_EQ(Screens().back(), "shown LevelFailedFinal");
}

TEST_F(DrivingObjectsTest, TimeUpEndsTheLevelWithTheTimesUpScreen) {
    LoadDriving();
    w->Build(R"({"name": "Raiser", "components": [{"type": "KDR_EventRaser"}]})");
    // The countdown raises no event by itself here; its end is bound to the raiser, which raises
    // TimmerComplete with the name passed as argument, and the HUD answers with the times-up
    // screen.
    countdown()->onCountdownEnd.Add(Obj("/Raiser"), "KDR_EventRaser.RaseEventViaString",
                                    Arg{std::string("TimmerComplete")});
    // Picks up the coin before the countdown starts, which gives the closing text its 5 and uses
    // none of the two seconds.
    Drive(20, 40);
    gui()->SetCounterTime(2);
    gui()->StartCounter();
    w->Seconds(2.1);
    EXPECT_EQ(w->CountEvent("TimmerComplete"), 1);
    EXPECT_EQ(Screens().back(), "shown TimesUp");
    EXPECT_EQ(Label("TimesUp"), "You played very well and collected 5 Coins");
}

// Both points lie within the sensor's range of 100, at 30 and 80, so both are detected. The AI
// list still takes the one at 80 alone: KDR_AISpawnPoinSensor turns the nearer one away by
// distance.
TEST_F(DrivingObjectsTest, StartPointsJoinTheManagerAndTheSensorKeepsTheFarOnesForAICars) {
    LoadDriving();
    w->Build(R"([{"name": "Marker"},
                 {"name": "Near", "position": [30, 0, 0], "components": [{"type": "SphereCollider", "radius": 0.2},
                   {"type": "KDR_Genral_RandomSpawnPoint", "Arrow": "/Marker"}]},
                 {"name": "Far", "position": [80, 0, 0], "components": [{"type": "SphereCollider", "radius": 0.2},
                   {"type": "KDR_Genral_RandomSpawnPoint"}]},
                 {"name": "Sensor", "position": [0, 0, 0], "components": [
                   {"type": "RangeSensor", "sensorRange": 100, "detectsOnLayers": 1,
                    "onDetected": [{"target": "/Sensor", "op": "KDR_AISpawnPoinSensor.DectectedBySensor"}],
                    "onLostDetection": [{"target": "/Sensor", "op": "KDR_AISpawnPoinSensor.RemovedFromDection"}]},
                   {"type": "KDR_AISpawnPoinSensor"}]}])");
    w->Frames(2);
    // The points add themselves to the open-world list whatever their distance; the sensor decides
    // only about the list for AI cars.
    EXPECT_EQ(manager()->RandomStartPointForOpenWorld.size(), 2u);
    // Near names the marker as its arrow, and the arrow is hidden once the level runs.
    EXPECT_FALSE(Obj("/Marker")->activeSelf());
    ASSERT_EQ(manager()->RandomStartPointForAICars.size(), 1u);
    EXPECT_EQ(manager()->RandomStartPointForAICars[0].get(), Obj("/Far"));
    // Green marks a point that is in the AI-car list, red one that is not.
    const Color green{0, 1, 0, 1}, red{1, 0, 0, 1};
    EXPECT_EQ(w->Get<KDR_Genral_RandomSpawnPoint>("/Far")->GizmosColor, green);
    EXPECT_EQ(w->Get<KDR_Genral_RandomSpawnPoint>("/Near")->GizmosColor, red);
    // Out of range: lost at the next pulse (twice a second).
    Obj("/Far")->transform().set_position({500, 0, 0});
    // With a pulse every 0.5 s, 0.6 s is long enough for one to notice that the point has gone.
    w->Seconds(0.6);
    EXPECT_TRUE(manager()->RandomStartPointForAICars.empty());
    EXPECT_EQ(w->Get<KDR_Genral_RandomSpawnPoint>("/Far")->GizmosColor, red);
}

TEST_F(DrivingObjectsTest, TexturesFollowTheModeFallBackToTheFirstAndNShowsTheNext) {
    struct Case {
        int mode;
        const char* first;
        const char* afterN;
    };
    // The mode picks the texture by index: 1 gives A1 and 2 gives A2. Mode 4 is past the end and
    // falls back to A0. N moves one on and wraps round, from A2 to A0.
    for (Case c : {Case{4, "A0", "A1"}, Case{1, "A1", "A2"}, Case{2, "A2", "A0"}}) {
        SCOPED_TRACE(c.mode);
        Renew();
        KDR_Constants::ModesNumber() = c.mode;
        w->Build(R"([{"name": "Road", "components": [{"type": "MeshRenderer", "material": {"mainTexture": "none"}}]},
                     {"name": "Dress", "components": [{"type": "KDR_Genral_Switch_Materials_Textures", "materialsToChanges": [
                        {"material": {"mainTexture": "x"}, "materialTextures": ["A0", "A1", "A2"]},
                        {"material": {"mainTexture": "y"}, "materialTextures": ["B0", "B1", "B2", "B3"]}]}]}])");
        // One frame lets the component start and apply the mode's textures.
        w->Frames(1);
        auto* dress = w->Get<KDR_Genral_Switch_Materials_Textures>("/Dress");
        EXPECT_EQ(dress->materialsToChanges[0].material->mainTexture, c.first);
        // c.first + 1 steps over the letter, so "A1" leaves "1" and the second material is
        // expected to show "B1": both entries use the same index. For mode 4 that is B0, although
        // this list has one texture more.
        EXPECT_EQ(dress->materialsToChanges[1].material->mainTexture, std::string("B") + (c.first + 1));
        w->world.input().QueueKey("N");
        w->Frames(3);
        EXPECT_EQ(dress->materialsToChanges[0].material->mainTexture, c.afterN);
    }
}

TEST_F(DrivingObjectsTest, BadDrivingContentIsNamedWithFileObjectComponentAndField) {
    // If the build threw nothing, this would stay empty and the searches below would fail, so no
    // separate check for the exception is needed.
    std::string all;
    try {
        // Two faults in one text: a checkpoint with no collider, and a second texture list shorter
        // than the first. Both must be named by a single error, so checking goes on after the
        // first fault.
        w->content().BuildFromText(R"([{"name": "CP", "components": [{"type": "KDR_General_CheckPoint"}]},
            {"name": "Dress", "components": [{"type": "KDR_Genral_Switch_Materials_Textures", "materialsToChanges": [
               {"material": {"mainTexture": "x"}, "materialTextures": ["A0", "A1", "A2"]},
               {"material": {"mainTexture": "y"}, "materialTextures": ["B0"]}]}]}])",
                                   "driving.json");
    } catch (const ContentError& e) {
        for (auto& i : e.issues()) all += i.Format() + "\n";
    }
    EXPECT_NE(all.find("driving.json"), std::string::npos) << all;
    EXPECT_NE(all.find("object /CP component KDR_General_CheckPoint"), std::string::npos) << all;
    EXPECT_NE(all.find("trigger volume"), std::string::npos) << all;
    EXPECT_NE(all.find("object /Dress component KDR_Genral_Switch_Materials_Textures field materialsToChanges"),
              std::string::npos)
        << all;
    // Entries are numbered from 0, so entry 1 is the second material, with 1 texture against 3.
    EXPECT_NE(all.find("entry 1 lists 1 textures, fewer than the first entry's 3"), std::string::npos) << all;
}

}  // namespace
}  // namespace sk::test

namespace sk::test {
namespace {

// The driving flow around the HUD with a level in the data container: its countdown, the start
// button, the stars of the finish and what stops at the end.
class DrivingMissionsTest : public DrivingObjectsTest {
public:
    // Mode and level are chosen before the load, as they decide which entry of the container's
    // data the missions read. The driving scene comes first because the missions refer to its
    // finish.
    void LoadMissions(bool touchFirst = false) {
        KDR_Constants::ModesNumber() = 0;
        KDR_Constants::CurrentlySelectedLevel() = 1;
        LoadDriving();
        w->Build(R"([{"name": "Container", "components": [{"type": "KDR_DataContainerFromMenu", "modeDatas": [{}],
                        "modeBaseLevelInfos": [{"LevelInfo": [{"Mission_1_statment": "Reach the finish", "Mission_2_statment": "No touch",
                          "Mission_3_statment": "All coins", "levelInfoForShootingGames": {"MissionCompletionTimeInMinutes": 2}}]}]}]},
                     {"name": "M1", "components": [{"type": "Text"}]},
                     {"name": "Missions", "components": [{"type": "DrivingMissions", "Finish": "/Finish:KDR_General_FinishPoint",
                        "MissionTexts": ["/M1:Text"]}]}])");
        // The finish passes the level through its feedback: stars first, then the HUD.
        auto* feedback = w->Get<FeedbackPlayer>("/FinishFeedback");
        // The scene's own binding would pass the level without stars. Calls run in the order they
        // are added, so the stars are recorded before LevelPassed saves the unlock, and the two go
        // out as one change.
        feedback->onPlay.calls.clear();
        feedback->onPlay.Add(Obj("/Missions"), "DrivingMissions.RecordStars");
        feedback->onPlay.Add(Obj("/Level"), "KDR_General_GUI_Manager.LevelPassed");
        w->Frames(1);
        // Counts a touch with no obstacle in the scene, before the drive begins, so the no-touch
        // mission is already lost.
        if (touchFirst) manager()->TouchWithProp();
        missions = w->Get<DrivingMissions>("/Missions");
    }
    // Null until LoadMissions has run.
    DrivingMissions* missions = nullptr;
};

TEST_F(DrivingMissionsTest, TheLevelsTimeAndMissionsStartTheLevelAndAClearRunEarnsEveryStar) {
    LoadMissions();
    // The level's data gives 2 minutes, and the countdown works in seconds: 2 x 60 = 120.
    EXPECT_FLOAT_EQ(countdown()->CountdownFrom, 120);
    EXPECT_EQ(w->Get<Text>("/M1")->text, "Reach the finish");
    EXPECT_EQ(Screens().back(), "shown MissionPannel");
    missions->StartDriving();
    EXPECT_TRUE(countdown()->isRunning());
    EXPECT_TRUE(KDR_General_GUI_Manager::GameStarted());
    EXPECT_EQ(Screens().back(), "shown HeadsUp");
    // The whole road takes the one coin and touches no prop, which meets the three missions.
    Drive(-5, 60);
    // The keys count levels from 0, so level 1 is stored under LEVEL0.
    for (const char* star : {"MODE0LEVEL0STAR1", "MODE0LEVEL0STAR2", "MODE0LEVEL0STAR3"})
        EXPECT_TRUE(w->store().LoadBool(star, false)) << star;
    // The end stops the countdown: no time-up after a passed level.
    EXPECT_FALSE(countdown()->isRunning());
    w->Seconds(130);
    EXPECT_EQ(w->CountEvent("TimmerComplete"), 0);
}

TEST_F(DrivingMissionsTest, ATouchCostsTheSecondStarAndAMissedCoinTheThird) {
    LoadMissions(true);
    missions->StartDriving();
    // At 35 the probe's rear is at 33, beyond the coin's far side at 30.5. Reaching the finish
    // still earns the first star; the stars are judged one by one.
    Drive(35, 60);  // starting past the coin, through the finish
    EXPECT_TRUE(w->store().LoadBool("MODE0LEVEL0STAR1", false));
    EXPECT_FALSE(w->store().LoadBool("MODE0LEVEL0STAR2", false));
    EXPECT_FALSE(w->store().LoadBool("MODE0LEVEL0STAR3", false));
}

// The finish's stars go with the pass: one change with the level's unlock.
TEST_F(DrivingMissionsTest, AReachedFinishSavesItsStarsWithTheUnlockAsOneChange) {
    LoadMissions();
    auto recording = std::make_unique<RecordingStore>();
    // The store is moved into the world below, so this reference is taken first and stays good for
    // as long as the world keeps that store.
    RecordingStore& store = *recording;
    // Replaced after the load, so that what the load may have written is not among the recorded
    // commits.
    w->world.SetStore(std::move(recording));
    missions->StartDriving();
    Drive(-5, 60);
    const auto commits = store.CommitsOf("MODE0LEVEL0STAR1");
    // One commit must hold the key, and the check also guards the index below.
    ASSERT_EQ(commits.size(), 1u);
    // The stars come first and the unlock last, in the order of the feedback's two calls; passing
    // level 1 unlocks level 2.
    EXPECT_EQ(commits[0], (std::vector<StoreEntry>{
                              StoreEntry::Bool("MODE0LEVEL0STAR1", true), StoreEntry::Bool("MODE0LEVEL0STAR2", true),
                              StoreEntry::Bool("MODE0LEVEL0STAR3", true), StoreEntry::Int("LAST_UNLOCK_LEVEL0", 2)}));
}

TEST_F(DrivingMissionsTest, AFinishAfterTheTimeIsUpPassesNothing) {
    LoadMissions();
    w->Build(R"({"name": "Raiser", "components": [{"type": "KDR_EventRaser"}]})");
    countdown()->onCountdownEnd.Add(Obj("/Raiser"), "KDR_EventRaser.RaseEventViaString",
                                    Arg{std::string("TimmerComplete")});
    missions->StartDriving();
    // One second more than the level's 120, so the countdown has ended and the level is over
    // before the probe moves.
    w->Seconds(121);
    EXPECT_EQ(Screens().back(), "shown TimesUp");
    Drive(40, 60);
    EXPECT_EQ(w->CountEvent("FinishPointReached"), 0);
    // The cleared screen would come with a delay, so the test waits before checking that TimesUp
    // is still the last screen shown.
    w->Seconds(3);
    EXPECT_EQ(Screens().back(), "shown TimesUp");  // no level-cleared screen after it
    EXPECT_FALSE(w->store().LoadBool("MODE0LEVEL0STAR1", false));
}

}  // namespace
}  // namespace sk::test
