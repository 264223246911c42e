// The main menu of the default menu scene: start-up, fake loading, opening screen, showcase
// models and their locks, coins for a video, and the screen stack.
#include "core/kdr_event_manager.h"
#include "level_flow/kdr_skip_fake_loading_button.h"
#include "menu_fixture.h"
#include "menus/kdr_menu_manager.h"
#include "menus/screen_navigation.h"
#include "platform/engine/world.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/save/save_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <nlohmann/json.hpp>

namespace sk::test {
namespace {

constexpr double kStartUp = 0.5;  // the menu's own wait before anything is shown
constexpr double kFakeDelay = 3;  // authored on the default menu

// Dereferences the menu's instance, so each test calls this only after OpenMenu has loaded the
// scene.
KDR_MenuManager& Menu() { return *KDR_MenuManager::instance(); }
std::string TextAt(TestWorld& w, const std::string& path) { return w.Get<Text>(path)->text; }

TEST_F(MenuTest, AFirstLaunchStoresTheBalanceRunsTheFakeLoadingAndThenAsksForThePrivacyPolicy) {
    OpenMenu();
    // Read before any frame runs, so the balance must be written while the scene opens. Index 0
    // also requires it to be the first thing stored.
    const auto coins = w.Trace("store");
    ASSERT_FALSE(coins.empty());
    EXPECT_EQ(coins[0]["key"], "COINS");
    EXPECT_EQ(coins[0]["value"], 1000);
    EXPECT_EQ(TextAt(w, "/Canvas/TopBar/Coins"), "1000");
    w.Frames(1);
    EXPECT_EQ(TextAt(w, "/Canvas/FakeLoading/Progress"), "Loading progress: 0%");
    const double shown = UntilShown("Privacypolicy", 10);
    // UntilShown looks at the screen only between whole frames, so the time is allowed to be off
    // by 1.5 frames, 0.025 s either side of 3.5 s.
    EXPECT_NEAR(shown, kStartUp + kFakeDelay, 1.5 * kFrame);
    EXPECT_FALSE(w.world.FindByPath("/Canvas/FakeLoading")->activeSelf());
    EXPECT_TRUE(KDR_Constants::AppOpened());
    EXPECT_EQ(TextAt(w, "/Canvas/FakeLoading/Progress"), "Loading progress: 100%");
    // Nothing but the privacy policy opened: no way round it.
    for (auto& l : w.Trace("screen")) EXPECT_EQ(l["name"], "Privacypolicy");
}

TEST_F(MenuTest, ALaterVisitOfTheRunShowsTheOpeningScreenHalfASecondInWithoutFakeLoading) {
    // Acceptance is kept in the store, while AppOpened is a flag of the running game. Both are set
    // before the scene opens, so the menu finds them as an earlier visit would have left them.
    w.store().SaveBool("PRIVACYPOLICY", true);
    KDR_Constants::AppOpened() = true;
    OpenMenu();
    const double shown = UntilShown("Start", 5);
    EXPECT_NEAR(shown, kStartUp, 1.5 * kFrame);
    EXPECT_FALSE(w.world.FindByPath("/Canvas/FakeLoading")->activeSelf());
}

// One row of the opening table: the state the menu starts from and the first screen expected. The
// name becomes the suffix of the generated test.
struct OpeningCase {
    const char* name;
    bool accepted, levelFlag, objectFlag;
    const char* screen;
};

class Opening : public MenuTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(Opening, TheFirstMatchingScreenOpens) {
    const OpeningCase& c = GetParam();
    if (c.accepted) w.store().SaveBool("PRIVACYPOLICY", true);
    KDR_Constants::AppOpened() = true;
    OpenMenu();
    // These flags are fields of the scene's manager, so they can be set only after OpenMenu. They
    // still count because the opening screen is chosen when the start-up wait ends, and no frame
    // has run yet.
    Menu().ShowLevelSelectionScreenAtStart = c.levelFlag;
    Menu().ShowObjectSelectionScreenAtStart = c.objectFlag;
    w.Seconds(kStartUp + kFrame);
    std::vector<std::string> shown;
    // The trace records hidden screens as well, so only the lines that show one are kept. The
    // first of them is the opening screen.
    for (auto& l : w.Trace("screen"))
        if (l["shown"] == true) shown.push_back(l["name"]);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), c.screen);
}

