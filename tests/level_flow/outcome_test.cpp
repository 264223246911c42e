// The HUD and outcome of a level: labels, countdown, the passed / failed / time-up endings, the
// coin bonus, unlocking and the rate-us pacing.
#include <algorithm>
#include <set>

#include "core/progress_keys.h"
#include "level_flow_fixture.h"

namespace sk::test {
namespace {

TEST_F(LevelFlowTest, TheHudShowsTheLevelAndTheTouchesLeft) {
    KDR_Constants::CurrentlySelectedLevel() = 3;
    FlowOptions o;
    o.gui["NumberOfAllowedTouches"] = 4;
    Load(o);
    EXPECT_EQ(Label("Level"), "Level 3");
    EXPECT_EQ(Label("Touches"), "4");
    EXPECT_EQ(KDR_General_GUI_Manager::instance().get(), gui());
    EXPECT_FALSE(KDR_General_GUI_Manager::GameStarted());
}

// The delay of 1.5 s is bracketed by looking at 1.4 s and at 1.6 s. The event name carries the
// mode and the parameter the level, so mode 2 and level 7 give "LVL_START_MOD_2 7". Without a
// container nothing is reported.
TEST_F(LevelFlowTest, TheStartIsReportedAfterTheDelayWhenAContainerExists) {
    for (bool container : {true, false}) {
        SCOPED_TRACE(container ? "container" : "no container");
        Renew();
        KDR_Constants::ModesNumber() = 2;
        KDR_Constants::CurrentlySelectedLevel() = 7;
        FlowOptions o;
        o.container = container;
        o.gui["DelayBeforeTheCouterStart"] = 1.5;
        Load(o);
        w->Seconds(1.4);
        EXPECT_TRUE(Analytics().empty());
        w->Seconds(0.2);
        EXPECT_EQ(Analytics(), container ? Strings{"LVL_START_MOD_2 7"} : Strings{});
        // The start never runs the countdown itself.
        EXPECT_FALSE(countdown()->isRunning());
    }
}

// Setting the time only fills in and enables the countdown; StartCounter is what makes it run. One
// second after starting from 120 it reads about 119, with a little slack for the frame steps.
TEST_F(LevelFlowTest, TheCountdownIsSetEnabledStartedAndStopped) {
    Load();
    gui()->SetCounterTime(120);
    EXPECT_FLOAT_EQ(countdown()->CountdownFrom, 120);
    EXPECT_TRUE(countdown()->enabled());
    EXPECT_FALSE(countdown()->isRunning());
    gui()->StartCounter();
    w->Seconds(1);
    EXPECT_TRUE(countdown()->isRunning());
    EXPECT_NEAR(countdown()->currentTime(), 119, 0.05);
    gui()->StopCounter();
    EXPECT_FALSE(countdown()->isRunning());
    gui()->ShowStartScreen();
    EXPECT_EQ(Screens(), (Strings{"shown MissionPannel"}));
}

// The unlock moves only if the level played is at or above the stored one, and then by one step
// from the stored value, not from the level: stored 5 and level 7 give 6, while level 3 leaves 5
// alone. With nothing stored the first level counts as unlocked, so even level 4 gives 2.
TEST_F(LevelFlowTest, PassingUnlocksOneLevelAboveWhatWasStoredPerMode) {
    struct Case {
        int stored;  // 0: nothing stored
        int level;
        int expected;
        bool written;
    };
    for (const Case& c :
         {Case{5, 5, 6, true}, Case{5, 7, 6, true}, Case{5, 3, 5, false}, Case{0, 1, 2, true}, Case{0, 4, 2, true}}) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", level " << c.level);
        Renew();
        KDR_Constants::ModesNumber() = 2;
        KDR_Constants::CurrentlySelectedLevel() = c.level;
        // A zero case leaves the key absent rather than storing 0, which is a different starting
        // state.
        if (c.stored) w->store().SaveInt(ProgressKeys::LastUnlockLevelKey(2), c.stored);
        Load();
        // The seeding above is in the trace too, so only writes from this index on count as the
        // pass's own.
        const size_t before = StoreWrites().size();
        gui()->LevelPassed();
        EXPECT_EQ(w->store().LoadInt(ProgressKeys::LastUnlockLevelKey(2), -1), c.written ? c.expected : c.stored);
        EXPECT_FALSE(w->store().HasKey(ProgressKeys::LastUnlockLevelKey(0)));
        int unlockWrites = 0;
        const Strings writes = StoreWrites();
        // Finding the text at position 0 is a prefix test, and each match adds 1. The "=" in the
        // prefix keeps out keys of modes such as 20.
        for (size_t i = before; i < writes.size(); ++i) unlockWrites += writes[i].rfind("LAST_UNLOCK_LEVEL2=", 0) == 0;
        EXPECT_EQ(unlockWrites, c.written ? 1 : 0);
    }
}

