/*
 * Checks AndroidCalls, the static calls for toasts, sharing, package listing and store links,
 * against a simulated device. Each test owns a TestWorld, chooses a platform and device state,
 * makes the call, then reads back what the world recorded: "android" trace lines for work the
 * device did, log lines for the desktop fallback. The platform has to be set before the call,
 * since the same call takes a different path on each one. Device descriptions and exceptions
 * raised on the Java side are covered as well.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/app/application.h"
#include "platform/sdk/android_device.h"
#include "services/android_calls.h"
#include "test_world.h"

namespace sk::test {

class AndroidCallsTest : public ::testing::Test {
protected:
    TestWorld w;
    AndroidDevice& device() { return w.world.Get<AndroidDevice>(); }
    // Tests that skip this run on the world's default platform, where toasts and shares are only
    // logged.
    void OnAndroid() { w.world.Get<Application>().SetPlatform(RuntimePlatform::Android); }
};

TEST_F(AndroidCallsTest, ToastIsShownByTheUiThreadAndTracedOnTheMainThread) {
    OnAndroid();
    w.world.MakeCurrent();
    AndroidCalls::ShowToast("Sorry No Ads Are Available");
    AndroidCalls::ShowToast("second");
    EXPECT_TRUE(w.Trace("android").empty());  // handed over, not yet heard back
    // One frame is enough for both toasts to come back, and they keep the order of the calls.
    w.Frames(1);
    auto lines = w.Trace("android");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["op"], "toast");
    EXPECT_EQ(lines[0]["text"], "Sorry No Ads Are Available");
    EXPECT_EQ(lines[0]["duration"], 0);
    EXPECT_EQ(lines[0]["ui_thread"], true);
    EXPECT_EQ(lines[1]["text"], "second");
}

TEST_F(AndroidCallsTest, NoActivityShowsNoToastAndLogsNothing) {
    OnAndroid();
    device().SetHasActivity(false);
    // Counted after the activity is removed, so only lines written by the toast call or the two
    // frames could change it.
    size_t logs = w.world.logLines().size();
    AndroidCalls::ShowToast("hello");
    w.Frames(2);
    EXPECT_TRUE(w.Trace("android").empty());
    EXPECT_EQ(w.world.logLines().size(), logs);
}

TEST_F(AndroidCallsTest, DesktopLogsTheToastAndTheShareInstead) {
    AndroidCalls::ShowToast("hello");
    AndroidCalls::ShareGameLink();
    w.Frames(1);
    EXPECT_TRUE(w.Trace("android").empty());
    EXPECT_TRUE(w.Logged("Toast: hello"));
    EXPECT_TRUE(w.Logged("Share: here is fantastic game"));
    // The list starts non-empty to prove that a refused scan returns false without clearing or
    // adding to it.
    std::vector<std::string> names{"kept"};
    EXPECT_FALSE(AndroidCalls::ListInstalledPackages(names));
    EXPECT_EQ(names, std::vector<std::string>{"kept"});
}

TEST_F(AndroidCallsTest, ShareOpensTheChooserWithTheGameLink) {
    OnAndroid();
    w.world.Get<Application>().SetIdentifier("com.skirmish.game");
    AndroidCalls::ShareGameLink();
    // No frame is run first: unlike a toast, a share is traced by the time the call returns.
    auto lines = w.Trace("android");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["op"], "share");
    EXPECT_EQ(lines[0]["action"], "android.intent.action.SEND");
    EXPECT_EQ(lines[0]["type"], "text/plain");
    EXPECT_EQ(lines[0]["subject"], "Check out this game!");
    EXPECT_EQ(lines[0]["text"],
              "here is fantastic game please play it i love it \n\nmarket://details?id=com.skirmish.game");
    EXPECT_EQ(lines[0]["title"], "Share game link");
}

TEST_F(AndroidCallsTest, InstalledApplicationsInAndroidsOrderAppendedOnEachScan) {
    OnAndroid();
    std::vector<std::string> packages;
    // Names run downwards, from app149 at i = 0 to app0 at i = 149, so a scan that sorted its
    // result would fail the comparison below.
    for (int i = 0; i < 150; ++i) packages.push_back("com.example.app" + std::to_string(149 - i));
    device().SetInstalled(packages);
    std::vector<std::string> names;
    size_t logs = w.world.logLines().size();
    ASSERT_TRUE(AndroidCalls::ListInstalledPackages(names));
    EXPECT_EQ(names, packages);
    // The scan writes one log line per package, hence exactly 150 more.
    EXPECT_EQ(w.world.logLines().size(), logs + 150);
    ASSERT_TRUE(AndroidCalls::ListInstalledPackages(names));
    EXPECT_EQ(names.size(), 300u);
    // The second scan appends to the same vector: 150 + 150 = 300 names, with the first package
    // again at index 150. A caller wanting a fresh list must clear it first.
    EXPECT_EQ(names[150], packages[0]);
}

TEST_F(AndroidCallsTest, StoreLinksEncodeThePackageName) {
    struct Case {
        const char* package;
        const char* link;
    };
    // Letters, digits, dots, underscores and hyphens pass through; other bytes become %XX. "&"
    // turns into %26 and "=" into %3D, so a package name cannot add a query parameter of its own.
    // Encoding works on UTF-8 bytes, so "é" gives two escapes, %C3%A9.
    for (const Case& c : {Case{"com.studio.game_2", "market://details?id=com.studio.game_2"},
                          Case{"a&id=evil", "market://details?id=a%26id%3Devil"},
                          Case{"x y/../;rm -rf", "market://details?id=x%20y%2F..%2F%3Brm%20-rf"},
                          Case{"é\n", "market://details?id=%C3%A9%0A"}})
        EXPECT_EQ(AndroidCalls::StorePageLink(c.package), c.link) << c.package;
    EXPECT_EQ(AndroidCalls::DeveloperPageLink(), "market://dev?id=Skirmish%20Studio");
}

TEST_F(AndroidCallsTest, DeviceDescriptionErrorsNameTheFileAndKey) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text breaks one rule, and the expected error is only a fragment of the message, so the
    // wording around it may change freely.
    for (const Case& c :
         {Case{"[1]", "must be an object"},
          Case{"{\"installedApplications\": \"com.a\"}", "\"installedApplications\" must be a list"},
          Case{"{\"installedApplications\": [\"com.a\", 7]}", "\"installedApplications\"[1]"},
          Case{"{\"instaledApplications\": []}", "unknown key \"instaledApplications\""},
          Case{"{\"currentActivity\": 1}", "\"currentActivity\" must be true or false"}, Case{"{", "not valid JSON"}}) {
        try {
            device().LoadDescriptionText(c.text, "phone.json");
            // Reached only if the load did not throw; without it, an accepted bad description
            // would pass unnoticed.
            ADD_FAILURE() << c.text;
        } catch (const DeviceError& e) {
            // The message starts its location with the name passed in and a line number, which is
            // 1 because every text here is a single line.
            EXPECT_NE(std::string(e.what()).find("phone.json:1: "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    // The same device then takes a valid description, so the failed loads before it do not block a
    // later one.
    device().LoadDescriptionText("{\"installedApplications\": [\"com.a\", \"com.b\"], \"currentActivity\": true}",
                                 "phone.json");
    EXPECT_EQ(device().installed(), (std::vector<std::string>{"com.a", "com.b"}));
}

TEST_F(AndroidCallsTest, AnExceptionOnTheAndroidSideEndsTheCallAndIsLogged) {
    OnAndroid();
    EXPECT_THROW(AndroidJavaClass("android.nope.Missing"), AndroidJavaException);
    AndroidJavaClass intent("android.content.Intent");
    EXPECT_THROW(intent.GetStaticString("EXTRA_NOPE"), AndroidJavaException);
    // Control characters become visible escapes, a newline as \n and byte 1B as \x1B, which keeps
    // a logged message on one line.
    EXPECT_EQ(AndroidCalls::LogSafe("a\nb\x1b"), "a\\nb\\x1B");
}

}  // namespace sk::test
