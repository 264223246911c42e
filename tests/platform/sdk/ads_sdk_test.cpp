#include <gtest/gtest.h>

#include <thread>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/ads_sdk.h"
#include "test_world.h"

namespace sk {

namespace {

struct Heard {
    int ad;
    AdNotice notice;
    long long frame;
    bool onMain;
};

}  // namespace

// Thousands of notifications made on the SDK thread while frames run: every one reaches the
// game once, on the main thread, in the order the network made them, in the frame after.
TEST(AdsSdk, ThousandsOfNotificationsArriveOnTheMainThreadInOrderAndNoneIsLost) {
    TestWorld w;
    w.world.MakeCurrent();
    AdsSdk& sdk = w.world.Get<AdsSdk>();
    const auto main = std::this_thread::get_id();
    std::vector<Heard> heard;
    long long offMainMade = 0;
    int earned = 0;
    sdk.onDeliver = [&](const AdNotification& n) {
        if (n.madeOn != sdk.sdkThread()) ++offMainMade;
    };
    std::vector<std::shared_ptr<RewardedAd>> ads;
    // Expected: (due time, request order) of each load, and the load's ad.
    std::vector<std::tuple<double, int, int>> expected;
    int order = 0;
    const double dt = w.world.config().frameDuration;
    for (int batch = 0; batch < 40; ++batch) {
        const double delay = 0.01 + 0.013 * (batch % 7);  // loads overtake one another across batches
        sdk.SetLoadSeconds(delay);
        for (int i = 0; i < 100; ++i) {
            auto ad = RewardedAd::Create("unit/" + std::to_string(batch));
            const int id = ad->id();
            ad->OnAdLoaded = [&, id] {
                heard.push_back({id, AdNotice::Loaded, w.world.frame(), std::this_thread::get_id() == main});
            };
            ad->OnAdOpening = [&, id] {
                heard.push_back({id, AdNotice::Opening, w.world.frame(), std::this_thread::get_id() == main});
            };
            ad->OnAdClosed = [&, id] {
                heard.push_back({id, AdNotice::Closed, w.world.frame(), std::this_thread::get_id() == main});
            };
            ad->OnUserEarnedReward = [&](const Reward&) { ++earned; };
            ad->LoadAd(AdRequest{});
            expected.emplace_back(w.world.unscaledTime() + delay, order++, id);
            ads.push_back(std::move(ad));
        }
        w.Frames(1);
    }
    w.Seconds(1);
    // A few hundred shows on top: each opens and closes (a new show covers the last).
    sdk.SetWatchSeconds(0.02);
    int shows = 0;
    for (auto& ad : ads)
        if (ad->IsLoaded() && ad->id() % 13 == 0) {
            ad->Show();
            ++shows;
            w.Frames(1);
        }
    w.Seconds(1);

    EXPECT_EQ(offMainMade, 0);
    std::sort(expected.begin(), expected.end());
    std::vector<int> loadedOrder;
    for (const Heard& h : heard) {
        EXPECT_TRUE(h.onMain);
        if (h.notice == AdNotice::Loaded) loadedOrder.push_back(h.ad);
    }
    ASSERT_EQ(loadedOrder.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(loadedOrder[i], std::get<2>(expected[i])) << "at " << i;
    // Each load was heard in the first frame that began after the end of the frame it fell due in.
    for (const Heard& h : heard) {
        if (h.notice != AdNotice::Loaded) continue;
        auto it = std::find_if(expected.begin(), expected.end(), [&](const auto& e) { return std::get<2>(e) == h.ad; });
        const double due = std::get<0>(*it);
        EXPECT_GE(h.frame * dt + 1e-9, due) << h.ad;
        EXPECT_LT((h.frame - 2) * dt, due) << h.ad;
    }
    int opened = 0, closed = 0;
    for (const Heard& h : heard) {
        opened += h.notice == AdNotice::Opening;
        closed += h.notice == AdNotice::Closed;
    }
    EXPECT_EQ(opened, shows);
    EXPECT_EQ(closed, shows);
    // Every load, four notifications per show (opening, impression, paid, close) and a reward
    // for each show watched to its end rather than covered by the next.
    EXPECT_GT(earned, 0);
    EXPECT_LT(earned, shows);
    EXPECT_EQ(sdk.delivered(), static_cast<long long>(expected.size()) + 4 * shows + earned);
    EXPECT_GT(sdk.delivered(), 4000);
}

TEST(AdsSdk, TheSameRequestsGiveTheSameTraceWhateverTheThreadsDo) {
    auto run = [] {
        TestWorld w;
        w.world.MakeCurrent();
        AdsSdk& sdk = w.world.Get<AdsSdk>();
        sdk.FailNextLoad(AdFormat::Interstitial, "No fill");
        std::vector<std::shared_ptr<InterstitialAd>> ads;
        for (int i = 0; i < 50; ++i) {
            ads.push_back(InterstitialAd::Create("unit"));
            ads.back()->LoadAd(AdRequest{});
            w.Frames(i % 3);
        }
        w.Seconds(2);
        for (auto& a : ads)
            if (a->IsLoaded()) {
                a->Show();
                w.Frames(1);
            }
        w.Seconds(6);
        std::string text;
        for (const auto& l : w.Trace("ad")) text += l.dump() + "\n";
        return text;
    };
    const std::string first = run();
    EXPECT_NE(first.find("\"failed_to_load\""), std::string::npos);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(run(), first);
}

TEST(AdsSdk, AFailureMessageIsCarriedAsDataAndAReleasedAdHearsNothing) {
    TestWorld w;
    w.world.MakeCurrent();
    AdsSdk& sdk = w.world.Get<AdsSdk>();
    const std::string odd = "No fill\n\"quoted\" %s %n \x1b[31m; rm -rf / \xc3\xa9";
    sdk.FailNextLoad(AdFormat::Interstitial, odd);
    auto ad = InterstitialAd::Create("unit/i");
    std::string message;
    ad->OnAdFailedToLoad = [&](const AdError& e) { message = e.message; };
    ad->LoadAd(AdRequest{});
    auto gone = InterstitialAd::Create("unit/i");
    bool heard = false;
    gone->OnAdLoaded = [&] { heard = true; };
    gone->LoadAd(AdRequest{});
    gone->Destroy();
    w.Seconds(2);
    EXPECT_EQ(message, odd);
    EXPECT_FALSE(heard);
    EXPECT_FALSE(ad->IsLoaded());
    bool traced = false;
    for (const auto& l : w.Trace("ad"))
        if (l["sdk"] == "failed_to_load") traced = l["message"] == odd;
    EXPECT_TRUE(traced);
}

TEST(AdsSdk, ShowingWhatIsNotLoadedOpensNothing) {
    TestWorld w;
    w.world.MakeCurrent();
    AdsSdk& sdk = w.world.Get<AdsSdk>();
    sdk.FailEveryLoad(AdFormat::Rewarded, true);
    auto ad = RewardedAd::Create("unit/r");
    bool opened = false;
    ad->OnAdOpening = [&] { opened = true; };
    ad->LoadAd(AdRequest{});
    w.Seconds(2);
    ad->Show();
    w.Seconds(10);
    EXPECT_FALSE(opened);
    EXPECT_FALSE(sdk.fullScreenAdShowing());
    EXPECT_EQ(w.Trace("ad").back()["ready"], false);
}

TEST(AdsSdk, AShownAdRunsItsWatchUnlessClosedOrHeld) {
    TestWorld w;
    w.world.MakeCurrent();
    AdsSdk& sdk = w.world.Get<AdsSdk>();
    sdk.SetLoadSeconds(0.1);
    sdk.SetWatchSeconds(2);
    auto ad = RewardedAd::Create("unit/r");
    std::vector<std::string> got;
    ad->OnAdOpening = [&] { got.push_back("opening"); };
    ad->OnUserEarnedReward = [&](const Reward&) { got.push_back("reward"); };
    ad->OnAdClosed = [&] { got.push_back("closed"); };
    ad->LoadAd(AdRequest{});
    w.Seconds(0.5);
    ad->Show();
    EXPECT_TRUE(sdk.fullScreenAdShowing());
    w.Seconds(1.5);
    EXPECT_EQ(got, std::vector<std::string>{"opening"});
    w.Seconds(0.6);
    EXPECT_EQ(got, (std::vector<std::string>{"opening", "reward", "closed"}));
    EXPECT_FALSE(sdk.fullScreenAdShowing());

    // Held: it stays until closed, and closed early it earns nothing. The watch runs in real
    // time, so a paused game does not hold it.
    got.clear();
    ad->LoadAd(AdRequest{});
    w.Seconds(0.5);
    sdk.HoldShownAd(true);
    w.world.SetTimeScale(0);
    ad->Show();
    w.Seconds(30);
    EXPECT_EQ(got, std::vector<std::string>{"opening"});
    sdk.CloseShownAd();
    w.Frames(2);
    EXPECT_EQ(got, (std::vector<std::string>{"opening", "closed"}));
}

}  // namespace sk