// Runs all four combinations of the two bonus flags on a balance of 500. The random bonus is kept
// in the Bonus field, while the fixed one leaves that field alone, so the authored 7 survives
// wherever no random bonus is drawn.
TEST_F(LevelFlowTest, TheBonusOfAPassedLevel) {
    struct Case {
        bool random, fix;
    };
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "random " << c.random << ", fix " << c.fix);
        Renew();
        w->store().SaveInt(ProgressKeys::COINS, 500);
        FlowOptions o;
        o.gui["GiveRandomBonus"] = c.random;
        o.gui["GiveFixBonus"] = c.fix;
        o.gui["Bonus"] = 7;
        Load(o);
        gui()->LevelPassed();
        const int coins = w->store().LoadInt(ProgressKeys::COINS);
        const int bonus = gui()->Bonus;
        if (c.random) {
            EXPECT_GE(bonus, 50);
            // The upper end is exclusive: the default range pays 50 to 149.
            EXPECT_LT(bonus, 150);
        } else {
            EXPECT_EQ(bonus, 7);
        }
        // With both flags the fixed bonus is paid from the coins read before the random one.
        const int paid = c.fix ? 100 : c.random ? bonus : 0;
        // With both flags on, the balance ends at 600 and the random amount is not added, although
        // Bonus still holds it.
        EXPECT_EQ(coins, 500 + paid);
        // The label follows the same precedence as the payment: fixed first, then random, and
        // untouched when neither is on.
        const std::string label = c.fix      ? "Clam Now : 100"
                                  : c.random ? "Clam Now : " + std::to_string(bonus)
                                             : "authored";
        EXPECT_EQ(Label("Bonus0"), label);
        EXPECT_EQ(Label("Bonus1"), label);
        // The level-cleared screen first offers the triple-bonus video.
        EXPECT_FALSE(Obj("/HUD/ClearedButtons")->activeSelf());
        EXPECT_TRUE(Obj("/HUD/BonusButtons")->activeSelf());
    }
}

// A bonus on a balance near the top stops at the largest int: never a wrap to a negative balance.
TEST_F(LevelFlowTest, BonusesStopAtTheLargestBalance) {
    // The middle case would reach 2147483721, which is 74 past the largest int, so it has to stop
    // at 2147483647. The last case shows that an ordinary sum, 1000 + 121, is not cut.
    struct Case {
        int stored, fix;
        int expected;
    };
    for (const Case& c :
         {Case{2147483647, 121, 2147483647}, Case{2147483600, 121, 2147483647}, Case{1000, 121, 1121}}) {
        SCOPED_TRACE(testing::Message() << c.stored << " + " << c.fix);
        Renew();
        w->store().SaveInt(ProgressKeys::COINS, c.stored);
        FlowOptions o;
        o.gui["GiveFixBonus"] = true;
        o.gui["FixBonus"] = c.fix;
        Load(o);
        gui()->LevelPassed();
        EXPECT_EQ(w->store().LoadInt(ProgressKeys::COINS), c.expected);
    }
    // Road coins picked up in a level stop there too.
    Renew();
    Load();
    // The first pick-up fills the level's count to the limit, so the second has no room left and
    // must change neither the count nor the label.
    gui()->CoinPickedUpUpdatUi(2147483647);
    gui()->CoinPickedUpUpdatUi(121);
    EXPECT_EQ(gui()->CoinsThisLevel(), 2147483647);
    EXPECT_EQ(Label("Coins"), "2147483647");
}

