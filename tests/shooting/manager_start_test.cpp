// The shooting level manager from loading to the end: start point, start screen, countdown,
// starting the wave, health display, patrol routes, enemies, pauses and the end of the level.
#include <algorithm>
#include <cmath>
#include <set>

#include "core/progress_keys.h"
#include "manager_fixture.h"
#include "platform/kits/shooter/character_damage.h"
#include "platform/kits/shooter/shooter_hooks.h"
#include "platform/kits/shooter/waypoint_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "shooting/kdr_npc_ai.h"
#include "shooting/kdr_spawnpoint.h"

namespace sk::test {
namespace {

using Strings = std::vector<std::string>;

// Two places count as the same when they lie less than 0.001 units apart, so small float
// differences do not fail a test. Passing {} as the second place compares with the origin.
bool SamePlace(Vector3 a, Vector3 b) { return (a - b).magnitude() < 1e-3f; }

TEST_F(ShootingLevelTest, StartSequencePlacesThePlayerOnASpawnPointAndWaitsOnTheStartScreen) {
    LevelOptions o;
    // Three minutes in the level data must come out as 180 seconds on the countdown, which is
    // checked further down.
    o.level["levelInfoForShootingGames"]["MissionCompletionTimeInMinutes"] = 3;
    w->Build(LevelScene(o).dump());
    w->Frames(1);
    // Touch controls go away at once; the player is placed only after the first wait.
    EXPECT_FALSE(Obj("/HUD/Touch")->activeSelf());
    // One frame in, the player still stands where the scene put it, at the origin, and no screen
    // has been shown. This is the baseline for the move checked next.
    EXPECT_TRUE(SamePlace(Obj("/Player")->transform().position(), {}));
    EXPECT_TRUE(Screens().empty());

    // The start sequence takes 0.6 s, so 0.7 s takes the level just past its end, where it waits
    // for the player.
    w->Seconds(0.7);
    Vector3 at = Obj("/Player")->transform().position();
    bool onPoint = false;
    // Which spawn point is chosen is left open: the loop accepts any of them and then also
    // requires the player to face the way that point faces. If no point matches, onPoint stays
    // false and the message prints where the player was.
    for (auto* sp : w->world.FindObjectsOfType<KDR_Spawnpoint>())
        if (SamePlace(sp->transform().position(), at)) {
            onPoint = true;
            EXPECT_NEAR(Obj("/Player")->transform().eulerAngles().y, sp->transform().eulerAngles().y, 1e-2);
        }
    EXPECT_TRUE(onPoint) << "player at " << at.x << "," << at.y << "," << at.z;

    EXPECT_EQ(Screens(), (Strings{"shown MissionPannel"}));
    EXPECT_FLOAT_EQ(countdown()->CountdownFrom, 180);
    // The countdown is already prepared with its full time but must not run yet. Together with the
    // spawn count of 0 and GameStarted being false, this shows that nothing begins before the
    // start button.
    EXPECT_TRUE(countdown()->enabled());
    EXPECT_FALSE(countdown()->isRunning());
    EXPECT_EQ(w->CountEvent("START_SPAWNING"), 0);
    EXPECT_FALSE(KDR_General_GUI_Manager::GameStarted());
    EXPECT_FLOAT_EQ(manager()->PlayerFullHealth(), 100);
}

TEST_F(ShootingLevelTest, PressingStartRunsTheWaveTheCountdownAndTheHeadsUpScreenOnce) {
    Load();
    manager()->StartGameButtonpressed();
    // No frame runs between the button call and these checks, so the wave, the flag, the countdown
    // and the screens must all change within the call itself.
    EXPECT_EQ(w->CountEvent("START_SPAWNING"), 1);
    EXPECT_TRUE(KDR_General_GUI_Manager::GameStarted());
    EXPECT_TRUE(countdown()->isRunning());
    // Screens() returns the whole history in order, so this one comparison also proves that the
    // start screen was hidden before the heads-up screen came up and that neither was shown twice.
    EXPECT_EQ(Screens(), (Strings{"shown MissionPannel", "hidden MissionPannel", "shown HeadsUp"}));
    EXPECT_TRUE(Obj("/HUD/Touch")->activeSelf());

    // The developer key arriving as well starts no second wave.
    w->world.input().QueueKey("Y");
    // The queued key is only seen once frames run. Without them the count below would stay at 1
    // whatever the manager did with the key.
    w->Frames(2);
    EXPECT_EQ(w->CountEvent("START_SPAWNING"), 1);
}

TEST_F(ShootingLevelTest, TheYKeyStartsTheLevel) {
    Load();
    w->world.input().QueueKey("Y");
    w->Frames(1);
    EXPECT_EQ(w->CountEvent("START_SPAWNING"), 1);
    EXPECT_TRUE(KDR_General_GUI_Manager::GameStarted());
}

// The developer key at any moment of the start sequence (0.6 s): the level starts once, at the
// end of the sequence, with no start screen over it and the chosen weapon in hand.
TEST_F(ShootingLevelTest, TheYKeyDuringTheStartSequenceStartsTheLevelOnceItIsPrepared) {
    // The key has to be read in exactly the frame named: for 13, twelve frames run first, then the
    // key is queued and the thirteenth frame reads it.
    for (int frame : {1, 2, 13, 30, 36}) {
        SCOPED_TRACE(testing::Message() << "Y in frame " << frame);
        Renew();
        LevelOptions o;
        // Four weapons are list entries 0 to 3. Entry 0 is the default, 1 is free and 3 is the
        // menu's object, so entry 2 is the one that must be missing from the owned list below.
        o.weapons = 4;
        o.freeWeapons = {1};
        o.manager["SkipNumberOfDemoWeapons"] = 1;
        KDR_Constants::CurrenlySelectedObject() = 1;  // list entry 1 + 1 + 1 = 3
        w->Build(LevelScene(o).dump());
        w->Frames(frame - 1);
        w->world.input().QueueKey("Y");
        w->Frames(1);
        // 1.5 s is well past the end of the 0.6 s sequence, so both a start that was put off and a
        // wrong second one would have happened by now.
        w->Seconds(1.5);
        EXPECT_EQ(w->CountEvent("START_SPAWNING"), 1);
        EXPECT_TRUE(KDR_General_GUI_Manager::GameStarted());
        EXPECT_TRUE(countdown()->isRunning());
        // The start screen is hidden although it was never shown: starting the level hides it in
        // any case, and the sequence must not bring it up afterwards.
        EXPECT_EQ(Screens(), (Strings{"hidden MissionPannel", "shown HeadsUp"}));
        EXPECT_EQ(Owned(), (std::vector<int>{0, 1, 3}));
        EXPECT_EQ(weapons()->currentWeaponIndex, 3);
        EXPECT_EQ(Selected().back(), 3);
        EXPECT_TRUE(Obj("/HUD/Touch")->activeSelf());
    }
}

TEST_F(ShootingLevelTest, HealthShowsCurrentOverTheStartingHitPoints) {
    struct Case {
        float start, now;
        bool percent;
        std::string text;
    };
    // The label cuts fractions off and does not round: 33.9 of 50 is 67.8 %, shown as "67 %", and
    // as a pair it reads "33/50". The fill image keeps the exact share, 0.678.
    for (const Case& c : {Case{50, 33.9f, true, "67 %"}, Case{50, 33.9f, false, "33/50"},
                          Case{100, 75, false, "75/100"}, Case{100, 75, true, "75 %"}, Case{80, 0, false, "0/80"}}) {
        SCOPED_TRACE(c.text);
        Renew();
        LevelOptions o;
        o.playerHitPoints = c.start;
        o.manager["ShowHealthInPersentage"] = c.percent;
        w->Build(LevelScene(o).dump());
        // This frame runs with the starting hit points still in place, so the manager can take
        // them as the full value. The change after it is then only the current health, the upper
        // part of the fraction.
        w->Frames(1);
        w->Get<PlayerController>("/Player")->hitPoints = c.now;
        w->Seconds(0.1);
        EXPECT_EQ(w->Get<Text>("/HUD/Health")->text, c.text);
        EXPECT_NEAR(w->Get<Image>("/HUD/HealthFill")->fillAmount(), c.now / c.start, 1e-4);
        // Written over while the health stays the same, the label is put back.
        w->Get<Text>("/HUD/Health")->text = "stale";
        w->Seconds(0.1);
        EXPECT_EQ(w->Get<Text>("/HUD/Health")->text, c.text);
    }
}

// Positions of a group's points, checked against the spawn points available when it was made.
std::vector<Vector3> Points(GameObject* group) {
    std::vector<Vector3> out;
    // The group must carry a WaypointGroup. The callers pass entries of the manager's
    // RandomWaypoints list, and the positions come back in the group's own point order, so index i
    // here is point i there.
    auto* g = group->GetComponent<WaypointGroup>();
    for (int i = 0; i < g->Count(); ++i) out.push_back(g->PointAt(i));
    return out;
}

TEST_F(ShootingLevelTest, PatrolRoutesAreDistinctAvailableSpawnPointsBuiltHalfASecondAfterTheSensor) {
    struct Case {
        int available, groups, points;
        std::vector<size_t> sizes;  // points per generated group
    };
    // With enough places, every requested group gets the full number of points: 6 places for
    // groups of 5, and also exactly 5 for 5. With too few, one single group takes all there are: 3
    // places give one group of 3 although ten were asked for, and 0 places give one empty group.
    // Asking for 0 groups gives none.
    for (const Case& c : {Case{6, 10, 5, std::vector<size_t>(10, 5)}, Case{5, 2, 5, {5, 5}}, Case{3, 10, 5, {3}},
                          Case{4, 0, 5, {}}, Case{0, 3, 5, {0}}}) {
        SCOPED_TRACE(testing::Message() << c.available << " points, " << c.groups << "x" << c.points);
        Renew();
        LevelOptions o;
        o.spawnPoints = c.available;
        o.manager["NumberOfWaypointGroups"] = c.groups;
        o.manager["NumberOfPathPointInAOneGroup"] = c.points;
        w->Build(LevelScene(o).dump());
        auto* m = w->Get<KDR_Shooter_GamePlayManager>("/Manager");
        // At 0.95 s the routes must still be missing, and asking for one gives null. The further
        // 0.3 s reaches 1.25 s, past the moment they are due.
        w->Seconds(0.95);  // start sequence done at 0.6 s, routes due at 1.1 s
        EXPECT_TRUE(m->RandomWaypoints.empty());
        EXPECT_EQ(m->GiveRandomWaypoinGrop(), nullptr);
        w->Seconds(0.3);

        std::set<std::pair<float, float>> spawnPlaces;
        // Places are looked up by their exact x and z. That only works because a route point
        // carries the position of its spawn point over unchanged; any arithmetic on the way would
        // make the lookup below miss.
        for (auto* sp : w->world.FindObjectsOfType<KDR_Spawnpoint>())
            spawnPlaces.insert({sp->transform().position().x, sp->transform().position().z});
        // This has to stop the test when it fails, since the loop below indexes the manager's list
        // by the expected sizes.
        ASSERT_EQ(m->RandomWaypoints.size(), c.sizes.size());
        for (size_t g = 0; g < c.sizes.size(); ++g) {
            GameObject* group = m->RandomWaypoints[g].get();
            EXPECT_EQ(group->name, std::to_string(g));
            EXPECT_TRUE(SamePlace(group->transform().position(), {}));
            std::vector<Vector3> pts = Points(group);
            ASSERT_EQ(pts.size(), c.sizes[g]);
            std::set<std::pair<float, float>> distinct;
            for (size_t p = 0; p < pts.size(); ++p) {
                // Groups are named by their index in the list and their children by their index in
                // the route, so the order of the children must be the order of the points.
                EXPECT_EQ(group->transform().GetChild(static_cast<int>(p))->gameObject().name, std::to_string(p));
                EXPECT_TRUE(spawnPlaces.count({pts[p].x, pts[p].z})) << "point " << p << " of group " << g;
                distinct.insert({pts[p].x, pts[p].z});
            }
            // A repeated point would leave the set smaller than the route. Only repeats within a
            // group are ruled out: with 6 places, two groups of 5 have to share at least four of
            // them.
            EXPECT_EQ(distinct.size(), pts.size());
        }
        // The single empty group made when there are no places still counts as a group and is
        // handed out. Only the case with 0 groups has nothing to ask for.
        if (!c.sizes.empty()) {
            WaypointGroup* given = m->GiveRandomWaypoinGrop();
            ASSERT_NE(given, nullptr);
            bool listed = false;
            // Object addresses are compared, so the group handed out must be one of the listed
            // groups itself and not a copy with the same points.
            for (auto& g : m->RandomWaypoints) listed |= g.get() == &given->gameObject();
            EXPECT_TRUE(listed);
        }
    }
}

TEST_F(ShootingLevelTest, OnlySpawnPointsAvailableAfterTheSensorJoinPatrolRoutes) {
    LevelOptions o;
    o.spawnPoints = 4;
    o.manager["NumberOfWaypointGroups"] = 3;
    // Two points per group is exactly what remains once two of the four places are withdrawn. With
    // one place fewer, the manager would make a single short group and not three.
    o.manager["NumberOfPathPointInAOneGroup"] = 2;
    w->Build(LevelScene(o).dump());
    // P0 and P1 drop out of view before the list is refreshed at 0.6 s.
    Obj("/SpawnPoints/P0")->GetComponent<KDR_Spawnpoint>()->RemovedFromDection();
    Obj("/SpawnPoints/P1")->GetComponent<KDR_Spawnpoint>()->RemovedFromDection();
    w->Seconds(1.2);
    // P2 and P3 are left: three groups of both.
    ASSERT_EQ(manager()->RandomWaypoints.size(), 3u);
    for (auto& g : manager()->RandomWaypoints) {
        const std::vector<Vector3> pts = Points(g.get());
        EXPECT_EQ(pts.size(), 2u) << "group " << g->name;
        // P0 and P1 stand at x 10 and 20, the same two places the next test expects for its
        // enemies, so x from 30 up leaves both out.
        for (Vector3 p : pts) EXPECT_GE(p.x, 30) << "a point of P0 or P1 in group " << g->name;
    }
}

TEST_F(ShootingLevelTest, AnEnemyOfTheLevelAppearsAtAnAvailableSpawnPointOnAISpawn) {
    LevelOptions o;
    o.spawnPoints = 2;
    o.level["levelInfoForShootingGames"]["NPCSToSpawn"] = {"/Enemies/Grunt", "/Enemies/Sniper"};
    json scene = LevelScene(o);
    // The templates hang 50 units up, away from the spawn points. An enemy left at its template's
    // place would therefore fail the position check below.
    scene["objects"].push_back(
        {{"name", "Enemies"}, {"position", {0, 50, 0}}, {"children", {{{"name", "Grunt"}}, {{"name", "Sniper"}}}}});
    w->Build(scene.dump());
    w->Seconds(1.2);
    // Enemies are made as root objects added at the end of the list, so everything from this index
    // on was spawned by the eight events.
    const size_t before = w->world.roots().size();
    for (int i = 0; i < 8; ++i) KDR_EventManager::TriggerEvent("AI_SPAWN");
    ASSERT_EQ(w->world.roots().size(), before + 8);
    std::set<std::string> kinds;
    for (size_t i = before; i < w->world.roots().size(); ++i) {
        GameObject* e = w->world.roots()[i];
        kinds.insert(e->name);
        Vector3 p = e->transform().position();
        EXPECT_TRUE(SamePlace(p, {10, 0, 5}) || SamePlace(p, {20, 0, 5})) << e->name;
        // A quaternion and its negative describe the same rotation, so no rotation shows as w of
        // either 1 or -1. Hence the absolute value.
        EXPECT_NEAR(std::abs(e->transform().rotation().w), 1, 1e-4) << "placed with no rotation";
    }
    EXPECT_EQ(kinds.size(), 2u) << "both templates are drawn over eight spawns";
}

TEST_F(ShootingLevelTest, AnEnemyMadeOnAISpawnStartsWithTheManagerAndLevelItWasHanded) {
    LevelOptions o;
    o.level["levelInfoForShootingGames"]["NPCSToSpawn"] = {"/Enemies/Grunt"};
    // 250 differs from the player's usual 100, and it must arrive as the hit points of the enemy's
    // CharacterDamage once the enemy has started.
    o.level["levelInfoForShootingGames"]["EnemyHealth"] = 250;
    json scene = LevelScene(o);
    // The template's parent is inactive, so only the copies made from it play.
    scene["objects"].push_back(
        {{"name", "Enemies"},
         {"active", false},
         {"children",
          {{{"name", "Grunt"},
            {"components", {{{"type", "KDR_NPC_AI"}}, {{"type", "EnemyAI"}}, {{"type", "CharacterDamage"}}}}}}}});
    w->Build(scene.dump());
    // The routes are due at 1.1 s. The enemy has to be made after that, or there would be no route
    // to hand to it.
    w->Seconds(1.2);
    ASSERT_FALSE(manager()->RandomWaypoints.empty());
    KDR_EventManager::TriggerEvent("AI_SPAWN");
    // No frame has run since the event, so the newest root object is the enemy just made, and its
    // components have not been through a frame yet.
    GameObject* enemy = w->world.roots().back();
    ASSERT_NE(enemy->GetComponent<KDR_NPC_AI>(), nullptr);
    // The enemy starts on what it was handed when it was made, not on the managers' statics.
    KDR_Shooter_GamePlayManager::Instance().reset();
    KDR_NPC_Spawning_System::Instance().reset();
    w->Frames(1);
    auto* npc = enemy->GetComponent<KDR_NPC_AI>();
    EXPECT_TRUE(npc->configured());
    EXPECT_FLOAT_EQ(enemy->GetComponent<CharacterDamage>()->hitPoints, 250);
    ASSERT_NE(npc->waypointGroup(), nullptr);
    bool fromManager = false;
    for (auto& g : manager()->RandomWaypoints) fromManager |= g.get() == &npc->waypointGroup()->gameObject();
    EXPECT_TRUE(fromManager) << "the route is one of the manager's";
}

TEST_F(ShootingLevelTest, PausesHideAndShowTheTouchControls) {
    Load();
    manager()->StartGameButtonpressed();
    // The controls are visible at this point only because the level was started; the start
    // sequence had hidden them. Without the start, the first check would pass with no pause at
    // all.
    KDR_EventManager::TriggerEvent("GAME_PAUSED");
    EXPECT_FALSE(Obj("/HUD/Touch")->activeSelf());
    KDR_EventManager::TriggerEvent("GAME_RESUMED");
    EXPECT_TRUE(Obj("/HUD/Touch")->activeSelf());
}

TEST_F(ShootingLevelTest, GameFinishedTakesEveryWeaponButTheFirstAndTheControlsAway) {
    LevelOptions o;
    o.weapons = 4;
    o.ownedWeapons = {1, 2, 3};
    // Weapons 1 and 2 are withdrawn by the start sequence, as they are merely authored as owned.
    // The free weapon 3 stays, so there is something besides the first weapon to take away at the
    // end.
    o.freeWeapons = {3};
    Load(o);
    manager()->StartGameButtonpressed();
    w->Seconds(0.5);
    auto* input = Obj("/Player")->GetComponent<PlayerInput>();
    // The axes get a value other than zero, so the zeros below prove that they were cleared.
    // Disabling the component alone would leave the last input standing.
    input->moveX = input->moveY = input->lookX = input->lookY = 0.5f;

    KDR_EventManager::TriggerEvent("GameFinished");
    // The weapons are checked after half a second, which leaves the change back to entry 0 time to
    // finish.
    w->Seconds(0.5);
    EXPECT_EQ(Owned(), (std::vector<int>{0}));
    EXPECT_EQ(Selected().back(), 0);
    EXPECT_EQ(weapons()->currentWeaponIndex, 0);
    EXPECT_FALSE(input->enabled());
    EXPECT_EQ(input->moveX, 0);
    EXPECT_EQ(input->moveY, 0);
    EXPECT_EQ(input->lookX, 0);
    EXPECT_EQ(input->lookY, 0);
    EXPECT_FALSE(Obj("/HUD/Touch")->activeSelf());
}

TEST_F(ShootingLevelTest, ThePlayersDeathFailsTheLevel) {
    Load();
    manager()->StartGameButtonpressed();
    // 500 is far more than the 100 hit points the player has, so a single hit kills. The end of
    // the level is announced within this call, while the failure screen follows about two seconds
    // later.
    player()->ApplyDamage(500);
    EXPECT_EQ(w->CountEvent("GameFinished"), 1);
    EXPECT_FALSE(KDR_General_GUI_Manager::GameStarted());
    w->Seconds(2.1);
    EXPECT_EQ(Screens().back(), "shown LevelFailedFinal");
    // A death records no star and unlocks nothing.
    EXPECT_TRUE(StoreWrites() == (Strings{"AUTOSHOOT=true"}));
}

TEST_F(ShootingLevelTest, TheShooterKitReachesTheManagerOnlyWhileItIsEnabled) {
    Load();
    ShooterHooks& hooks = ShooterHooks::Current();
    // The hook has to read the flag each time it is called: both values are seen through the same
    // hook, with no frame in between.
    KDR_Shooter_GamePlayManager::EnableAutoShoot() = true;
    EXPECT_TRUE(hooks.AutoShoot());
    KDR_Shooter_GamePlayManager::EnableAutoShoot() = false;
    EXPECT_FALSE(hooks.AutoShoot());
    // A hook counts as set when it holds a function. autoShoot is not listed because calling it
    // above has already shown that it is there.
    EXPECT_TRUE(hooks.playerDied && hooks.playerDamaged && hooks.headShot && hooks.enemyInSight &&
                hooks.playerLowHealth);

    // The hooks are shared by the whole shooter kit, so a disabled manager must clear its own.
    // Otherwise the kit would go on calling into it.
    manager()->set_enabled(false);
    EXPECT_FALSE(hooks.playerDied || hooks.playerDamaged || hooks.headShot || hooks.autoShoot || hooks.enemyInSight ||
                 hooks.playerLowHealth);
    // Nor does it hear the bus: the touch controls hidden by the start sequence stay hidden.
    KDR_EventManager::TriggerEvent("GAME_RESUMED");
    EXPECT_FALSE(Obj("/HUD/Touch")->activeSelf());
}

TEST_F(ShootingLevelTest, AutoShootFollowsTheStoredSettingTheToggleAndTheSeparatePanels) {
    struct Case {
        // When hasStored is false nothing is saved, and stored then holds the value expected from
        // an empty store, which is on.
        bool stored, hasStored, separate;
    };
    for (const Case& c :
         {Case{false, true, true}, Case{true, true, true}, Case{true, false, true}, Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << " present " << c.hasStored << " panels "
                                        << c.separate);
        Renew();
        // The setting goes into the store before the scene is built, because the manager loads it
        // as the level comes up.
        if (c.hasStored) w->store().SaveBool(ProgressKeys::AUTOSHOOT, c.stored);
        LevelOptions o;
        o.manager["CheckForAutoShootSeparatePannels"] = c.separate;
        w->Build(LevelScene(o).dump());
        // Each lambda looks its object up when it is called, so the same four serve before and
        // after the switch is used.
        auto on = [&] { return w->world.FindByPath("/HUD/AutoPanelOn")->activeSelf(); };
        auto onUi = [&] { return w->world.FindByPath("/HUD/AutoUIOn")->activeSelf(); };
        auto off = [&] { return w->world.FindByPath("/HUD/AutoPanelOff")->activeSelf(); };
        auto offUi = [&] { return w->world.FindByPath("/HUD/AutoUIOff")->activeSelf(); };
        w->Frames(1);
        // Loaded from the store first (absent reads as on), written back.
        EXPECT_EQ(KDR_Shooter_GamePlayManager::EnableAutoShoot(), c.stored);
        EXPECT_EQ(w->store().LoadBool(ProgressKeys::AUTOSHOOT), c.stored);
        if (c.separate) {
            EXPECT_EQ(on(), c.stored);
            EXPECT_EQ(onUi(), c.stored);
            EXPECT_EQ(off(), !c.stored);
            EXPECT_EQ(offUi(), !c.stored);
        } else {
            // Without separate panels the manager leaves all four objects alone, so they stay
            // active whatever the setting is.
            EXPECT_TRUE(on() && onUi() && off() && offUi());
        }
        // The switch shows the stored setting from the start.
        auto* toggle = w->Get<Toggle>("/HUD/AutoToggle");
        EXPECT_EQ(toggle->isOn(), c.stored);
        // To the end of the start sequence and beyond, the flag keeps the stored setting and
        // the objects show the same.
        w->Seconds(0.7);
        EXPECT_EQ(KDR_Shooter_GamePlayManager::EnableAutoShoot(), c.stored);
        EXPECT_EQ(toggle->isOn(), c.stored);
        if (c.separate) {
            EXPECT_EQ(on(), c.stored);
            EXPECT_EQ(off(), !c.stored);
        }

        // The player's switch: the flag, the store and the objects follow it.
        toggle->set_isOn(true);
        // The switch was put on in the line before, so this is a real change even in the case
        // where the stored setting was already off.
        toggle->set_isOn(false);
        EXPECT_FALSE(KDR_Shooter_GamePlayManager::EnableAutoShoot());
        EXPECT_FALSE(w->store().LoadBool(ProgressKeys::AUTOSHOOT));
        if (c.separate) {
            EXPECT_FALSE(on() || onUi());
            EXPECT_TRUE(off() && offUi());
        }
        toggle->set_isOn(true);
        EXPECT_TRUE(KDR_Shooter_GamePlayManager::EnableAutoShoot());
        EXPECT_TRUE(w->store().LoadBool(ProgressKeys::AUTOSHOOT));
        if (c.separate) {
            EXPECT_TRUE(on() && onUi());
            EXPECT_FALSE(off() || offUi());
        }
    }
}

}  // namespace
}  // namespace sk::test
