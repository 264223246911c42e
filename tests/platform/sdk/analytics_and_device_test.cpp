/*
 * Checks which thread SDK and device callbacks run on and in what order, how analytics events look
 * in the trace, and that Java classes can be reached only on the Android platform. A test makes
 * its world current first, because Java handles are built without being given one. It then queues
 * work and runs a single frame, which is the meeting point with the other threads: only after it
 * are the results of queued work read.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/app/application.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/sdk/android_device.h"
#include "test_world.h"

namespace sk {

TEST(AnalyticsSdk, TheCheckEndsOnTheWorkerAndItsContinuationRunsOnTheMainThreadNextFrame) {
    TestWorld w;
    w.world.MakeCurrent();
    AnalyticsSdk& sdk = w.world.Get<AnalyticsSdk>();
    const auto main = std::this_thread::get_id();
    std::vector<DependencyResult> results;
    // Combined with && on each call, so one continuation on the wrong thread leaves it false
    // whatever the later ones do.
    bool onMain = true;
    sdk.CheckAndFixDependenciesAsync([&](const DependencyResult& r) {
        results.push_back(r);
        onMain = onMain && std::this_thread::get_id() == main;
    });
    // Set between the two requests: the check already asked for must still succeed and only the
    // one after it fails. The quotes and line break in the text must come back unaltered.
    sdk.FailNextCheck("Play services \"missing\"\n");
    sdk.CheckAndFixDependenciesAsync([&](const DependencyResult& r) {
        results.push_back(r);
        onMain = onMain && std::this_thread::get_id() == main;
    });
    // Even if the worker has already finished both checks, nothing may be delivered until a frame
    // runs.
    EXPECT_TRUE(results.empty());
    w.Frames(1);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(onMain);
    EXPECT_FALSE(results[0].faulted);
    EXPECT_TRUE(results[1].faulted);
    EXPECT_EQ(results[1].exception, "Play services \"missing\"\n");
}

TEST(AnalyticsSdk, EventsKeepTheirParameterOrderAndTypes) {
    TestWorld w;
    w.world.MakeCurrent();
    AnalyticsSdk& sdk = w.world.Get<AnalyticsSdk>();
    sdk.LogEvent("cross_promotion_clicked_qorvin",
                 {{"Cross_Promo|_Type", std::string("Other")}, {"GameID", std::string("com.a")}});
    sdk.LogEvent(AnalyticsSdk::EventLevelStart, {{"level", int64_t{7}}, {"ModeNumber", int64_t{2}}});
    auto lines = w.Trace("analytics");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["params"].dump(), R"({"Cross_Promo|_Type":"Other","GameID":"com.a"})");
    // This line is the one that proves the order: keys sorted by character code would put
    // "ModeNumber" before "level", while the keys of the event above are in sorted order already.
    // The numbers must also stay unquoted.
    EXPECT_EQ(lines[1]["params"].dump(), R"({"level":7,"ModeNumber":2})");
}

TEST(AndroidDevice, RunnablesRunOnTheUiThreadInOrder) {
    TestWorld w;
    w.world.MakeCurrent();
    w.world.Get<Application>().SetPlatform(RuntimePlatform::Android);
    AndroidDevice& device = w.world.Get<AndroidDevice>();
    std::atomic<int> onUi{0};
    std::vector<int> order;  // written by the UI thread only, read after the sync
    JavaRef activity = AndroidJavaClass(AndroidDevice::kPlayerActivityClass).GetStaticObject("currentActivity");
    for (int i = 0; i < 500; ++i)
        AndroidJavaObject(activity).Call("runOnUiThread", {MakeRunnable([&, i] {
                                             if (std::this_thread::get_id() == device.uiThread()) ++onUi;
                                             order.push_back(i);
                                         })});
    w.Frames(1);
    EXPECT_EQ(onUi.load(), 500);
    ASSERT_EQ(order.size(), 500u);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
}

TEST(AndroidDevice, ThereIsNoBridgeOnTheDesktop) {
    TestWorld w;
    w.world.MakeCurrent();
    // The platform is left as the world starts with it, unlike in the test above, and naming the
    // class is already enough to throw.
    EXPECT_THROW(AndroidJavaClass("android.widget.Toast"), AndroidJavaException);
}

}  // namespace sk
