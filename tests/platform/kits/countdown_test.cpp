/*
 * Runs a two-second countdown at 60 frames a second and checks when it ends, what holds it, and
 * what its label shows. The fixture wires the end binding to a KitProbe, which records each call
 * with its frame, so the tests can tell both how often and when the end was reached.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "kit_probe.h"
#include "platform/kits/feedback/countdown.h"
#include "platform/ui/text.h"
#include "test_world.h"

namespace sk::test {
namespace {

class CountdownTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterKitProbe(w.world.registry());
        w.Build(R"({"objects": [
          {"name": "Probe", "components": [{"type": "KitProbe"}]},
          {"name": "Label", "components": [{"type": "Text"}]},
          {"name": "Timer", "components": [{"type": "Countdown", "CountdownFrom": 2, "CountdownTo": 0,
            "TargetText": "/Label:Text", "onCountdownEnd": [{"target": "/Probe", "op": "KitProbe.Hit"}]}]}
        ]})");
        timer = w.Get<Countdown>("/Timer");
        probe = w.Get<KitProbe>("/Probe");
        label = w.Get<Text>("/Label");
    }
    TestWorld w;
    Countdown* timer = nullptr;
    KitProbe* probe = nullptr;
    Text* label = nullptr;
};

TEST_F(CountdownTest, TheEndBindingRunsOnceOnTheFrameTheCountArrives) {
    EXPECT_FALSE(timer->isRunning()) << "waits to be started";
    w.Frames(30);
    EXPECT_EQ(timer->currentTime(), 2);

    timer->StartCountdown();
    long long started = w.world.frame();
    // 2 s at 60 frames a second is 120 frames: after 119 the end must not have come, and one more
    // brings it.
    w.Frames(119);
    EXPECT_EQ(probe->Count("Hit"), 0);
    EXPECT_TRUE(timer->isRunning());
    w.Frames(1);
    ASSERT_EQ(probe->Count("Hit"), 1);
    EXPECT_EQ(probe->calls[0].frame, started + 120) << "two seconds at 60 frames a second";
    EXPECT_FALSE(timer->isRunning());
    EXPECT_EQ(timer->currentTime(), 0);
    // Another full length passes to show that a finished countdown neither fires again nor
    // restarts.
    w.Frames(120);
    EXPECT_EQ(probe->Count("Hit"), 1);
}

TEST_F(CountdownTest, APausedGameOrADisabledCountdownHoldsTheCount) {
    timer->StartCountdown();
    w.Frames(60);
    float held = timer->currentTime();
    // 60 of 120 frames are used up, so one second is left. Neither hold below may take anything
    // from it, which is why the last 60 frames are enough to reach the end.
    EXPECT_NEAR(held, 1, 1e-4);
    w.world.SetTimeScale(0);
    w.Frames(300);
    EXPECT_EQ(timer->currentTime(), held);
    w.world.SetTimeScale(1);
    timer->set_enabled(false);
    w.Frames(300);
    EXPECT_EQ(timer->currentTime(), held);
    EXPECT_EQ(probe->Count("Hit"), 0);
    timer->set_enabled(true);
    w.Frames(60);
    EXPECT_EQ(probe->Count("Hit"), 1);
}

TEST_F(CountdownTest, StopPreventsTheEndAndResetGoesBackToTheStart) {
    timer->StartCountdown();
    w.Frames(90);
    timer->StopCountdown();
    w.Frames(200);
    EXPECT_EQ(probe->Count("Hit"), 0);
    // 90 frames are 1.5 s, leaving 0.5; the 200 frames after the stop would have been more than
    // enough to finish.
    EXPECT_NEAR(timer->currentTime(), 0.5f, 1e-4);
    timer->ResetCountdown();
    EXPECT_EQ(timer->currentTime(), 2);
    EXPECT_FALSE(timer->isRunning());
    // The label follows the reset at once, without a frame in between.
    EXPECT_EQ(label->text, "0:02");
}

TEST_F(CountdownTest, TheTextShowsTheTimeLeft) {
    // Starting takes up the new length, so the field has to be changed first.
    timer->CountdownFrom = 75;
    timer->StartCountdown();
    EXPECT_EQ(label->text, "1:15");
    w.Frames(30);
    EXPECT_EQ(label->text, "1:15") << "shows whole seconds still to go";
    // 61 frames in all leave about 73.98 s, which rounds up to 74.
    w.Frames(31);
    EXPECT_EQ(label->text, "1:14");
}

// Part seconds round up before the split into minutes, so 59.5 becomes 60 and reads 1:00. Negative
// and NaN input read 0:00, and minutes run past 59 rather than turning into hours.
TEST(CountdownFormat, MinutesAndTwoDigitSeconds) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{0, "0:00"},     {-3, "0:00"},        {0.01f, "0:01"},        {9, "0:09"},
                 {59.5f, "1:00"}, {60, "1:00"},        {61, "1:01"},           {600, "10:00"},
                 {3599, "59:59"}, {100000, "1666:40"}, {std::nanf(""), "0:00"}};
    for (auto& c : cases) EXPECT_EQ(Countdown::Format(c.seconds), c.text) << c.seconds;
}

TEST(Countdown, OperationsAreCallableFromContent) {
    TestWorld w;
    w.Build(R"({"name": "Timer", "components": [{"type": "Countdown", "CountdownFrom": 1}]})");
    Binding b;
    // Add reports whether the operation's name was found on the object. Stop and Reset are only
    // bound here, not invoked.
    ASSERT_TRUE(b.Add(w.world.FindByPath("/Timer"), "Countdown.StartCountdown"));
    b.Invoke();
    EXPECT_TRUE(w.Get<Countdown>("/Timer")->isRunning());
    EXPECT_TRUE(b.Add(w.world.FindByPath("/Timer"), "Countdown.StopCountdown"));
    EXPECT_TRUE(b.Add(w.world.FindByPath("/Timer"), "Countdown.ResetCountdown"));
}

}  // namespace
}  // namespace sk::test
