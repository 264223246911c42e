// Missions of a shooting level: the head-shot counter, the statuses, and the stars recorded when
// the wave is cleared.
#include "core/progress_keys.h"
#include "manager_fixture.h"
#include "platform/kits/shooter/shooter_hooks.h"
#include "platform/ui/text.h"
#include "recording_store.h"

namespace sk::test {
namespace {

using Strings = std::vector<std::string>;

// Makes the level data for one shooting level. The total is the size of the wave, which is also
// the target where every enemy must fall to a head shot: the default 10 gives a counter of "10/0".
json Missions(json shooting, int total = 10) {
    return {{"SigleWaveSettings", {{"TotalNumberOfEnemiesToSpawn", total}}}, {"levelInfoForShootingGames", shooting}};
}

// The helpers reach the world through w at each call, so they keep working after Renew has been
// called inside a loop of cases.
class ShootingMissions : public ShootingLevelTest {
public:
    std::string Counter() { return w->Get<Text>("/HUD/HeadShotHolder/HeadShots")->text; }
    bool CounterShown() { return Obj("/HUD/HeadShotHolder")->activeSelf(); }
    // The head shot goes in through the shooter kit's hook, the way the kit reports it, so the
    // manager's connection to the kit is tested too. None of the tests here checks the position
    // passed.
    void HeadShot() { ShooterHooks::Current().HeadShot({1, 2, 3}); }
    // Star keys of mode 0, level index 0 that are stored true.
    Strings Stars() {
        // The stars are collected in the order 1 to 3 and a missing key reads as not earned, so
        // the result can be compared directly with a list such as STAR1, STAR3.
        Strings out;
        for (int s = 1; s <= 3; ++s)
            if (w->store().LoadBool(ProgressKeys::StarKey(0, 0, s), false)) out.push_back("STAR" + std::to_string(s));
        return out;
    }
    // Clearing the wave only schedules the evaluation one second later. The 1.05 s takes it just
    // past that, so stars and unlock can be read as soon as this returns.
    void ClearWave() {
        KDR_EventManager::TriggerEvent("ALL_AI_KILLED");
        w->Seconds(1.05);
    }
};

TEST_F(ShootingMissions, TheHeadShotCounterShowsTheTargetFirstOnlyInLevelsWithAHeadShotMission) {
    struct Case {
        json shooting;
        bool shown;
        std::string text;
    };
    // Before the first head shot, the required number wins when a level has both missions: "4/0",
    // not "10/0". A required number without a head-shot mission, as in the last case, leaves the
    // counter hidden and its text empty.
    for (const Case& c :
         {Case{{{"MissionHeadShot", true}, {"HeadShortsRequired", 5}}, true, "5/0"},
          Case{{{"MissionKillAllWithHeadShot", true}}, true, "10/0"},
          Case{{{"MissionHeadShot", true}, {"MissionKillAllWithHeadShot", true}, {"HeadShortsRequired", 4}},
               true,
               "4/0"},
          Case{{{"MissionNoDamageToPlayer", true}, {"HeadShortsRequired", 5}}, false, ""}}) {
        SCOPED_TRACE(c.shooting.dump());
        Renew();
        LevelOptions o;
        o.level = Missions(c.shooting);
        w->Build(LevelScene(o).dump());
        w->Seconds(0.7);
        EXPECT_EQ(w->world.FindByPath("/HUD/HeadShotHolder")->activeSelf(), c.shown);
        EXPECT_EQ(w->Get<Text>("/HUD/HeadShotHolder/HeadShots")->text, c.text);
    }
}

TEST_F(ShootingMissions, TheRequiredHeadShotSetsTheStatusAndLaterOnesChangeNothing) {
    LevelOptions o;
    o.level = Missions({{"MissionHeadShot", true}, {"HeadShortsRequired", 3}});
    Load(o);
    Strings texts;
    std::vector<bool> status;
    // One shot more than required: the text stays at "3/3" and the status stays set, while the
    // count itself goes on to 4.
    for (int i = 0; i < 4; ++i) {
        HeadShot();
        texts.push_back(Counter());
        status.push_back(manager()->HeadShotMissionDone());
    }
    EXPECT_EQ(texts, (Strings{"3/1", "3/2", "3/3", "3/3"}));
    EXPECT_EQ(status, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(manager()->HeadShotsSoFar(), 4);
    // Every head shot is felt.
    int heavy = 0;
    // The comparison is added as 0 or 1, so only haptic entries that name a heavy impact are
    // counted, one for each of the four shots.
    for (auto& h : w->Trace("haptic")) heavy += h.dump().find("HeavyImpact") != std::string::npos;
    EXPECT_EQ(heavy, 4);
}

TEST_F(ShootingMissions, NoHeadShotCountReachesARequirementOfZero) {
    LevelOptions o;
    o.level = Missions({{"MissionHeadShot", true}, {"HeadShortsRequired", 0}});
    Load(o);
    // The count goes 1, 2, 3 and so never equals 0. A test for "at least the requirement" would
    // complete the mission on the first shot; the status must stay unset and the text must not
    // move.
    for (int i = 0; i < 3; ++i) HeadShot();
    EXPECT_FALSE(manager()->HeadShotMissionDone());
    EXPECT_EQ(Counter(), "0/0");
}

TEST_F(ShootingMissions, WithBothHeadShotMissionsTheCounterShowsTheWholeWave) {
    LevelOptions o;
    // The required number is 2 and the wave has 3 enemies. Once shots are counted the text uses
    // the 3, and at the third shot both statuses are set, since 2 was reached one shot earlier.
    o.level = Missions({{"MissionHeadShot", true}, {"MissionKillAllWithHeadShot", true}, {"HeadShortsRequired", 2}}, 3);
    Load(o);
    Strings texts;
    for (int i = 0; i < 3; ++i) {
        HeadShot();
        texts.push_back(Counter());
    }
    EXPECT_EQ(texts, (Strings{"3/1", "3/2", "3/3"}));
    EXPECT_TRUE(manager()->HeadShotMissionDone());
    EXPECT_TRUE(manager()->AllHeadShotMissionDone());
}

TEST_F(ShootingMissions, StarsRecordedWhenTheWaveIsCleared) {
    struct Case {
        const char* name;
        json shooting;
        // Runs between the start of the level and the clearing of the wave, so it stands for what
        // the player did during the fight.
        std::function<void(ShootingMissions&)> play;
        Strings stars;
    };
    auto nothing = [](ShootingMissions&) {};
    auto timeUp = [](ShootingMissions& t) { KDR_EventManager::TriggerEvent("TimmerComplete"); };
    // A single point of damage loses the no-damage mission but leaves the player alive. A death
    // would fail the level before the wave could be cleared.
    auto hit = [](ShootingMissions& t) { t.player()->ApplyDamage(1); };
    // The shooter kit's reports of the player's hits on enemies: true for a melee weapon.
    auto hits = [](std::vector<bool> kinds) {
        // The list is captured by value because the returned function is called later, from the
        // table, when the parameter no longer exists. The same goes for the number of head shots
        // below.
        return [kinds](ShootingMissions&) {
            for (bool melee : kinds) ShooterHooks::Current().EnemyDamaged(melee);
        };
    };
    auto headShots = [](int n) {
        return [n](ShootingMissions& t) {
            for (int i = 0; i < n; ++i) t.HeadShot();
        };
    };
    // The first star is for clearing the wave, the second for doing so in time, the third for the
    // level's extra mission. They are judged separately: undamaged but too late gives STAR1 and
    // STAR3. With 10 enemies, 10 head shots earn the third star and 9 do not.
    const std::vector<Case> cases = {
        {"in time, no third mission", json::object(), nothing, {"STAR1", "STAR2"}},
        {"after time-up", json::object(), timeUp, {"STAR1"}},
        {"no damage kept", {{"MissionNoDamageToPlayer", true}}, nothing, {"STAR1", "STAR2", "STAR3"}},
        {"no damage lost to one hit", {{"MissionNoDamageToPlayer", true}}, hit, {"STAR1", "STAR2"}},
        {"hit in a level without the no-damage mission", json::object(), hit, {"STAR1", "STAR2"}},
        {"no damage after time-up", {{"MissionNoDamageToPlayer", true}}, timeUp, {"STAR1", "STAR3"}},
        {"head shots reached",
         {{"MissionHeadShot", true}, {"HeadShortsRequired", 2}},
         headShots(2),
         {"STAR1", "STAR2", "STAR3"}},
        {"head shots short", {{"MissionHeadShot", true}, {"HeadShortsRequired", 3}}, headShots(2), {"STAR1", "STAR2"}},
        {"head shots without the mission", {{"HeadShortsRequired", 2}}, headShots(2), {"STAR1", "STAR2"}},
        {"all head shots", {{"MissionKillAllWithHeadShot", true}}, headShots(10), {"STAR1", "STAR2", "STAR3"}},
        {"all but one head shot", {{"MissionKillAllWithHeadShot", true}}, headShots(9), {"STAR1", "STAR2"}},
        {"melee only, every hit a melee one",
         {{"MissionUseOnlyMelleWeapon", true}},
         hits({true, true, true}),
         {"STAR1", "STAR2", "STAR3"}},
        {"melee only, no hit at all", {{"MissionUseOnlyMelleWeapon", true}}, nothing, {"STAR1", "STAR2", "STAR3"}},
        {"melee only lost to one gun hit",
         {{"MissionUseOnlyMelleWeapon", true}},
         hits({true, false, true}),
         {"STAR1", "STAR2"}},
        {"melee hits without the mission", json::object(), hits({true}), {"STAR1", "STAR2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Renew();
        LevelOptions o;
        // Stars are recorded only when the scene has a container; without it every case would end
        // with an empty list.
        o.container = true;
        o.level = Missions(c.shooting);
        Load(o);
        manager()->StartGameButtonpressed();
        c.play(*this);
        ClearWave();
        EXPECT_EQ(Stars(), c.stars);
        // Then the level is passed.
        EXPECT_EQ(w->store().LoadInt(ProgressKeys::LastUnlockLevelKey(0), 0), 2);
    }
}

TEST_F(ShootingMissions, TheEvaluationWaitsOneSecondAndStopsTheCountdownOnlyInTime) {
    LevelOptions o;
    o.container = true;
    Load(o);
    manager()->StartGameButtonpressed();
    KDR_EventManager::TriggerEvent("ALL_AI_KILLED");
    EXPECT_TRUE(w->Logged("All Enemies Killled"));
    // At 0.9 s nothing may have been judged and the countdown still runs. The further 0.15 s makes
    // 1.05 s, just past the one-second wait.
    w->Seconds(0.9);
    EXPECT_TRUE(Stars().empty());
    EXPECT_TRUE(countdown()->isRunning());
    w->Seconds(0.15);
    EXPECT_EQ(Stars(), (Strings{"STAR1", "STAR2"}));
    EXPECT_FALSE(countdown()->isRunning());
    EXPECT_EQ(w->CountEvent("GameFinished"), 1);
    w->Seconds(2.1);
    EXPECT_EQ(Screens().back(), "shown LevelCleared");
}

TEST_F(ShootingMissions, TheCountdownRunningOutFailsOnlyTheTimeMission) {
    LevelOptions o;
    o.container = true;
    o.level = Missions({{"MissionCompletionTimeInMinutes", 1}});
    Load(o);
    manager()->StartGameButtonpressed();
    // One minute in the level data is 60 s of countdown; the extra 0.1 s lets it run out.
    w->Seconds(60.1);
    EXPECT_EQ(w->CountEvent("TimmerComplete"), 1);
    EXPECT_FALSE(manager()->FinishInTimeStillPossible());
    EXPECT_EQ(w->CountEvent("GameFinished"), 0);  // the level goes on
    ClearWave();
    EXPECT_EQ(Stars(), (Strings{"STAR1"}));
}

TEST_F(ShootingMissions, AReplayOnlyAddsStars) {
    // Stars 2 and 3 are put in the store as if earned earlier. This run earns neither, as time
    // runs out and the level has no third mission, so finding them afterwards shows that a worse
    // result removes nothing.
    w->store().SaveBool(ProgressKeys::StarKey(0, 0, 2), true);
    w->store().SaveBool(ProgressKeys::StarKey(0, 0, 3), true);
    // The test's own two writes are in the history too. Remembering its length here lets the loop
    // below look only at what the level wrote.
    const size_t seeded = StoreWrites().size();
    LevelOptions o;
    o.container = true;
    Load(o);
    manager()->StartGameButtonpressed();
    KDR_EventManager::TriggerEvent("TimmerComplete");
    ClearWave();
    EXPECT_EQ(Stars(), (Strings{"STAR1", "STAR2", "STAR3"}));
    // Nothing already recorded is written again.
    const Strings writes = StoreWrites();
    for (size_t i = seeded; i < writes.size(); ++i)
        EXPECT_TRUE(writes[i].find("STAR2") == std::string::npos && writes[i].find("STAR3") == std::string::npos)
            << writes[i];
}

TEST_F(ShootingMissions, WithoutAContainerNoStarIsRecordedButTheLevelIsPassed) {
    LevelOptions o;
    o.level = Missions({{"MissionNoDamageToPlayer", true}});
    Load(o);
    manager()->StartGameButtonpressed();
    ClearWave();
    // The whole history is searched for the text STAR, so not even a star written as false would
    // pass.
    for (auto& write : StoreWrites()) EXPECT_EQ(write.find("STAR"), std::string::npos) << write;
    EXPECT_FALSE(countdown()->isRunning());
    EXPECT_EQ(w->store().LoadInt(ProgressKeys::LastUnlockLevelKey(0), 0), 2);
}

// The stars, the bonus and the unlock of a cleared wave are one change of the store: a crash
// keeps the whole end of the level or none of it.
TEST_F(ShootingMissions, AClearedWaveSavesItsStarsBonusAndUnlockAsOneChange) {
    auto recording = std::make_unique<RecordingStore>();
    // The reference is taken before the pointer is moved away. From then on the world owns the
    // store, and the reference is the only way the test can still read its commits.
    RecordingStore& store = *recording;
    w->world.SetStore(std::move(recording));
    store.SaveBool(ProgressKeys::StarKey(0, 0, 2), true);  // recorded before: not written again
    LevelOptions o;
    o.container = true;
    o.level = Missions({{"MissionNoDamageToPlayer", true}});
    // The expected 1120 coins are this fixed bonus of 120 on top of a balance of 1000.
    o.gui = {{"GiveFixBonus", true}, {"FixBonus", 120}};
    Load(o);
    manager()->StartGameButtonpressed();
    ClearWave();
    const auto commits = store.CommitsOf(ProgressKeys::StarKey(0, 0, 1));
    ASSERT_EQ(commits.size(), 1u);
    // The comparison is exact in content and order: stars, then coins, then the unlock. Star 2 is
    // missing because it was already in the store.
    EXPECT_EQ(commits[0], (std::vector<StoreEntry>{StoreEntry::Bool(ProgressKeys::StarKey(0, 0, 1), true),
                                                   StoreEntry::Bool(ProgressKeys::StarKey(0, 0, 3), true),
                                                   StoreEntry::Int(ProgressKeys::COINS, 1120),
                                                   StoreEntry::Int(ProgressKeys::LastUnlockLevelKey(0), 2)}));
    // The coins and the unlock must appear in no other commit. A second write on its own would let
    // a crash fall between the parts of the level's end.
    EXPECT_EQ(store.CommitsOf(ProgressKeys::COINS).size(), 1u);
    EXPECT_EQ(store.CommitsOf(ProgressKeys::LastUnlockLevelKey(0)).size(), 1u);
}

TEST_F(ShootingMissions, DamageOutsideTheHookAlsoLosesTheNoDamageMission) {
    LevelOptions o;
    Load(o);
    EXPECT_TRUE(manager()->NoDamageSoFar());
    // PlayerGotDamage counts only in a level with the no-damage mission, so here it leaves the
    // status alone. PlayerTakeDamage, called next, clears it in any level.
    manager()->PlayerGotDamage();  // the level has no no-damage mission
    EXPECT_TRUE(manager()->NoDamageSoFar());
    manager()->PlayerTakeDamage();
    EXPECT_FALSE(manager()->NoDamageSoFar());
}

}  // namespace
}  // namespace sk::test
