/*
 * Drives the advertisement manager against a simulated ads SDK that can be told to fail loads or
 * hold a shown ad open. The tests configure the manager, call its show and hide methods, run
 * frames so that ads open, close and reload, then read its state, the banners, the raised events
 * and the log. Interstitial turns are shared between the network and the cross promotion, which
 * also takes over when no network ad is loaded. The manager asks for its first ads while BuildAds
 * runs, so failures meant for those loads have to be set up before it.
 */
#include "core/kdr_event_manager.h"
#include "services_fixture.h"

namespace sk::test {

namespace {

// Where each of eight turns went, with an interstitial loaded for every network turn.
std::vector<std::string> Turns(ServicesTest& t, TestWorld& w, KDR_Advertisement* ads) {
    // Shows eight interstitials, then reads from the "ad" trace where each one was sent, in order.
    std::vector<std::string> to;
    for (int i = 0; i < 8; ++i) {
        ads->ShowinterstitalAds();
        w.Frames(12);  // the shown ad opens, a new one is asked for and loads; the old one closes
    }
    // The trace holds other entries too, so the key is tested before it is read.
    for (auto& l : w.Trace("ad"))
        if (l.contains("call") && l["call"] == "ShowinterstitalAds") to.push_back(l["to"]);
    return to;
}

}  // namespace

// Each parameter is a share and the expected turns as a string, N for the network and C for the
// cross promotion.
class InterstitialTurns : public ServicesTest, public ::testing::WithParamInterface<std::pair<int, std::string>> {};

TEST_P(InterstitialTurns, FollowTheCrossPromotionShare) {
    auto [share, expected] = GetParam();
    KDR_Advertisement* ads = BuildAds({{"CrossAdAfterNetworkAds", share}});
    ASSERT_TRUE(ads);
    std::string got;
    for (auto& to : Turns(*this, w, ads)) got += to == "network" ? 'N' : 'C';
    EXPECT_EQ(got, expected);
    // The counter goes up on every turn, whichever side it went to.
    EXPECT_EQ(ads->AdCount, 8);
}

// A share of n gives every nth turn to the cross promotion: 4 picks turns 4 and 8, 3 picks turns 3
// and 6, and 1 picks them all. Zero gives it none, and -1 acts like 1.
INSTANTIATE_TEST_SUITE_P(Shares, InterstitialTurns,
                         ::testing::Values(std::pair{4, std::string("NNNCNNNC")}, std::pair{1, std::string("CCCCCCCC")},
                                           std::pair{0, std::string("NNNNNNNN")},
                                           std::pair{-1, std::string("CCCCCCCC")},
                                           std::pair{3, std::string("NNCNNCNN")}));

TEST_F(ServicesTest, CrossPromotionTurnKeepsTheLoadingBannerAwayUntilANetworkTurn) {
    KDR_Advertisement* ads = BuildAds({{"CrossAdAfterNetworkAds", 1}});
    ads->ShowLoadingBannerAd();  // the flag starts true
    EXPECT_TRUE(ads->LoadingBannerView->visible());
    // Hidden first, so that a banner found invisible after the next show call means that call was
    // refused.
    ads->HideLoadingBannerAd();
    ads->ShowinterstitalAds();
    EXPECT_EQ(ScreenShows("InterstialAd"), 1);
    EXPECT_FALSE(ads->ShowLoadingbanner);
    ads->ShowLoadingBannerAd();  // a following pause
    EXPECT_FALSE(ads->LoadingBannerView->visible());
    // The share is changed on the running manager and counts from the next turn on.
    ads->CrossAdAfterNetworkAds = 0;
    ads->ShowinterstitalAds();  // the network's again
    EXPECT_TRUE(ads->ShowLoadingbanner);
    ads->ShowLoadingBannerAd();
    EXPECT_TRUE(ads->LoadingBannerView->visible());
}

TEST_F(ServicesTest, NoInterstitialLoadedSendsEveryTurnToTheCrossPromotion) {
    w.world.Get<AdsSdk>().FailEveryLoad(AdFormat::Interstitial, true);
    KDR_Advertisement* ads = BuildAds({{"CrossAdAfterNetworkAds", 0}});
    // With a share of 0 both turns belong to the network, so the cross promotion shows here only
    // because nothing is loaded.
    ads->ShowinterstitalAds();
    ads->ShowinterstitalAds();
    EXPECT_EQ(ScreenShows("InterstialAd"), 2);
    EXPECT_FALSE(ads->ShowLoadingbanner);
    // The SDK's message follows the fixed text with no separator.
    EXPECT_TRUE(w.Logged("Interstitial_Ad_Failed_To_LoadNo fill"));
}

TEST_F(ServicesTest, RewardedCloseRaisesCompletedOnceAndAsksForANewAd) {
    KDR_Advertisement* ads = BuildAds();
    ASSERT_TRUE(ads->IsRewardedAdReady());
    // Kept for comparison: a shown ad is not loaded again but replaced by a new object.
    auto first = ads->rewardedAd;
    ads->ShowRewarded();
    EXPECT_FALSE(ads->IsRewardedAdReady());  // on screen, no longer loaded
    EXPECT_TRUE(ads->IsRewardedAdOpen());
    // Long enough for the video to open, pay its reward and close, and for the next one to load.
    w.Frames(20);
    EXPECT_FALSE(ads->IsRewardedAdOpen());
    EXPECT_EQ(w.CountEvent("REWARDED_VIDEO_SKIPPED"), 0);
    EXPECT_EQ(w.CountEvent("REWARDED_VIDEO_COMPLETED"), 1);
    EXPECT_TRUE(w.Logged("Rewarded_Ad_User_Earned_Reward"));
    EXPECT_TRUE(w.Logged("REWARDED_PLAYED_SUCCESSFULLY"));
    EXPECT_NE(ads->rewardedAd, first);
    EXPECT_TRUE(ads->IsRewardedAdReady());
}

TEST_F(ServicesTest, ARewardedVideoClosedBeforeItsRewardIsASkipThatPaysNothing) {
    KDR_Advertisement* ads = BuildAds();
    auto first = ads->rewardedAd;
    w.world.Get<AdsSdk>().HoldShownAd(true);
    ads->ShowRewarded();
    EXPECT_TRUE(ads->IsRewardedAdOpen());
    // Longer than the 20 frames in which an unheld video closes by itself, so it is the hold that
    // keeps this one open.
    w.Frames(30);
    EXPECT_TRUE(ads->IsRewardedAdOpen());
    w.world.Get<AdsSdk>().CloseShownAd();
    w.Frames(2);
    // No earned-reward notice came from the network: a skip, never a completion.
    EXPECT_FALSE(w.Logged("Rewarded_Ad_User_Earned_Reward"));
    EXPECT_EQ(w.CountEvent("REWARDED_VIDEO_COMPLETED"), 0);
    EXPECT_EQ(w.CountEvent("REWARDED_VIDEO_SKIPPED"), 1);
    EXPECT_FALSE(w.Logged("REWARDED_PLAYED_SUCCESSFULLY"));
    EXPECT_FALSE(ads->IsRewardedAdOpen());
    EXPECT_NE(ads->rewardedAd, first);  // a new video is asked for all the same
    // Watched to its end, the next one completes.
    w.world.Get<AdsSdk>().HoldShownAd(false);
    // Gives the replacement video time to load; showing it too early would do nothing.
    w.Frames(10);
    ads->ShowRewarded();
    w.Frames(20);
    EXPECT_EQ(w.CountEvent("REWARDED_VIDEO_COMPLETED"), 1);
    // The counts run over the whole test: the second viewing adds a completion and leaves the
    // single skip from before.
    EXPECT_EQ(w.CountEvent("REWARDED_VIDEO_SKIPPED"), 1);
}

TEST_F(ServicesTest, NotReadyWhenNothingIsLoaded) {
    w.world.Get<AdsSdk>().FailNextLoad(AdFormat::Rewarded, "timeout");
    KDR_Advertisement* ads = BuildAds();
    EXPECT_FALSE(ads->IsRewardedAdReady());
    ads->ShowRewarded();  // does nothing, raises nothing
    w.Frames(30);
    EXPECT_EQ(w.CountEvent("REWARDED_VIDEO_COMPLETED"), 0);
    EXPECT_TRUE(w.Logged("Rewarded_Ad_Failed_To_Load"));
}

TEST_F(ServicesTest, AFailedLoadIsAskedAgainAfterABackOff) {
    // The first failure is used up by the load made during BuildAds, the second by the first
    // retry.
    w.world.Get<AdsSdk>().FailNextLoad(AdFormat::Interstitial, "network error");
    w.world.Get<AdsSdk>().FailNextLoad(AdFormat::Interstitial, "network error");
    KDR_Advertisement* ads = BuildAds({{"RetryFirstSeconds", 1.0}, {"RetryMaxSeconds", 8.0}});
    EXPECT_FALSE(ads->interstitialAd->IsLoaded());
    w.Seconds(1.1);  // first retry fails again; the next waits twice as long
    EXPECT_FALSE(ads->interstitialAd->IsLoaded());
    // The first retry came at about 1 s and failed, so the next is due 2 s later, near 3 s. This
    // check falls at 2.6 s and the following one at 3.6 s.
    w.Seconds(1.5);
    EXPECT_FALSE(ads->interstitialAd->IsLoaded());
    w.Seconds(1.0);
    EXPECT_TRUE(ads->interstitialAd->IsLoaded());
    EXPECT_EQ(AdLines("call", "RequestInterstitial").size(), 2u);
}

TEST_F(ServicesTest, InterstitialOpeningAsksForTheNextOne) {
    KDR_Advertisement* ads = BuildAds({{"CrossAdAfterNetworkAds", 0}});
    auto shown = ads->interstitialAd;
    ads->ShowinterstitalAds();
    w.Frames(2);
    EXPECT_TRUE(w.Logged("Interstitial_Ad_Opened"));
    // The replacement is asked for as soon as the ad opens, and the old object is released. The
    // handle kept here can still be asked about it.
    EXPECT_NE(ads->interstitialAd, shown);
    EXPECT_TRUE(shown->released());
}

TEST_F(ServicesTest, BannerPlaceholdersFollowTheBanners) {
    KDR_Advertisement* ads =
        BuildAds({{"bannerAdTypeForLoading", "MediumRectangle"}, {"LoadingBannerAdPosition", "BottomRight"}});
    auto* placements = ads->kDR_BannerAdsPlacements.get();
    ASSERT_TRUE(placements);
    ads->ShowMenuAndGamePlayBannerAd();
    // A single top banner uses the left placeholder only.
    EXPECT_TRUE(placements->TopLeftBanner->activeSelf());
    EXPECT_FALSE(placements->TopRightBanner->activeSelf());
    EXPECT_TRUE(ads->MenuAndGamePlay_1_BannerView->visible());
    // Switched on by hand, since the single banner left it off; otherwise the check after hiding
    // would pass without proving anything.
    placements->TopRightBanner->SetActive(true);
    ads->HideMenuAndGamePlayBannerAd();  // both top placeholders, double banner or not
    EXPECT_FALSE(placements->TopLeftBanner->activeSelf());
    EXPECT_FALSE(placements->TopRightBanner->activeSelf());
    ads->ShowLoadingBannerAd();
    // The banner size and the position together choose the placeholder: a medium rectangle at the
    // bottom right here.
    EXPECT_EQ(ads->Loading_dummyBG.get(), placements->MediumRectBottomRight.get());
    EXPECT_TRUE(placements->MediumRectBottomRight->activeSelf());
}

TEST_F(ServicesTest, MediumRectangleAtTheTopHasNoPlaceholder) {
    KDR_Advertisement* ads = BuildAds();
    ads->ShowLoadingBannerAd();
    // No placeholder matches, so the pointer stays empty, and the banner is shown all the same.
    EXPECT_FALSE(ads->Loading_dummyBG);
    EXPECT_TRUE(ads->LoadingBannerView->visible());
}

TEST_F(ServicesTest, SecondManagerRemovesItselfAndTheFirstKeepsItsState) {
    KDR_Advertisement* first = BuildAds({{"CrossAdAfterNetworkAds", 1}});
    // Moves the counter to 1 and turns the banner flag off, so both differ from a new manager's
    // values and a reset by the second one would show.
    first->ShowinterstitalAds();
    ASSERT_EQ(first->AdCount, 1);
    w.Build(json{{"objects", {AdManager()}}}.dump());
    // The second manager has removed itself by the end of these frames.
    w.Frames(2);
    EXPECT_EQ(KDR_Advertisement::instance().get(), first);
    EXPECT_EQ(first->AdCount, 1);
    EXPECT_FALSE(first->ShowLoadingbanner);
    EXPECT_EQ(w.world.FindObjectsOfType<KDR_Advertisement>().size(), 1u);
}

}  // namespace sk::test

