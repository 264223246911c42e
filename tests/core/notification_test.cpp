/*
 * Checks a message banner that writes its text into labels, shows a screen through the screen
 * manager and hides it again after a delay. The tests call the banner, advance the world's clock
 * and then look at the labels, the screen's state and the recorded screen trace. Checks just
 * before and just after a deadline pin down when the hide happens, including with overlapping
 * messages and stopped time. The last test builds its own scene, with the banner on the very
 * screen it hides.
 */
#include "core/kdr_notification.h"
#include "core_fixture.h"
#include "platform/screens/screen_manager.h"

#include <nlohmann/json.hpp>

namespace sk::test {
namespace {

// The banner sits beside the screen it shows, so it keeps running while the screen is hidden.
constexpr const char* kMenu = R"({"name": "Canvas", "children": [
  {"name": "Notification", "active": false, "components": [{"type": "Screen", "Category": "Menu", "Name": "Notification"}],
   "children": [
     {"name": "Small", "components": [{"type": "Text", "text": "-"}]},
     {"name": "Large", "components": [{"type": "Text", "text": "-"}]}]},
  {"name": "Banner", "components": [{"type": "KDR_Notification",
     "NotificationText": ["/Canvas/Notification/Small:Text", "/Canvas/Notification/Large:Text"]}]}]})";

class Notification : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        w.Build(kMenu);
        // The instance is looked up after the build because the banner comes from the scene
        // description. The pointers are borrowed from the world and are fetched anew for each
        // test.
        banner = KDR_Notification::instance().get();
        ASSERT_NE(banner, nullptr);
        small = w.Get<Text>("/Canvas/Notification/Small");
        large = w.Get<Text>("/Canvas/Notification/Large");
    }
    bool Shown() { return w.world.Get<ScreenManager>().IsShown("Menu", "Notification"); }
    // Times at which the screen was hidden.
    std::vector<double> Hides() const {
        std::vector<double> out;
        // The trace holds entries for showing as well as hiding, so entries with shown set are
        // dropped. A repeated hide of a screen already hidden is still listed, which the
        // overlapping timers test relies on.
        for (auto& l : w.Trace("screen"))
            if (l["name"] == "Notification" && !l["shown"].get<bool>()) out.push_back(l["t"].get<double>());
        return out;
    }

    KDR_Notification* banner = nullptr;
    Text* small = nullptr;
    Text* large = nullptr;
};

TEST_F(Notification, ShowsTheMessageInTheChosenSizeAndHidesAfterItsTime) {
    // The second argument is an index into NotificationText: 0 picks Small. Both labels receive
    // the text, but only the picked one is active.
    banner->ShowNotification("Mode is locked", 0, 3.0f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(small->text, "Mode is locked");
    EXPECT_EQ(large->text, "Mode is locked");
    EXPECT_TRUE(small->gameObject().activeSelf());
    EXPECT_FALSE(large->gameObject().activeSelf());
    EXPECT_TRUE(w.Logged("Method is calling"));

    w.Seconds(2.9);
    EXPECT_TRUE(Shown());
    w.Seconds(0.2);
    EXPECT_FALSE(Shown());
    ASSERT_EQ(Hides().size(), 1u);
    // The hide can land only on a frame, so the time may be off by one frame of 1/60 s, plus a
    // little for rounding.
    EXPECT_NEAR(Hides()[0], 3.0, 1.0 / 60 + 1e-6);
}

TEST_F(Notification, ASecondMessageReplacesTheTextButTheFirstTimerStillHides) {
    banner->ShowNotification("Level is locked", 0, 3.0f);
    w.Seconds(1.0);
    // Sent at t = 1 with 3 s to run, so its own hide is due at t = 4, while the first one stays
    // due at t = 3.
    banner->ShowNotification("Not enough coins", 1, 3.0f);
    EXPECT_EQ(small->text, "Not enough coins");
    EXPECT_FALSE(small->gameObject().activeSelf());
    EXPECT_TRUE(large->gameObject().activeSelf());

    w.Seconds(1.9);  // t = 2.9: still up, with the second message
    EXPECT_TRUE(Shown());
    EXPECT_EQ(large->text, "Not enough coins");
    w.Seconds(0.2);  // t = 3.1: the first message's time is up, and so is the screen
    EXPECT_FALSE(Shown());
    w.Seconds(1.0);  // the second timer hides again at t = 4, nothing is shown in between
    EXPECT_FALSE(Shown());
    const auto hides = Hides();
    ASSERT_EQ(hides.size(), 2u);
    EXPECT_NEAR(hides[0], 3.0, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(hides[1], 4.0, 1.0 / 60 + 1e-6);
}

TEST_F(Notification, TheHideWaitsInScaledTimeAndAMissingSizeShowsNoText) {
    w.world.SetTimeScale(0);
    // Index 5 lies past the two labels, so neither is activated, yet the screen itself is still
    // shown.
    banner->ShowNotification("Paused", 5, 0.5f);
    EXPECT_FALSE(small->gameObject().activeSelf());
    EXPECT_FALSE(large->gameObject().activeSelf());
    // Two seconds pass with time stopped, four times the 0.5 s delay, and the countdown does not
    // move.
    w.Seconds(2);
    EXPECT_TRUE(Shown());
    w.world.SetTimeScale(1);
    w.Seconds(0.6);
    EXPECT_FALSE(Shown());
}

// As menus author it: the banner on the screen it shows, hidden until the first message.
TEST(NotificationOnItsScreen, IsReachableWhileHiddenAndHidesItselfWithTheScreen) {
    TestWorld w;
    w.Build(R"({"name": "Canvas", "children": [
      {"name": "Notification", "active": false, "components": [{"type": "Screen", "Category": "Menu", "Name": "Notification"},
        {"type": "KDR_Notification", "NotificationText": ["/Canvas/Notification/Small:Text"]}],
       "children": [{"name": "Small", "components": [{"type": "Text"}]}]}]})");
    w.Frames(1);
    KDR_Notification* banner = KDR_Notification::instance().get();
    // The lookup must find the banner although its object is inactive and no message has been
    // shown yet.
    ASSERT_EQ(banner, w.Get<KDR_Notification>("/Canvas/Notification"));
    banner->ShowNotification("Buy more coins", 0, 2.5f);
    ScreenManager& screens = w.world.Get<ScreenManager>();
    EXPECT_TRUE(screens.IsShown("Menu", "Notification"));
    EXPECT_EQ(w.Get<Text>("/Canvas/Notification/Small")->text, "Buy more coins");
    // 2.4 s is just short of the 2.5 s delay, and the next 0.2 s carries the clock past it.
    w.Seconds(2.4);
    EXPECT_TRUE(screens.IsShown("Menu", "Notification"));
    w.Seconds(0.2);
    EXPECT_FALSE(screens.IsShown("Menu", "Notification"));
    EXPECT_FALSE(w.Logged("not started"));
}

}  // namespace
}  // namespace sk::test
