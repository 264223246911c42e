// The level flow with an advertising manager in place: the ad calls of the start, pause,
// resume, leaving and end of a level, the analytics of the level, and the outcome screens'
// rewarded videos.
#include "core/kdr_constants.h"
#include "level_flow_fixture.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/sdk/analytics_sdk.h"
#include "services/kdr_advertisement.h"
#include "services/services_fixture.h"

namespace sk::test {

class AdsInTheFlow : public LevelFlowTest {
protected:
    void SetUp() override {
        w->world.BeginRun();
        AdsSdk& sdk = w->world.Get<AdsSdk>();
        sdk.SetLoadSeconds(0.05);
        sdk.SetWatchSeconds(0.1);
    }
    // The level flow scene with an advertising manager (and the cross-promotion screen).
    void LoadWithAds(FlowOptions o = {}, json ads = json::object()) {
        json scene = FlowScene(o);
        scene["objects"].push_back(AdManager(ads));
        scene["objects"].push_back(Screen("GamePlay", "InterstialAd"));
        w->Build(scene.dump());
        w->Frames(10);
    }
    KDR_Advertisement* ads() { return KDR_Advertisement::instance().get(); }
    // The advertising manager's calls, in order, from the trace line at index `from` on.
    Strings Calls(size_t from = 0) {
        Strings out;
        auto lines = w->Trace("ad");
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].contains("call")) out.push_back(lines[i]["call"]);
        return out;
    }
    size_t AdLines() { return w->Trace("ad").size(); }
    Strings Toasts() {
        Strings out;
        for (auto& l : w->Trace("ad"))
            if (l.contains("call") && l["call"] == "ShowToast") out.push_back(l["text"]);
        return out;
    }
    int Coins() { return w->store().LoadInt("COINS", KDR_Constants::InitialCoins()); }
};

TEST_F(AdsInTheFlow, TheLevelStartSendsItsAnalyticsAndSwapsTheBanners) {
    KDR_Constants::ModesNumber() = 2;
    KDR_Constants::CurrentlySelectedLevel() = 7;
    FlowOptions o;
    o.container = true;
    o.gui = {{"DelayBeforeTheCouterStart", 0.5}};
    LoadWithAds(o);
    w->Seconds(0.6);
    EXPECT_EQ(Calls(), (Strings{"ShowMenuAndGamePlayBannerAd", "HideLoadingBannerAd"}));
    std::vector<std::string> events;
    for (auto& l : w->Trace("analytics"))
        if (l.contains("name"))
            events.push_back(l["service"].get<std::string>() + " " + l["name"].get<std::string>() + " " +
                             l["params"].dump());
    EXPECT_EQ(events, (std::vector<std::string>{R"(sdk level_start {"level":7,"ModeNumber":2})",
                                                R"(engine LVL_START_MOD_2 {"levelNumber":"7"})"}));
}

TEST_F(AdsInTheFlow, AFailedAnalyticsCheckKeepsTheSdkEventsAwayButNotTheEngineOnes) {
    // The failure has to be armed before the scene loads, because the check has already been made
    // by the time LoadWithAds returns.
    w->world.Get<AnalyticsSdk>().FailNextCheck("dependencies missing");
    FlowOptions o;
    o.container = true;
    LoadWithAds(o);
    EXPECT_FALSE(ads()->AnalyticsInitializedSuccessfully);
    EXPECT_TRUE(w->Logged("Analytics SDK failed to initialise: dependencies missing"));
    // Passing the level reports events as well, so the end of the level is held to the same rule
    // as its start.
    gui()->LevelPassed();
    w->Seconds(3);
    for (auto& l : w->Trace("analytics"))
        if (l.contains("name")) {
            EXPECT_EQ(l["service"], "engine") << l.dump();
        }
}

TEST_F(AdsInTheFlow, PauseAndResumeSwapTheBannersAndResumeTakesAnInterstitialTurn) {
    LoadWithAds();
    // Loading has already made banner calls. Marking the trace here leaves only those of pause and
    // resume in the list.
    const size_t from = AdLines();
    commands()->PauseGame();
    EXPECT_TRUE(ads()->LoadingBannerView->visible());
    EXPECT_FALSE(ads()->MenuAndGamePlay_1_BannerView->visible());
    commands()->ResumeGame();
    // Pausing makes the first two calls and resuming the last three. The interstitial turn is
    // taken before the banners are swapped back.
    EXPECT_EQ(Calls(from), (Strings{"HideMenuAndGamePlayBannerAd", "ShowLoadingBannerAd", "ShowinterstitalAds",
                                    "HideLoadingBannerAd", "ShowMenuAndGamePlayBannerAd"}));
    EXPECT_EQ(ads()->AdCount, 1);
}