namespace sk::test {

TEST_F(ServicesTest, AnAuthoredSizeOrPositionOutsideItsValuesIsAContentError) {
    for (const char* field : {"bannerAdTypeForLoading", "LoadingBannerAdPosition", "bannerAdTypeForMenuAndGP"}) {
        // Emptied for each field, so if no error is thrown both searches below fail instead of
        // matching the text of the field before.
        std::string message;
        try {
            w.Build(json{{"objects", {AdManager({{field, 9}})}}}.dump());
        } catch (const ContentError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(field), std::string::npos) << field << ": " << message;
        EXPECT_NE(message.find("out of range"), std::string::npos) << message;
    }
}

}  // namespace sk::test

namespace sk::test {

TEST_F(ServicesTest, AnSdkErrorMessageIsLoggedAsDataOnOneLine) {
    // The message carries a line break followed by the text of a success line, and then an escape
    // character. In the literal, \x1b ends at the bracket, which is not a hex digit.
    w.world.Get<AdsSdk>().FailNextLoad(AdFormat::Interstitial, "timeout\nInterstitial_Ad_Loaded\x1b[2J");
    BuildAds();
    // The line break is written as a backslash and an n, and the escape character as \x1B, so the
    // whole message stays on the line of the failure.
    EXPECT_TRUE(w.Logged("Interstitial_Ad_Failed_To_Loadtimeout\\nInterstitial_Ad_Loaded\\x1B[2J"));
    // Goes through the whole log, so a raw line break in any other entry would be found as well.
    for (const auto& l : w.world.logLines()) {
        EXPECT_EQ(l.text.find('\n'), std::string::npos) << l.text;
        EXPECT_NE(l.text, "Interstitial_Ad_Loaded");  // no forged line
    }
}

}  // namespace sk::test
