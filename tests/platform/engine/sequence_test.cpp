/*
 * Runs coroutines and delayed calls on a behaviour and checks, frame by frame, when they go on and
 * what stops them. Stepper's coroutines append to its log at each stage, and the tests read that
 * log after a given number of frames. A test starts a sequence, which runs up to its first wait
 * inside StartSequence, then advances the world. The last test repeats timed waits at several
 * frame rates to pin down the exact frame on which they end.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/time.h"
#include "probe.h"
#include "test_world.h"

namespace sk::test {
namespace {

class Stepper : public Behaviour {
public:
    std::vector<std::string> log;
    bool gate = false;
    int checks = 0;

    Sequence Waits(float seconds) {
        log.push_back("begin");
        co_await WaitSeconds(seconds);
        log.push_back("after wait " + std::to_string(Time::time()));
    }
    Sequence Gated() {
        co_await WaitUntil([this] {
            // Counts how often the condition is tested, which shows that it is still polled while
            // the game is paused.
            ++checks;
            return gate;
        });
        log.push_back("gate passed");
    }
    Sequence Child() {
        log.push_back("child begin");
        co_await NextFrame();
        log.push_back("child end");
    }
    Sequence Parent() {
        log.push_back("parent begin");
        co_await Child();
        log.push_back("parent end");
    }
    // Has no end of its own, so it stops only from outside. It logs before it waits, so the first
    // tick falls at the start.
    Sequence Forever() {
        while (true) {
            log.push_back("tick");
            co_await WaitSeconds(0.5f);
        }
    }
    Sequence Realtime() {
        co_await WaitRealtime(0.5f);
        log.push_back("real");
    }
    Sequence RealtimeFor(float seconds) {
        co_await WaitRealtime(seconds);
        log.push_back("real");
    }
    void Later() { log.push_back("invoked"); }
};

class Sequences : public ::testing::Test {
protected:
    void SetUp() override {
        // The type must be registered before Build can create it by name.
        w.world.registry().Component<Stepper>("Stepper");
        s = w.Build(R"({"name": "S", "components": [{"type": "Stepper"}]})")[0]->GetComponent<Stepper>();
    }
    TestWorld w;
    Stepper* s = nullptr;
};

TEST_F(Sequences, RunsSynchronouslyToTheFirstWaitThenResumesWhenTheTimeIsDue) {
    s->StartSequence(s->Waits(1.0f));
    EXPECT_EQ(s->log, (std::vector<std::string>{"begin"}));
    // 59 frames of 1/60 s are about 0.983 s, just short of the wait; the next frame reaches 1 s.
    w.Frames(59);
    EXPECT_EQ(s->log.size(), 1u);
    w.Frames(1);
    ASSERT_EQ(s->log.size(), 2u);
    // Looks for the text at position 0 only, so this is a prefix test that leaves the last
    // decimals of the time open.
    EXPECT_EQ(s->log[1].rfind("after wait 1.0", 0), 0u);
}

TEST_F(Sequences, PausedGameHoldsTimedWaitsWhileConditionsKeepBeingTested) {
    s->StartSequence(s->Waits(0.5f));
    s->StartSequence(s->Gated());
    w.world.SetTimeScale(0);
    w.Seconds(2);
    EXPECT_EQ(s->log, (std::vector<std::string>{"begin"}));
    // Two seconds are about 120 frames; the lower bound leaves room for how the frames are
    // counted.
    EXPECT_GE(s->checks, 100);
    s->gate = true;
    w.Frames(1);
    EXPECT_EQ(s->log.back(), "gate passed");
    w.world.SetTimeScale(1);
    // No game time passed during the pause, so the wait still needs its full half second. The
    // third entry is the one it writes.
    w.Seconds(0.5);
    EXPECT_EQ(s->log.size(), 3u);
    auto ts = w.Trace("time_scale");
    // One entry for each of the two SetTimeScale calls, the pause first.
    ASSERT_EQ(ts.size(), 2u);
    EXPECT_EQ(ts[0]["value"], 0.0);
}

TEST_F(Sequences, WaitUntilPassesAtOnceWhenAlreadyTrue) {
    s->gate = true;
    s->StartSequence(s->Gated());
    EXPECT_EQ(s->log, (std::vector<std::string>{"gate passed"}));
}

TEST_F(Sequences, RealtimeWaitRunsAtTimeScaleZero) {
    w.world.SetTimeScale(0);
    s->StartSequence(s->Realtime());
    w.Seconds(0.5);
    EXPECT_EQ(s->log, (std::vector<std::string>{"real"}));
}

TEST_F(Sequences, AwaitedChildRunsInsideTheParent) {
    s->StartSequence(s->Parent());
    EXPECT_EQ(s->log, (std::vector<std::string>{"parent begin", "child begin"}));
    w.Frames(1);
    // The child's end and the parent's next line fall in the same frame; returning from a child
    // costs no extra one.
    EXPECT_EQ(s->log, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
    EXPECT_EQ(s->runningSequences(), 0u);
}

TEST_F(Sequences, StopsWhenDisabledDeactivatedDestroyedOrStoppedByName) {
    struct Case {
        const char* what;
        std::function<void(Stepper*, TestWorld&)> stop;
    };
    std::vector<Case> cases = {
        {"disabled", [](Stepper* st, TestWorld&) { st->set_enabled(false); }},
        {"deactivated", [](Stepper* st, TestWorld&) { st->gameObject().SetActive(false); }},
        {"stopped by name", [](Stepper* st, TestWorld&) { st->StopSequence("loop"); }},
        {"all stopped", [](Stepper* st, TestWorld&) { st->StopAllSequences(); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld tw;
        tw.world.registry().Component<Stepper>("Stepper");
        Stepper* st = tw.Build(R"({"name": "S", "components": [{"type": "Stepper"}]})")[0]->GetComponent<Stepper>();
        st->StartSequence("loop", st->Forever());
        tw.Seconds(1.0);
        size_t ticks = st->log.size();
        // Ticks at 0, 0.5 and 1 second.
        EXPECT_EQ(ticks, 3u);
        c.stop(st, tw);
        tw.Seconds(2.0);
        EXPECT_EQ(st->log.size(), ticks);
        // Undoes whichever way of stopping was used, so that the sequence would have every chance
        // to run on if it had only been held.
        if (!st->enabled()) st->set_enabled(true);
        st->gameObject().SetActive(true);
        tw.Seconds(1.0);
        EXPECT_EQ(st->log.size(), ticks);  // re-enabling does not restart a stopped sequence
    }
    // Destroying takes the sequence with it; the world keeps nothing for it.
    s->StartSequence(s->Forever());
    // The object is freed during the frames that follow, so s must not be used after this; the
    // check asks the world instead.
    w.world.Destroy(&s->gameObject());
    w.Frames(60);
    EXPECT_EQ(w.world.liveSequenceCount(), 0u);
}

TEST_F(Sequences, CannotStartOnAnInactiveBehaviour) {
    s->set_enabled(false);
    EXPECT_EQ(s->StartSequence(s->Forever()), nullptr);
    // Forever logs a tick as soon as it runs, so an empty log shows that its body was never
    // entered.
    EXPECT_TRUE(s->log.empty());
    EXPECT_TRUE(w.Logged("not started"));
}

TEST_F(Sequences, DelayedCallsSurviveDisablingAndDieWithTheBehaviour) {
    s->Invoke(&Stepper::Later, 0.5f);
    s->set_enabled(false);
    w.Seconds(0.6);
    EXPECT_EQ(s->log, (std::vector<std::string>{"invoked"}));

    s->Invoke(&Stepper::Later, 0.5f);
    // The behaviour is still disabled, which does not hold back a delayed call, so only the
    // cancelling can keep the log at one entry.
    s->CancelInvoke();
    w.Seconds(0.6);
    EXPECT_EQ(s->log.size(), 1u);
}

// A wait ends on the frame whose game time reaches it, not one frame later: durations come
// as floats (0.2f is a hair above 0.2) while the clock counts frames of 1/fps in double.
TEST(TimedWaits, EndOnTheFrameTheGameTimeReachesThem) {
    struct Case {
        float seconds;
        double fps;
        long long frames;
    };
    // Frames are seconds times rate: 1.85 s at 60 is 111. As 0.2f lies slightly above 0.2, a plain
    // comparison with the clock would miss frame 12 and end on 13. A wait of zero still takes one
    // frame.
    const Case cases[] = {{0.2f, 60, 12},   {1.85f, 60, 111}, {0.65f, 60, 39},    {0.6f, 60, 36},
                          {1.0f, 60, 60},   {0.1f, 30, 3},    {0.7f, 30, 21},     {2.4f, 50, 120},
                          {0.11f, 100, 11}, {0.0f, 60, 1},    {123.45f, 60, 7407}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at " << c.fps << " fps");
        for (const char* kind : {"scaled wait", "realtime wait", "delayed call"}) {
            SCOPED_TRACE(kind);
            // A new world for each kind, so that no log entry or clock is carried over.
            WorldConfig config;
            config.frameDuration = 1.0 / c.fps;
            TestWorld tw(config);
            tw.world.registry().Component<Stepper>("Stepper");
            auto* st = tw.Build(R"({"name": "S", "components": [{"type": "Stepper"}]})")[0]->GetComponent<Stepper>();
            tw.Frames(17);  // not from time zero: the deadline is the start plus the duration
            const std::string k = kind;
            if (k == "scaled wait") st->StartSequence(st->Waits(c.seconds));
            if (k == "realtime wait") st->StartSequence(st->RealtimeFor(c.seconds));
            if (k == "delayed call") st->Invoke(&Stepper::Later, c.seconds);
            // Counted after the start, because the scaled wait has already logged "begin" by then.
            const size_t before = st->log.size();
            // The loop below gives up five frames past the expected one, so a wait that never ends
            // fails the check rather than hanging the test.
            const long long start = tw.world.frame();
            while (st->log.size() == before && tw.world.frame() - start < c.frames + 5) tw.Frames(1);
            EXPECT_EQ(tw.world.frame() - start, c.frames);
        }
    }
}

}  // namespace
}  // namespace sk::test