TEST_F(AdsInTheFlow, EveryWayOutOfTheLevelTakesOneTurnButSkip) {
    struct Case {
        const char* name;
        void (KDR_GamePlayCommonFunctions::*op)();
        int turns;
        int logs;  // "interstial calling here" lines
    };
    for (const Case& c : {Case{"restart", &KDR_GamePlayCommonFunctions::RestartLevel, 1, 2},
                          Case{"next", &KDR_GamePlayCommonFunctions::NextLevel, 1, 1},
                          Case{"home", &KDR_GamePlayCommonFunctions::HomeScreen, 1, 1},
                          Case{"skip", &KDR_GamePlayCommonFunctions::SkipLevel, 0, 0}}) {
        Renew();
        SetUp();
        KDR_Constants::TotalLevelsInMode() = 10;
        LoadWithAds();
        (commands()->*c.op)();
        EXPECT_EQ(ads()->AdCount, c.turns) << c.name;
        int logs = 0;
        for (auto& l : w->world.logLines()) logs += l.text == "interstial calling here";
        EXPECT_EQ(logs, c.logs) << c.name;
    }
}

TEST_F(AdsInTheFlow, AfterACrossPromotionTurnTheLoadingBannerStaysAwayAtPauseAndLevelEnd) {
    // With a setting of 1 the very first turn is already a cross promotion.
    LoadWithAds({}, {{"CrossAdAfterNetworkAds", 1}});
    commands()->PauseGame();
    commands()->ResumeGame();  // turn 1: the cross promotion
    EXPECT_FALSE(ads()->ShowLoadingbanner);
    w->Frames(1);
    commands()->PauseGame();
    EXPECT_FALSE(ads()->LoadingBannerView->visible());
    commands()->ResumeGame();
    gui()->LevelFailed();
    w->Seconds(1.1);  // the finish-banner swap
    // The finish swap has taken its turn, so the loading banner is absent because it was held back
    // and not because its moment is still to come.
    EXPECT_EQ(gui()->FinishBannerTurns(), 1);
    EXPECT_FALSE(ads()->LoadingBannerView->visible());
    // The menu banner is hidden at the end of the level even though nothing takes its place, so
    // neither banner is left on screen.
    EXPECT_FALSE(ads()->MenuAndGamePlay_1_BannerView->visible());
}

TEST_F(AdsInTheFlow, TheTripleBonusVideoPaysTwiceTheBonusMoreExactlyOnce) {
    FlowOptions o;
    o.gui = {{"Bonus", 80}};
    LoadWithAds(o);
    gui()->LevelPassed();
    w->Seconds(2.5);
    // Taken after the pass has paid its 80, so the difference below is the video's share alone.
    const int before = Coins();
    gui()->TripEarningVideoButtonPressed();
    w->Seconds(0.5);
    EXPECT_EQ(w->CountEvent("REWARDED_VIDEO_COMPLETED"), 1);
    // The label shows the whole sum, 80 + 2 * 80 = 240, while the store receives only the 160
    // still missing.
    EXPECT_EQ(Label("Bonus0"), "You Earned : 240");
    EXPECT_EQ(Label("Bonus1"), "You Earned : 240");
    EXPECT_EQ(Coins(), before + 160);
    EXPECT_TRUE(Obj("/HUD/ClearedButtons")->activeSelf());
    EXPECT_FALSE(Obj("/HUD/BonusButtons")->activeSelf());
    // Another completed video in the same level (asked for elsewhere) pays nothing more.
    KDR_EventManager::TriggerEvent("REWARDED_VIDEO_COMPLETED");
    EXPECT_EQ(Coins(), before + 160);
}

// A large authored bonus tripled near the top of the balance stops there, and its label shows
// the whole sum rather than a wrapped one.
TEST_F(AdsInTheFlow, TheTripleBonusStopsAtTheLargestBalance) {
    FlowOptions o;
    o.gui = {{"Bonus", 1500000000}};
    LoadWithAds(o);
    w->store().SaveInt("COINS", 2000000000);
    gui()->LevelPassed();
    w->Seconds(2.5);
    gui()->TripEarningVideoButtonPressed();
    w->Seconds(0.5);
    EXPECT_EQ(Label("Bonus0"), "You Earned : 4500000000");
    EXPECT_EQ(Coins(), 2147483647);
}

TEST_F(AdsInTheFlow, WithBothBonusFlagsTheVideoAddsTwiceTheRandomDraw) {
    FlowOptions o;
    o.gui = {{"GiveRandomBonus", true}, {"GiveFixBonus", true}, {"FixBonus", 100}};
    LoadWithAds(o);
    const int start = Coins();
    gui()->LevelPassed();
    EXPECT_EQ(Coins(), start + 100);  // the fixed bonus replaced the random one in the store
    // The draw stays in Bonus although the store was paid the fixed 100, and the video goes by
    // Bonus. A draw of 30 would add 60, not 200.
    const int draw = gui()->Bonus;
    gui()->TripEarningVideoButtonPressed();
    w->Seconds(0.5);
    EXPECT_EQ(Coins(), start + 100 + 2 * draw);
}