// The rows fix the precedence: privacy policy, level selection, object selection, start.
// Lower-ranked flags stay on in the upper rows; "LevelSelection", for example, has the object flag
// set too and must still open the levels.
INSTANTIATE_TEST_SUITE_P(Flags, Opening,
                         ::testing::Values(OpeningCase{"NotAccepted", false, true, true, "Privacypolicy"},
                                           OpeningCase{"LevelSelection", true, true, true, "LevelSelection"},
                                           OpeningCase{"ObjectSelection", true, false, true, "ObjectSelection"},
                                           OpeningCase{"Start", true, false, false, "Start"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AcceptCase {
    const char* name;
    bool characterFlag, levelFlag, objectFlag;
    const char* screen;
};

class Accepting : public MenuTest, public ::testing::WithParamInterface<AcceptCase> {};

// Acceptance goes through the real button. The store and the screens are checked without running a
// frame, so both must change within the press itself.
TEST_P(Accepting, StoresTheAcceptanceAndOpensTheNextScreen) {
    const AcceptCase& c = GetParam();
    OpenMenu();
    ASSERT_GT(UntilShown("Privacypolicy", 10), 0);
    Menu().ShowCharacterSelectionScreenAfterPrivacy = c.characterFlag;
    Menu().ShowLevelSelectionScreenAtStart = c.levelFlag;
    Menu().ShowObjectSelectionScreenAtStart = c.objectFlag;
    // Drops the screen changes of the launch, so the comparison below sees just those caused by
    // the press.
    w.world.trace().Clear();
    ASSERT_TRUE(Press("/Canvas/Privacypolicy/Accept"));
    EXPECT_TRUE(w.store().LoadBool("PRIVACYPOLICY"));
    // The order matters: the next screen is shown before the privacy policy is hidden.
    EXPECT_EQ(ScreenChanges(),
              (std::vector<std::string>{std::string("Menu/") + c.screen + " shown", "Menu/Privacypolicy hidden"}));
}

// After acceptance the character flag ranks above the level and object flags. The first row sets
// all three to show it.
INSTANTIATE_TEST_SUITE_P(Flags, Accepting,
                         ::testing::Values(AcceptCase{"Character", true, true, true, "CharacterSelection"},
                                           AcceptCase{"LevelSelection", false, true, true, "LevelSelection"},
                                           AcceptCase{"ObjectSelection", false, false, true, "ObjectSelection"},
                                           AcceptCase{"Start", false, false, false, "Start"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, OneShowcaseModelPerEntryStandsAtThePivotAndOnlyMissingLocksAreWritten) {
    w.store().SaveBool("OBJECT_LOCK1", false);  // bought in an earlier run
    // Removes the line written by the seeding above; otherwise the search for OBJECT_LOCK1 at the
    // end would find the test's own write.
    w.world.trace().Clear();
    OpenMenu();
    // One model each 0.1 s after the half second of start-up.
    w.Seconds(kStartUp + 5 * 0.1 + 0.1);
    // 1.1 s have run: 0.5 of start-up, five steps of 0.1 and 0.1 to spare, so all five places
    // should be filled.
    const auto& models = Menu().SelectableObjects;
    ASSERT_EQ(models.size(), 5u);
    GameObject* pivot = w.world.FindByPath("/ShowCase");
    for (const auto& m : models) {
        ASSERT_TRUE(m);
        EXPECT_FALSE(m->activeSelf());
        EXPECT_EQ(m->transform().parent(), &pivot->transform());
        EXPECT_EQ(m->transform().localPosition(), Vector3::zero());
    }
    EXPECT_EQ(models[0]->name, "CarbineShowcase");
    // Price 0 is owned from the start; every other price is locked until bought.
    EXPECT_FALSE(w.store().LoadBool("OBJECT_LOCK0"));
    EXPECT_FALSE(w.store().LoadBool("OBJECT_LOCK1"));
    for (int i = 2; i < 5; ++i) EXPECT_TRUE(w.store().LoadBool("OBJECT_LOCK" + std::to_string(i))) << i;
    // Reading the value cannot tell a lock left alone from one written again as false; the trace
    // can.
    for (auto& l : w.Trace("store")) EXPECT_NE(l["key"], "OBJECT_LOCK1");
}

TEST_F(MenuTest, EachVisitSetsTheBulletsBackTo15AndLeavesTheLives) {
    // Values that differ from the expected bullets, set before the scene opens, so a reset and an
    // untouched count can be told apart.
    KDR_Constants::_CurrentLives() = 4;
    KDR_Constants::CurrentNumberOfBullets() = 55;
    OpenMenu();
    EXPECT_EQ(KDR_Constants::CurrentNumberOfBullets(), 15);
    EXPECT_EQ(KDR_Constants::_CurrentLives(), 4);
    EXPECT_EQ(TextAt(w, "/Canvas/TopBar/Bullets"), "15");
    EXPECT_EQ(TextAt(w, "/Canvas/TopBar/Lives"), "4");
    EXPECT_FALSE(KDR_Constants::testMode());
}

TEST_F(MenuTest, TheHiddenButtonSkipsOnTheThirdTouchAndTurnsTheFakeFormOff) {
    OpenMenu();
    // 1.5 s in, the fake loading is running and has 2 s left.
    w.Seconds(kStartUp + 1);
    const std::string skip = "/Canvas/FakeLoading/Skip";
    ASSERT_TRUE(Press(skip));
    ASSERT_TRUE(Press(skip));
    EXPECT_FALSE(Shown("Privacypolicy"));
    EXPECT_TRUE(KDR_Constants::ShowFakeLoading());
    ASSERT_TRUE(Press(skip));
    EXPECT_TRUE(Shown("Privacypolicy"));
    EXPECT_FALSE(KDR_Constants::ShowFakeLoading());
    EXPECT_TRUE(KDR_Constants::AppOpened());
    w.Frames(1);
    EXPECT_EQ(TextAt(w, "/Canvas/FakeLoading/Progress"), "Loading progress: 100%");
    EXPECT_EQ(w.world.FindByPath(skip), nullptr);
    // The cut-short loading shows its screen once: its own end never comes.
    w.Seconds(kFakeDelay);
    // About 4.5 s have passed, beyond the 3.5 s at which the uncut loading would have ended, so a
    // second showing would already be in the trace.
    int privacy = 0;
    for (auto& l : w.Trace("screen")) privacy += l["name"] == "Privacypolicy" && l["shown"] == true;
    EXPECT_EQ(privacy, 1);
}

TEST_F(MenuTest, TheKeyLSkipsAtOnce) {
    OpenMenu();
    w.Seconds(kStartUp + 0.5);
    // The key is queued and takes effect in the next frame. One press is enough, where the button
    // needs three touches.
    w.world.input().QueueKey("L");
    w.Frames(1);
    EXPECT_TRUE(Shown("Privacypolicy"));
    EXPECT_FALSE(KDR_Constants::ShowFakeLoading());
}

TEST_F(MenuTest, AnUntouchedSkipButtonGoesAfterTheFakeDelay) {
    OpenMenu();
    // The button's time runs from the opening of the scene, not from the end of start-up: it is
    // there at 2.9 s and gone at 3.1 s.
    w.Seconds(kFakeDelay - 0.1);
    EXPECT_NE(w.world.FindByPath("/Canvas/FakeLoading/Skip"), nullptr);
    w.Seconds(0.2);
    EXPECT_EQ(w.world.FindByPath("/Canvas/FakeLoading/Skip"), nullptr);
    EXPECT_TRUE(KDR_Constants::ShowFakeLoading());
}

// The menu's rewarded videos against the ads SDK stand-in: quick loads and short videos.
class MenuVideos : public MenuTest {
protected:
    void SetUp() override {
        // The base fixture begins the run first. The times are set before any test opens the menu,
        // so they hold for its first video load too.
        MenuTest::SetUp();
        sdk().SetLoadSeconds(0.1);
        sdk().SetWatchSeconds(0.5);
    }
    AdsSdk& sdk() { return w.world.Get<AdsSdk>(); }
    // Without a field the result has one entry per call, useful for counting. With a field it
    // holds the value as JSON text, which is why expected strings carry their own quotes.
    std::vector<std::string> Calls(const char* op, const char* field = nullptr) {
        std::vector<std::string> out;
        for (auto& l : w.Trace("ad"))
            if (l.contains("call") && l["call"] == op) out.push_back(field ? l[field].dump() : std::string(op));
        return out;
    }
};

TEST_F(MenuVideos, AVideoClosedBeforeItsRewardKeepsTheCoinRewardArmedForTheNextCompletedOne) {
    OpenMenu();
    w.Seconds(0.3);  // the first video has loaded
    // Holding the ad keeps it from completing after its 0.5 s, so CloseShownAd ends it before the
    // reward.
    sdk().HoldShownAd(true);
    Menu().WatchVideoAddCoins(200);
    w.Frames(3);
    sdk().CloseShownAd();
    w.Frames(3);
    EXPECT_EQ(w.CountEvent("REWARDED_VIDEO_SKIPPED"), 1);
    EXPECT_EQ(w.CountEvent("REWARDED_VIDEO_COMPLETED"), 0);
    EXPECT_EQ(Calls("ShowToast", "text"), std::vector<std::string>{"\"You Skipped The video\""});
    EXPECT_TRUE(Menu().coinRewardArmed());
    EXPECT_EQ(w.store().LoadInt("COINS"), 1000);
    // The next video, watched to its end, pays the armed coins once.
    sdk().HoldShownAd(false);
    w.Seconds(0.3);
    Menu().WatchVideoAddCoins(200);
    w.Seconds(0.7);
    EXPECT_EQ(w.CountEvent("REWARDED_VIDEO_COMPLETED"), 1);
    // Two taps asked for 200 each, yet the balance goes from 1000 to 1200, not 1400: arming again
    // does not add up.
    EXPECT_EQ(w.store().LoadInt("COINS"), 1200);
    EXPECT_EQ(TextAt(w, "/Canvas/TopBar/Coins"), "1200");
    EXPECT_FALSE(Menu().coinRewardArmed());
    // A completed video with nothing armed pays nothing.
    KDR_EventManager::TriggerEvent("REWARDED_VIDEO_COMPLETED");
    EXPECT_EQ(w.store().LoadInt("COINS"), 1200);
}

TEST_F(MenuVideos, FreeCoinsWithNoVideoLoadedSaySoAndArmNothing) {
    // Set before the menu opens, so that its first load fails as well.
    sdk().FailEveryLoad(AdFormat::Rewarded, true);
    OpenMenu();
    w.Seconds(0.3);
    Menu().WatchVideoAddCoins(500);
    EXPECT_EQ(Calls("ShowToast", "text"), std::vector<std::string>{"\"Sorry No Ads Are Available\""});
    EXPECT_FALSE(Menu().coinRewardArmed());
    // A video asked for elsewhere (the shop's demo) does not pay the coins of this tap.
    KDR_EventManager::TriggerEvent("REWARDED_VIDEO_COMPLETED");
    EXPECT_EQ(w.store().LoadInt("COINS"), 1000);
}

TEST_F(MenuVideos, ASecondTapWhileTheVideoPlaysAsksForNothing) {
    OpenMenu();
    w.Seconds(0.3);
    Menu().WatchVideoAddCoins(500);
    // Two frames are about 0.03 s of a 0.5 s video, so the second tap comes while it is still
    // playing.
    w.Frames(2);
    Menu().WatchVideoAddCoins(500);
    EXPECT_EQ(Calls("ShowRewarded").size(), 1u);
    // The second tap is ignored silently; the "no ads" message does not appear.
    EXPECT_TRUE(Calls("ShowToast").empty());
    w.Seconds(0.7);
    EXPECT_EQ(w.store().LoadInt("COINS"), 1500);
}

TEST_F(MenuTest, BackButtonsReturnToTheScreenBelowAndTheLastScreenStays) {
    FirstLaunchToStart();
    // A reference to the menu's own list, so the assignments further down change what the back
    // button works on.
    auto& stack = Menu().UIElementsInStack;
    // The character screen was reached from the privacy policy, which keeps no record.
    EXPECT_EQ(stack, (std::vector<std::string>{"CharacterSelection", "Start"}));
    ASSERT_TRUE(Press("/Canvas/Start/Play"));
    w.world.Get<ScreenManager>().Show("Menu", "ModesScreen");  // shown twice in a row: one record
    EXPECT_EQ(stack, (std::vector<std::string>{"CharacterSelection", "Start", "ModesScreen"}));
    ASSERT_TRUE(Press("/Canvas/ModesScreen/Back"));
    EXPECT_TRUE(Shown("Start"));
    EXPECT_FALSE(Shown("ModesScreen"));
    EXPECT_EQ(stack, (std::vector<std::string>{"CharacterSelection", "Start"}));
    ASSERT_TRUE(Press("/Canvas/Start/Characters"));
    ASSERT_TRUE(Press("/Canvas/CharacterSelection/Back"));
    EXPECT_TRUE(Shown("Start"));
    // One record left: there is nothing below it, and going back leaves the screen up.
    stack = {"Start"};
    w.world.trace().Clear();
    // The modes screen is hidden by now, so its button's method is called directly instead of
    // pressing it.
    KDR_BackButton* back = w.Get<KDR_BackButton>("/Canvas/ModesScreen/Back");
    ASSERT_NE(back, nullptr);
    back->MoveBackToLastPannel();
    EXPECT_TRUE(Shown("Start"));
    EXPECT_EQ(stack, (std::vector<std::string>{"Start"}));
    stack.clear();
    back->MoveBackToLastPannel();
    EXPECT_TRUE(Shown("Start"));
    // Neither call, with one record or with none, may hide the start screen or even show it again.
    EXPECT_TRUE(ScreenChanges().empty());
}

}  // namespace
}  // namespace sk::test
