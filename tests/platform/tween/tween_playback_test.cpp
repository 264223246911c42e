/*
 * Pins the timing rules of a single tween: easing, loops, delay, pause, rewind, restart,
 * completion and time scale. Each case sets up a tween on one float, runs a counted number of
 * frames at 60 per second and compares the value, so a frame too many or too few shows up.
 * Operations such as Rewind, Restart, Complete and Kill(true) write the value at once, whereas
 * playing needs frames. Unless auto-kill is switched off, a tween is gone once it completes and
 * its handle turns inactive.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tween_fixture.h"

namespace sk::test {
namespace {

TEST_F(TweenTest, DefaultEaseDeceleratesAndTheLastFrameLandsExactlyOnTheEndValue) {
    Tween t = ValueTo(10, 1);
    w.Frames(30);
    EXPECT_NEAR(value, 7.5f, 1e-3f);  // OutQuad at half time
    EXPECT_TRUE(t.IsPlaying());
    w.Frames(30);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());  // killed once complete
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, RestartLoopsPlayTheGivenNumberOfTimesThenCompleteOnce) {
    Tween t = ValueTo(10, 1).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
    // One and a half loops: the first is counted as completed and the second stands at half of 10.
    w.Frames(90);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    EXPECT_EQ(t.CompletedLoops(), 1);
    // Frame 179 of 180, the last on which the tween must still be alive. The single frame after it
    // completes the third loop.
    w.Frames(89);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(t.IsActive());
    w.Frames(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(value, 10.0f);
    w.Frames(120);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, LoopingForeverNeverCompletes) {
    Tween t = ValueTo(10, 1).SetEase(Ease::Linear).SetLoops(-1);
    // Ten full loops and 10 frames of the eleventh, so the value is 10 * 10/60, about 1.667.
    // Elapsed runs on across loops and reads about 10.167 seconds.
    w.Frames(610);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(t.CompletedLoops(), 10);
    EXPECT_NEAR(value, 10.0f / 6.0f, 1e-3f);
    EXPECT_NEAR(t.Elapsed(), 610.0f / 60.0f, 1e-3f);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, LoopTypesGiveTheirValuesAtKnownTimes) {
    struct Case {
        LoopType type;
        int loops;
        Ease ease;
        int frame;
        float expected;
    };
    // Two rows worked out: with Yoyo and OutQuad, frame 75 is 15 frames into the way back, so the
    // ease is read at 0.75 and gives 1 - 0.25 * 0.25 = 0.9375, or 9.375. With Incremental, frame
    // 90 is one finished loop of 10 plus half of the next, or 15.
    const Case cases[] = {
        {LoopType::Yoyo, 2, Ease::Linear, 30, 5.0f},     // going out
        {LoopType::Yoyo, 2, Ease::Linear, 60, 10.0f},    // the turn
        {LoopType::Yoyo, 2, Ease::Linear, 75, 7.5f},     // coming back
        {LoopType::Yoyo, 2, Ease::Linear, 120, 0.0f},    // back at the start, complete
        {LoopType::Yoyo, 2, Ease::OutQuad, 75, 9.375f},  // the way back replays the ease in reverse
        {LoopType::Yoyo, 3, Ease::Linear, 180, 10.0f},   // odd count ends out
        {LoopType::Yoyo, -1, Ease::Linear, 150, 5.0f},   // third leg goes out again
        {LoopType::Incremental, 2, Ease::Linear, 90, 15.0f}, {LoopType::Incremental, 2, Ease::Linear, 120, 20.0f},
        {LoopType::Restart, 2, Ease::Linear, 75, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumNames(c.type)[static_cast<size_t>(c.type)] + " x" + std::to_string(c.loops) + " frame " +
                     std::to_string(c.frame));
        // A world per row keeps a tween that has not finished, such as the endless one, out of the
        // next row.
        TestWorld world;
        float v = 0;
        world.world.Get<TweenManager>()
            .To<float>([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)
            .SetEase(c.ease)
            .SetLoops(c.loops, c.type);
        world.Frames(c.frame);
        EXPECT_NEAR(v, c.expected, 1e-3f);
    }
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Tween t = ValueTo(10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    w.Frames(15);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(t.Elapsed(), 0.0f);
    value = 4;  // changed by someone else while the tween waits
    // Frame 30 ends the delay and picks up the start value of 4, with no movement yet. Another 30
    // frames cover half of the remaining 6, giving 7, and Elapsed counts only the time after the
    // delay.
    w.Frames(15);
    EXPECT_NEAR(value, 4.0f, 1e-3f);
    w.Frames(30);
    EXPECT_NEAR(value, 7.0f, 1e-3f);
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-3f);
    w.Frames(30);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, RewindRestoresTheStartValueAndTheDelayRunsAgainOnPlay) {
    value = 2;
    Tween t = ValueTo(10, 1).SetEase(Ease::Linear).SetDelay(0.5f).SetLoops(3, LoopType::Yoyo);
    w.Frames(30 + 90);  // into the second, backward leg
    // The delay takes 30 frames, the way out from 2 to 10 takes 60, and 30 frames back lead to the
    // middle, 6.
    EXPECT_NEAR(value, 6.0f, 1e-3f);
    t.Rewind();
    EXPECT_EQ(value, 2.0f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(t.Elapsed(), 0.0f);
    EXPECT_EQ(t.CompletedLoops(), 0);
    // Rewinding leaves the tween alive but stopped, so nothing moves until Play is called.
    w.Frames(60);
    EXPECT_EQ(value, 2.0f);
    t.Play();
    w.Frames(30);
    EXPECT_NEAR(value, 2.0f, 1e-3f);  // waiting out the delay again
    w.Frames(30);
    EXPECT_NEAR(value, 6.0f, 1e-3f);  // from the same start value
}

TEST_F(TweenTest, RestartPlaysAgainFromTheStartAfterCompletingWhenKeptAlive) {
    Tween t = ValueTo(10, 1).SetEase(Ease::Linear).SetAutoKill(false);
    w.Frames(60);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    t.Play();  // a complete tween stays complete
    w.Frames(10);
    EXPECT_EQ(value, 10.0f);
    // Writes the start value before any frame runs, and the second run must call OnComplete again.
    t.Restart();
    EXPECT_EQ(value, 0.0f);
    w.Frames(30);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    w.Frames(30);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, PauseHoldsTheValueAndPlayResumesWhereItStopped) {
    Tween t = ValueTo(10, 1).SetEase(Ease::Linear);
    w.Frames(30);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    value = 5;  // a paused tween writes nothing
    w.Frames(60);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-3f);
    t.Play();
    // Half a second had been played before the pause, so 15 more frames make 0.75 of the way. The
    // 60 paused frames count for nothing.
    w.Frames(15);
    EXPECT_NEAR(value, 7.5f, 1e-3f);
}

TEST_F(TweenTest, KillLeavesTheValueWhereItIsWithoutCompleting) {
    Tween t = ValueTo(10, 1).SetEase(Ease::Linear);
    w.Frames(30);
    t.Kill();
    w.Frames(60);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsOnCompleteOnce) {
    Tween t = ValueTo(10, 1).SetLoops(2, LoopType::Incremental);
    w.Frames(10);
    // Jumps to the end of both loops, 10 + 10, not just to the end of the current one. The second
    // call acts on a dead handle and must not report completion again.
    t.Kill(true);
    EXPECT_EQ(value, 20.0f);
    EXPECT_EQ(completes, 1);
    t.Kill(true);
    w.Frames(60);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, CompleteJumpsToTheEndOfTheLastLoopAndCallsOnCompleteOnce) {
    struct Case {
        int loops;
        LoopType type;
        float expected;
    };
    // Where the last loop ends depends on type and count: an even Yoyo returns to 0, an odd one
    // stops at 10, and three Incremental loops add up to 30.
    for (const Case& c : {Case{1, LoopType::Restart, 10}, Case{2, LoopType::Yoyo, 0}, Case{3, LoopType::Yoyo, 10},
                          Case{3, LoopType::Incremental, 30}}) {
        SCOPED_TRACE(std::to_string(c.loops) + " " + EnumNames(c.type)[static_cast<size_t>(c.type)]);
        // The rows share the fixture's value and counter, so both are reset before the tween is
        // created.
        value = 0;
        completes = 0;
        Tween t = ValueTo(10, 1).SetLoops(c.loops, c.type).SetAutoKill(false);
        w.Frames(20);
        t.Complete();
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(completes, 1);
        t.Complete();
        w.Frames(90);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(value, c.expected);
        // With auto-kill off the completed tween would otherwise stay in the manager through the
        // rows that follow.
        t.Kill();
    }
}

TEST_F(TweenTest, CompleteDuringTheDelayReadsTheStartValueFirst) {
    value = 4;
    // No frame has run, so the start value has not been read yet. Completing must fetch it before
    // the size of a loop can be known.
    ValueTo(6, 1).SetDelay(2).SetLoops(2, LoopType::Incremental).Complete();
    EXPECT_EQ(value, 8.0f);  // 4 + 2 loops of +2
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, CompletingAnEndlessTweenPlaysOutTheCurrentLoop) {
    Tween t = ValueTo(10, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    w.Frames(90);  // halfway back
    // An endless tween has no last loop to jump to, so it finishes the leg it is on. That is the
    // way back, hence 0 and not 10.
    t.Complete();
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTheGameIsPausedAndAScaledOneHolds) {
    float scaled = 0;
    Tween s = tweens.To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 10.0f, 1.0f).SetEase(Ease::Linear);
    Tween u = ValueTo(10, 1).SetEase(Ease::Linear).SetUpdate(true);
    w.world.SetTimeScale(0);
    w.Frames(30);
    // At time scale 0 the scaled tween gains nothing, yet it still counts as playing, because a
    // stopped clock is not a pause.
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    EXPECT_TRUE(s.IsPlaying());
    w.Frames(30);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
    w.world.SetTimeScale(0.5f);
    // At half speed 60 frames are worth 0.5 seconds, so the scaled tween reaches 5. The unscaled
    // one had already finished while the game stood still.
    w.Frames(60);
    EXPECT_NEAR(scaled, 5.0f, 1e-3f);
    EXPECT_FALSE(u.IsActive());
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStartValue) {
    value = 2;
    ValueTo(5, 1).SetRelative().SetDelay(0.5f);
    w.Frames(15);
    // Changed during the delay, so the offset is added to 3 and the end is 8, not the 7 that the
    // value at creation would give.
    value = 3;
    w.Frames(45 + 60);
    EXPECT_EQ(value, 8.0f);
}

TEST_F(TweenTest, FromSetsTheGivenValueAtOnceAndTweensBackToTheCurrentOne) {
    value = 10;
    // The current value, 10, is read as the end before 2 is written as the start. Halfway is
    // therefore 2 + 8/2 = 6, and Rewind goes back to 2, not to 10.
    Tween t = tweens.From<float>([this] { return value; }, [this](float v) { value = v; }, 2.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetAutoKill(false);
    EXPECT_EQ(value, 2.0f);
    w.Frames(30);
    EXPECT_NEAR(value, 6.0f, 1e-3f);
    t.Rewind();
    EXPECT_EQ(value, 2.0f);
    t.Complete();
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, InstantTweenCompletesOnItsFirstFrameAndAnEndlessOneHoldsItsEnd) {
    Tween once = ValueTo(10, 0);
    float held = 0;
    // Zero duration with endless loops has no loop length to divide by. It must settle on the end
    // value and keep playing rather than complete or hang.
    Tween endless = tweens.To<float>([&] { return held; }, [&](float v) { held = v; }, 3.0f, 0.0f).SetLoops(-1);
    w.Frames(1);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(once.IsActive());
    w.Frames(5);
    EXPECT_EQ(held, 3.0f);
    EXPECT_TRUE(endless.IsPlaying());
}

}  // namespace
}  // namespace sk::test