TEST_F(AdsInTheFlow, NoVideoReadyFallsBackToTheOrdinaryButtons) {
    // Set before loading, so that the manager's own first requests fail too and no video is
    // waiting when the button is pressed.
    w->world.Get<AdsSdk>().FailEveryLoad(AdFormat::Rewarded, true);
    LoadWithAds();
    gui()->LevelPassed();
    const int coins = Coins();
    gui()->TripEarningVideoButtonPressed();
    EXPECT_EQ(Toasts(), Strings{"Sorry No Ads Are Available"});
    EXPECT_TRUE(Obj("/HUD/ClearedButtons")->activeSelf());
    EXPECT_FALSE(Obj("/HUD/BonusButtons")->activeSelf());
    gui()->SkipLevelVideoButtonPressed();  // silently
    // The count is still one, from the bonus button. The skip button finds no video either but
    // shows no toast.
    EXPECT_EQ(Toasts().size(), 1u);
    w->Seconds(1);
    // The wait gives a late video the chance to complete; neither a payment nor a completion event
    // may turn up.
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(w->CountEvent("REWARDED_VIDEO_COMPLETED"), 0);
}

TEST_F(AdsInTheFlow, WithoutAnAdvertisingManagerTheVideoButtonsFallBack) {
    // This scene is loaded without an advertising manager, so ads() must not be used in this test.
    // The ordinary buttons have to return within the button call itself, as no time runs
    // afterwards.
    Load();
    gui()->LevelPassed();
    gui()->TripEarningVideoButtonPressed();
    EXPECT_TRUE(Obj("/HUD/ClearedButtons")->activeSelf());
    EXPECT_FALSE(Obj("/HUD/BonusButtons")->activeSelf());
}

TEST_F(AdsInTheFlow, TheSkipLevelVideoLoadsTheNextLevelWithoutUnlockingIt) {
    KDR_Constants::CurrentlySelectedLevel() = 2;
    KDR_Constants::TotalLevelsInMode() = 10;
    w->store().SaveInt("LAST_UNLOCK_LEVEL0", 2);
    LoadWithAds();
    gui()->LevelFailed();
    w->Seconds(2.5);
    gui()->SkipLevelVideoButtonPressed();
    EXPECT_EQ(KDR_Constants::CurrentlySelectedLevel(), 2);  // not before the video has closed
    w->Seconds(0.5);
    EXPECT_EQ(KDR_Constants::CurrentlySelectedLevel(), 3);
    EXPECT_EQ(w->store().LoadInt("LAST_UNLOCK_LEVEL0", 1), 2);
    const Strings screens = Screens();
    EXPECT_NE(std::find(screens.begin(), screens.end(), "hidden LevelFailedFinal"), screens.end());
    EXPECT_NE(std::find(screens.begin(), screens.end(), "shown Loading"), screens.end());
}

// The skip is paid once. Once the next level loads, its loading screen turns every later reward
// away; a level without commands loads nothing, and only the cleared request keeps a later video
// from hiding its failed screen again.
TEST_F(AdsInTheFlow, TheSkipLevelVideoSkipsOneLevelAndALaterVideoSkipsNoMore) {
    for (bool commands : {true, false}) {
        SCOPED_TRACE(commands ? "with the level's commands" : "without commands");
        Renew();
        SetUp();
        KDR_Constants::CurrentlySelectedLevel() = 2;
        KDR_Constants::TotalLevelsInMode() = 10;
        FlowOptions o;
        o.levelCommands = commands;
        LoadWithAds(o);
        gui()->LevelFailed();
        w->Seconds(2.5);
        gui()->SkipLevelVideoButtonPressed();
        w->Seconds(0.5);
        const int skipped = commands ? 3 : 2;
        ASSERT_EQ(KDR_Constants::CurrentlySelectedLevel(), skipped);
        // Before the scene changes, a video asked for by another screen plays to its end.
        ASSERT_NE(gui(), nullptr);
        ASSERT_TRUE(ads()->IsRewardedAdReady());
        ads()->ShowRewarded();
        w->Seconds(0.5);
        EXPECT_EQ(w->CountEvent("REWARDED_VIDEO_COMPLETED"), 2);
        EXPECT_EQ(KDR_Constants::CurrentlySelectedLevel(), skipped);
        const Strings screens = Screens();
        EXPECT_EQ(std::count(screens.begin(), screens.end(), "hidden LevelFailedFinal"), 1);
    }
}