// A range from 10 to 13 can yield 10, 11 and 12 but not 13. Comparing the whole set catches both a
// value that is never drawn and one outside the range.
TEST_F(LevelFlowTest, TheRandomBonusCoversItsWholeRange) {
    FlowOptions o;
    o.gui["GiveRandomBonus"] = true;
    o.gui["RandomMinimumBonus"] = 10;
    o.gui["RandomMaximumBonus"] = 13;
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        Renew();
        // Each run has its own fixed seed, set before the bonus is drawn, so the 40 results are
        // the same every time the test runs.
        w->world.random().Seed(static_cast<uint64_t>(i) + 1);
        Load(o);
        gui()->LevelPassed();
        seen.insert(gui()->Bonus);
    }
    EXPECT_EQ(seen, (std::set<int>{10, 11, 12}));
}

TEST_F(LevelFlowTest, ASecondPassInTheSameLevelDoesNothing) {
    FlowOptions o;
    o.gui["GiveFixBonus"] = true;
    Load(o);
    gui()->LevelPassed();
    gui()->LevelPassed();
    // Waits past the two-second delay of the cleared screen, because the rate index is written
    // only then and a second ending would show up there as well.
    w->Seconds(2.5);
    // With no coins stored the balance starts at 1000, and the default fixed bonus of 100 makes it
    // 1100. A second payment would add another COINS write.
    EXPECT_EQ(StoreWrites(), (Strings{"COINS=1100", "LAST_UNLOCK_LEVEL0=2", "RATE_INDEX=2"}));
    EXPECT_EQ(w->CountEvent("GameFinished"), 1);
}

TEST_F(LevelFlowTest, APassedLevelEndsThenShowsTheClearedScreenTwoSecondsLater) {
    KDR_Constants::ModesNumber() = 1;
    KDR_Constants::CurrentlySelectedLevel() = 4;
    // Both flags start out true, so that finding them false afterwards proves the pass cleared
    // them.
    KDR_Constants::UsingTemporayVehical() = true;
    KDR_General_GUI_Manager::GameStarted() = true;
    FlowOptions o;
    o.container = true;
    Load(o);
    gui()->LevelPassed();
    EXPECT_FALSE(KDR_General_GUI_Manager::GameStarted());
    EXPECT_FALSE(KDR_Constants::UsingTemporayVehical());
    EXPECT_FALSE(Obj("/HUD/Radar")->activeSelf());
    EXPECT_EQ(w->Events(), (Strings{"GameFinished"}));
    EXPECT_EQ(Screens(), (Strings{"hidden HeadsUp"}));
    EXPECT_EQ(Analytics(), (Strings{std::string(KDR_General_GUI_Manager::kLevelPassedPrefix) + "1 4"}));
    // Looking at 1.9 s and again at 2.1 s pins the delay of the cleared screen to about two
    // seconds.
    w->Seconds(1.9);
    EXPECT_EQ(Screens().size(), 1u);
    EXPECT_EQ(gui()->FinishBannerTurns(), 1);  // rate index 1: no rate-us due, banners swap
    w->Seconds(0.2);
    EXPECT_EQ(Screens(), (Strings{"hidden HeadsUp", "shown LevelCleared"}));
    EXPECT_EQ(Haptics(), (Strings{"Success"}));
    EXPECT_EQ(w->store().LoadInt(ProgressKeys::RATE_INDEX), 2);
}

