// Quitting with work still queued on the SDKs' and the device's threads: every thread ends before
// what its jobs read is destroyed. Run under ThreadSanitizer as well as plainly; a fault shows as a
// crash or a race report at one of the many exits.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/sdk/android_device.h"
#include "platform/sdk/background_thread.h"
#include "test_world.h"

namespace sk {

namespace {

// As the game shows a toast: the runnable holds its own activity, class handle and text.
void PostToast(const std::string& text) {
    JavaRef activity = AndroidJavaClass(AndroidDevice::kPlayerActivityClass).GetStaticObject("currentActivity");
    AndroidJavaClass toastClass("android.widget.Toast");
    AndroidJavaObject(activity).Call(
        "runOnUiThread", {MakeRunnable([activity, toastClass, text] {
            JavaRef toast = toastClass.CallStaticObject("makeText", {activity, text, int32_t{0}});
            AndroidJavaObject(toast).Call("show");
        })});
}

// A share sheet opened from the UI thread's side: the chooser is built there, started here.
void PostShare() {
    JavaRef activity = AndroidJavaClass(AndroidDevice::kPlayerActivityClass).GetStaticObject("currentActivity");
    AndroidJavaClass intentClass("android.content.Intent");
    AndroidJavaObject intent("android.content.Intent", {});
    intent.Call("setAction", {intentClass.GetStaticString("ACTION_SEND")});
    JavaRef target = intent.get();
    AndroidJavaObject(activity).Call("runOnUiThread", {MakeRunnable([intentClass, target] {
                                         intentClass.CallStaticObject("createChooser", {target, std::string("Share")});
                                     })});
    AndroidJavaObject(activity).Call("startActivity",
                                     {intentClass.CallStaticObject("createChooser", {target, std::string("Share")})});
}

}  // namespace

TEST(SdkShutdown, QuittingWithToastsIntentsAndLoadsInFlightEndsEveryThreadFirst) {
    // Hundreds of exits, each at another point: before any frame, one frame in, and mid-run with
    // the ads' loads and watches still due.
    for (int run = 0; run < 500; ++run) {
        TestWorld w;
        w.world.MakeCurrent();
        w.world.Get<Application>().SetPlatform(RuntimePlatform::Android);
        AndroidDevice& device = w.world.Get<AndroidDevice>();
        AdsSdk& ads = w.world.Get<AdsSdk>();
        AnalyticsSdk& analytics = w.world.Get<AnalyticsSdk>();
        ads.SetLoadSeconds(0.01 * (run % 7));
        std::vector<std::shared_ptr<AdObject>> held;
        for (int i = 0; i < 4; ++i) {
            auto rewarded = RewardedAd::Create(AdsSdk::kTestRewardedUnit);
            auto interstitial = InterstitialAd::Create(AdsSdk::kTestInterstitialUnit);
            rewarded->LoadAd({});
            interstitial->LoadAd({});
            held.push_back(rewarded);
            held.push_back(interstitial);
        }
        analytics.CheckAndFixDependenciesAsync([](const DependencyResult&) {});
        for (int i = 0; i < 8; ++i) PostToast("toast " + std::to_string(i));
        PostShare();
        if (run % 3 >= 1) w.Frames(1 + run % 5);
        if (run % 3 == 2) {
            for (auto& ad : held)
                if (auto* r = dynamic_cast<RewardedAd*>(ad.get()); r && r->IsLoaded()) r->Show();
            for (int i = 0; i < 8; ++i) PostToast("late " + std::to_string(i));
            analytics.CheckAndFixDependenciesAsync([](const DependencyResult&) {});
        }
        // Half the runs let go of the ads first, as a behaviour's OnDestroy would at the quit.
        if (run % 2) held.clear();
        ASSERT_EQ(device.hasActivity(), true);
    }
}

TEST(BackgroundThread, StopFinishesTheRunningJobAndDropsTheRest) {
    BackgroundThread thread;
    std::atomic<bool> started{false}, release{false};
    std::atomic<int> ran{0};
    thread.Post([&] {
        started = true;
        while (!release) std::this_thread::yield();
        ++ran;
    });
    for (int i = 0; i < 100; ++i) thread.Post([&] { ++ran; });
    while (!started) std::this_thread::yield();
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        release = true;
    });
    thread.Stop();
    releaser.join();
    EXPECT_TRUE(thread.stopped());
    EXPECT_EQ(ran.load(), 1);  // the job under way ended; none of the queued ones started
    thread.Post([&] { ++ran; });
    thread.WaitIdle();  // returns: nothing is left to wait for
    thread.Stop();
    EXPECT_EQ(ran.load(), 1);
}

}  // namespace sk