TEST_F(AdsInTheFlow, ASkippedVideoPaysNothingAndSaysSo) {
    LoadWithAds();
    gui()->LevelPassed();
    const int coins = Coins();
    // The event is raised directly, without playing a video. The toast is compared letter for
    // letter, so its wording must match the manager's exactly.
    KDR_EventManager::TriggerEvent("REWARDED_VIDEO_SKIPPED");
    EXPECT_EQ(Toasts(), Strings{"No Reward ! You have Nont Watched the Complete Video"});
    EXPECT_EQ(Coins(), coins);
}

TEST_F(AdsInTheFlow, AVideoClosedBeforeItsRewardPaysNothingAndTheRewardStaysAsked) {
    FlowOptions o;
    o.gui = {{"Bonus", 80}};
    LoadWithAds(o);
    gui()->LevelPassed();
    w->Seconds(2.5);
    const int coins = Coins();
    AdsSdk& sdk = w->world.Get<AdsSdk>();
    sdk.HoldShownAd(true);
    gui()->TripEarningVideoButtonPressed();
    w->Frames(3);
    sdk.CloseShownAd();
    w->Frames(3);
    EXPECT_EQ(Toasts(), Strings{"No Reward ! You have Nont Watched the Complete Video"});
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(w->CountEvent("REWARDED_VIDEO_COMPLETED"), 0);
    EXPECT_TRUE(Obj("/HUD/BonusButtons")->activeSelf());  // the offer stands
    // Watched to the end the second time, the video pays the triple bonus once.
    sdk.HoldShownAd(false);
    w->Seconds(0.2);
    gui()->TripEarningVideoButtonPressed();
    w->Seconds(0.5);
    EXPECT_EQ(Coins(), coins + 160);
    EXPECT_EQ(Label("Bonus0"), "You Earned : 240");
}

TEST_F(AdsInTheFlow, ASecondTapWhileTheVideoPlaysDoesNothing) {
    FlowOptions o;
    o.gui = {{"Bonus", 80}};
    LoadWithAds(o);
    gui()->LevelPassed();
    w->Seconds(2.5);
    const int coins = Coins();
    w->world.Get<AdsSdk>().SetWatchSeconds(1);
    gui()->TripEarningVideoButtonPressed();
    w->Frames(2);
    gui()->TripEarningVideoButtonPressed();
    gui()->SkipLevelVideoButtonPressed();
    EXPECT_TRUE(Toasts().empty());
    // The buttons stay as they are until the first tap's video pays.
    EXPECT_FALSE(Obj("/HUD/ClearedButtons")->activeSelf());
    EXPECT_TRUE(Obj("/HUD/BonusButtons")->activeSelf());
    w->Seconds(1.5);
    EXPECT_EQ(Coins(), coins + 160);
    EXPECT_TRUE(Obj("/HUD/ClearedButtons")->activeSelf());
}

TEST_F(AdsInTheFlow, ASkipLevelRewardAfterThePlayerWentHomeStartsNoSecondLoad) {
    KDR_Constants::CurrentlySelectedLevel() = 2;
    KDR_Constants::TotalLevelsInMode() = 10;
    FlowOptions o;
    o.commands = {{"MenuScenIndex", 5}};
    // Home's interstitial turn goes to the game's own promotion, which leaves the video playing
    // (a network interstitial would cover it and end it unpaid).
    LoadWithAds(o, {{"CrossAdAfterNetworkAds", 1}});
    w->world.Get<AdsSdk>().SetWatchSeconds(0.5);
    gui()->LevelFailed();
    w->Seconds(2.5);
    gui()->SkipLevelVideoButtonPressed();
    w->Seconds(0.1);
    commands()->HomeScreen();  // while the video plays
    EXPECT_EQ(KDR_Constants::ModeSceneIndex(), 5);
    w->Seconds(0.6);
    EXPECT_EQ(w->CountEvent("REWARDED_VIDEO_COMPLETED"), 1);
    // Home stands: no load into the next level after it.
    EXPECT_EQ(KDR_Constants::ModeSceneIndex(), 5);
    EXPECT_EQ(KDR_Constants::CurrentlySelectedLevel(), 2);
}

TEST_F(AdsInTheFlow, ALevelPassedReportsItsLevelUp) {
    KDR_Constants::CurrentlySelectedLevel() = 4;
    LoadWithAds();
    gui()->LevelPassed();
    bool levelUp = false;
    for (auto& l : w->Trace("analytics"))
        if (l.contains("name") && l["name"] == "level_up")
            levelUp = l["params"].dump() == R"({"level":4,"ModeNumber":0})";
    EXPECT_TRUE(levelUp);
}

}  // namespace sk::test