// The screen is due when no review was submitted and the rate index is a multiple of the interval:
// for an interval of 3, index 3 and 6 ask and 4 does not. An absent index counts as 1, so an
// interval of 1 asks at once. An interval of 0 never asks.
TEST_F(LevelFlowTest, TheRateUsScreenComesFirstEveryFewPassedLevelsUntilAReview) {
    struct Case {
        int every;
        int rateIndex;  // 0: absent
        bool reviewed;
        bool asked;
    };
    for (const Case& c :
         {Case{3, 3, false, true}, Case{3, 6, false, true}, Case{3, 4, false, false}, Case{3, 3, true, false},
          Case{1, 0, false, true}, Case{1, 5, false, true}, Case{0, 3, false, false}, Case{0, 0, false, false}}) {
        SCOPED_TRACE(testing::Message() << "every " << c.every << ", index " << c.rateIndex << ", reviewed "
                                        << c.reviewed);
        Renew();
        if (c.rateIndex) w->store().SaveInt(ProgressKeys::RATE_INDEX, c.rateIndex);
        if (c.reviewed) w->store().SaveBool(ProgressKeys::REVIEW_SUBMITTED, true);
        FlowOptions o;
        o.gui["CheckPratesAferLevels"] = c.every;
        Load(o);
        gui()->LevelPassed();
        w->Seconds(2.5);
        const int index = c.rateIndex ? c.rateIndex : 1;
        // Banners swap exactly when no rate-us screen is due.
        EXPECT_EQ(gui()->FinishBannerTurns(), c.asked ? 0 : 1);
        if (!c.asked) {
            EXPECT_EQ(Screens(), (Strings{"hidden HeadsUp", "shown LevelCleared"}));
            // Without a rate-us screen the index moves on as soon as the cleared screen is shown.
            EXPECT_EQ(w->store().LoadInt(ProgressKeys::RATE_INDEX), index + 1);
            continue;
        }
        EXPECT_EQ(Screens(), (Strings{"hidden HeadsUp", "shown RateUs"}));
        EXPECT_TRUE(w->Logged("Wiating for review man"));
        // The index stays put while the answer is awaited. The default of 0 matches the case
        // table, where 0 means the key is absent.
        EXPECT_EQ(w->store().LoadInt(ProgressKeys::RATE_INDEX, 0), c.rateIndex);
        // The wait does not run out by itself within these five seconds; only the event below ends
        // it.
        w->Seconds(5);
        EXPECT_EQ(Screens().back(), "shown RateUs");
        // The event sets the flag that the waiting ending looks for, so the cleared screen, the
        // haptic and the index step follow within one frame.
        KDR_EventManager::TriggerEvent("RateUsDone");
        EXPECT_TRUE(gui()->RateUsAnswered());
        w->Frames(1);
        EXPECT_EQ(Screens().back(), "shown LevelCleared");
        EXPECT_EQ(w->store().LoadInt(ProgressKeys::RATE_INDEX), index + 1);
        EXPECT_EQ(Haptics(), (Strings{"Success"}));
    }
}

TEST_F(LevelFlowTest, AFailedLevelPaysNothingAndShowsTheFailedScreenTwoSecondsLater) {
    KDR_Constants::ModesNumber() = 3;
    KDR_Constants::CurrentlySelectedLevel() = 2;
    // Seeded so that a rate-us turn falls due. The expected writes below hold this one and no step
    // to 4: a failed level does not advance the pacing.
    w->store().SaveInt(ProgressKeys::RATE_INDEX, 3);
    FlowOptions o;
    o.container = true;
    // The bonus is switched on to show that a failed level pays nothing even then.
    o.gui["GiveFixBonus"] = true;
    Load(o);
    gui()->LevelFailed();
    EXPECT_EQ(w->Events(), (Strings{"GameFinished"}));
    EXPECT_EQ(Analytics(), (Strings{"LVL_FAIL_MOD_3 2"}));
    w->Seconds(1.9);
    EXPECT_EQ(Screens(), (Strings{"hidden HeadsUp"}));
    w->Seconds(0.2);
    EXPECT_EQ(Screens(), (Strings{"hidden HeadsUp", "shown LevelFailedFinal"}));
    EXPECT_EQ(Haptics(), (Strings{"Failure"}));
    EXPECT_EQ(Label("Bonus0"), "Reward : Zero Cash");
    EXPECT_EQ(Label("Bonus1"), "Reward : Zero Cash");
    EXPECT_EQ(StoreWrites(), (Strings{"RATE_INDEX=3"}));  // only the seeding
    // A rate-us turn is due: no finish banners.
    EXPECT_EQ(gui()->FinishBannerTurns(), 0);
    // The failure decided the level: a later pass finds it ended.
    EXPECT_TRUE(gui()->LevelEnded());
}

// Passed, failed and time up in every order, one right after the other or a while later: the
// first decides, and the second leaves no trace of its own.
TEST_F(LevelFlowTest, TheFirstOutcomeDecidesTheLevelAndALaterOneDoesNothing) {
    // The values index the three arrays below, so their order must match. The null report stands
    // for time up, which sends no analytics event of its own.
    enum Outcome { Passed, Failed, TimeUp };
    const char* names[] = {"passed", "failed", "time up"};
    const char* screens[] = {"LevelCleared", "LevelFailedFinal", "TimesUp"};
    const char* reports[] = {"LVL_PASS_MOD_0 1", "LVL_FAIL_MOD_0 1", nullptr};
    // Covers 27 runs. A gap of 0 s puts the second outcome right behind the first, 1 s puts it
    // inside the two-second wait for the screen, and 3 s puts it after the screen is up.
    for (Outcome first : {Passed, Failed, TimeUp})
        for (Outcome second : {Passed, Failed, TimeUp})
            for (double gap : {0.0, 1.0, 3.0}) {
                SCOPED_TRACE(testing::Message()
                             << names[first] << " then " << names[second] << " " << gap << " s later");
                Renew();
                FlowOptions o;
                o.container = true;
                o.gui["GiveFixBonus"] = true;
                Load(o);
                auto end = [&](Outcome outcome) {
                    if (outcome == Passed) gui()->LevelPassed();
                    if (outcome == Failed) gui()->LevelFailed();
                    if (outcome == TimeUp) gui()->TimesUp();
                };
                end(first);
                w->Seconds(gap);
                end(second);
                // Long enough for a delayed screen of the second outcome to appear, if it had
                // wrongly been started.
                w->Seconds(3);
                EXPECT_EQ(w->CountEvent("GameFinished"), 1);
                // Collects only the screens that were shown, without the six characters of "shown
                // ", so hiding the HUD does not count.
                Strings shown;
                for (const std::string& s : Screens())
                    if (s.rfind("shown ", 0) == 0) shown.push_back(s.substr(6));
                EXPECT_EQ(shown, (Strings{screens[first]}));
                Strings analytics = Analytics();
                // The start report belongs to the level's beginning, not to its outcome, so it is
                // taken out before comparing.
                analytics.erase(std::remove(analytics.begin(), analytics.end(), "LVL_START_MOD_0 1"), analytics.end());
                EXPECT_EQ(analytics, reports[first] ? Strings{reports[first]} : Strings{});
                // Coins, unlock and rate turn only when the level was passed first.
                EXPECT_EQ(w->store().HasKey(ProgressKeys::COINS), first == Passed);
                EXPECT_EQ(w->store().HasKey(ProgressKeys::LastUnlockLevelKey(0)), first == Passed);
                EXPECT_EQ(w->store().HasKey(ProgressKeys::RATE_INDEX), first == Passed);
                // Passing and failing give one haptic each, time up none.
                EXPECT_EQ(Haptics().size(), first == TimeUp ? 0u : 1u);
            }
}

// Two touches out of three leave 1 and the level runs on; the third ends it. In the last case one
// touch is allowed and four arrive: the extra three neither push the label below 0 nor end the
// level again.
TEST_F(LevelFlowTest, TheLastAllowedTouchFailsTheLevelOnce) {
    struct Case {
        int allowed, touches;
        std::string label;
        int finished;
    };
    for (const Case& c : {Case{3, 2, "1", 0}, Case{3, 3, "0", 1}, Case{1, 1, "0", 1}, Case{1, 4, "0", 1}}) {
        SCOPED_TRACE(testing::Message() << c.allowed << " allowed, " << c.touches << " touches");
        Renew();
        FlowOptions o;
        o.gui["NumberOfAllowedTouches"] = c.allowed;
        Load(o);
        for (int i = 0; i < c.touches; ++i) gui()->CarGotTouchWithOpstacle();
        EXPECT_EQ(Label("Touches"), c.label);
        EXPECT_EQ(w->CountEvent("GameFinished"), c.finished);
        w->Seconds(2.1);
        // The left side asks whether the failed screen came last, and it must be true exactly in
        // the cases that used up their touches. The check for an empty list keeps back() from
        // being called on one.
        EXPECT_EQ(!Screens().empty() && Screens().back() == "shown LevelFailedFinal", c.finished == 1);
        // Once out of touches the level cannot be passed any more.
        gui()->LevelPassed();
        // A level with touches left can still be passed and stores its unlock, which shows that
        // the refusal comes from the earlier failure.
        EXPECT_EQ(w->store().HasKey(ProgressKeys::LastUnlockLevelKey(0)), c.finished == 0);
    }
}

TEST_F(LevelFlowTest, TouchesAreCountedWithoutALabel) {
    FlowOptions o;
    o.touchText = false;
    o.gui["NumberOfAllowedTouches"] = 2;
    Load(o);
    gui()->CarGotTouchWithOpstacle();
    gui()->CarGotTouchWithOpstacle();
    // The count lives in the manager's own field, so it reaches 0 and fails the level although
    // there is no label to write to.
    EXPECT_EQ(gui()->NumberOfAllowedTouches, 0);
    EXPECT_EQ(w->CountEvent("GameFinished"), 1);
    EXPECT_EQ(Label("Touches"), "authored");
}

// The pick-ups add up to 5 + 4 + 3 = 12, which appears in the HUD and in the closing message but
// is not paid into the stored balance. Unlike the other two endings, the screen comes up at once.
// The scene has no radar, so the ending must also cope without one.
TEST_F(LevelFlowTest, TimeUpShowsTheCoinsPickedUpAndStoresNothing) {
    FlowOptions o;
    o.hudCanvas = false;
    Load(o);
    gui()->SetCounterTime(30);
    gui()->StartCounter();
    for (int n : {5, 4, 3}) gui()->CoinPickedUpUpdatUi(n);
    EXPECT_EQ(Label("Coins"), "12");
    gui()->TimesUp();
    EXPECT_FALSE(countdown()->isRunning());
    EXPECT_EQ(Label("TimesUp"), "You played very well and collected 12 Coins");
    EXPECT_EQ(Screens(), (Strings{"hidden HeadsUp", "shown TimesUp"}));
    EXPECT_EQ(w->Events(), (Strings{"GameFinished"}));
    // Gives a delayed write time to show up before the store trace is checked.
    w->Seconds(2);
    EXPECT_TRUE(StoreWrites().empty());
}

TEST_F(LevelFlowTest, TheManagerHearsRateUsDoneOnlyWhileEnabledAndClearsTheFlagWhenGone) {
    Load();
    // An event sent while the manager is disabled is lost rather than kept for later: enabling it
    // again does not set the flag, and a second event is needed.
    gui()->set_enabled(false);
    KDR_EventManager::TriggerEvent("RateUsDone");
    EXPECT_FALSE(gui()->RateUsAnswered());
    gui()->set_enabled(true);
    KDR_EventManager::TriggerEvent("RateUsDone");
    EXPECT_TRUE(gui()->RateUsAnswered());

    KDR_General_GUI_Manager::GameStarted() = true;
    // GameStarted is static and would outlive the object, so it has to be cleared as the manager
    // goes. That is visible at once, while instance() is checked only after another frame.
    w->world.Destroy(Obj("/Level"));
    EXPECT_FALSE(KDR_General_GUI_Manager::GameStarted());
    w->Frames(1);
    EXPECT_FALSE(KDR_General_GUI_Manager::instance());
}

TEST_F(LevelFlowTest, AManagerWithoutAnEventBusStillRunsTheLevel) {
    json scene = FlowScene({});
    // Removes the event bus, which FlowScene puts first. The edited scene is built by hand because
    // Load would make its own from the options.
    scene["objects"].erase(0);
    w->Build(scene.dump());
    w->Frames(1);
    EXPECT_FALSE(w->Logged("There needs to be one active KDR_EventManager"));
    // Passing normally announces GameFinished on the bus; with no bus to take it, the ending must
    // still run through to its screen.
    gui()->LevelPassed();
    w->Seconds(2.1);
    EXPECT_EQ(Screens().back(), "shown LevelCleared");
}

}  // namespace
}  // namespace sk::test
