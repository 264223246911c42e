/*
 * Checks how the manager treats many tweens together: the order in which they write, handles that
 * outlive their tween, ties to objects and components, operations by id, and callbacks that change
 * the set of tweens while it is being advanced. A tween handle may be kept after its tween has
 * gone and then does nothing, which several cases rely on. Lifetime checks come straight after a
 * Destroy or Kill, before any frame is run, because the effect must be immediate.
 */
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/engine/world.h"
#include "tween_fixture.h"

namespace sk::test {
namespace {

// A minimal component that owns the tweened value, so a tween running on after the component's
// destruction would write into freed memory.
class Holder : public Behaviour {
public:
    float amount = 0;
};

TEST_F(TweenTest, TwoTweensOnOneValueBothRunAndTheLaterOneWinsEachFrame) {
    int firstUpdates = 0, secondUpdates = 0;
    auto set = [this](float v) { value = v; };
    // Both getters return a constant 0, so neither tween takes its start from what the other has
    // written to the shared value.
    tweens.To<float>([] { return 0.0f; }, set, 10.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] { ++firstUpdates; });
    tweens.To<float>([] { return 0.0f; }, set, -10.0f, 0.5f).SetEase(Ease::Linear).OnUpdate([&] { ++secondUpdates; });
    w.Frames(15);
    // After 15 frames the first tween stands at 2.5 and the second at half of -10. Reading -5
    // shows that the one created later writes last.
    EXPECT_NEAR(value, -5.0f, 1e-3f);
    EXPECT_EQ(firstUpdates, 15);
    EXPECT_EQ(secondUpdates, 15);
    w.Frames(30);
    // The first kept running underneath: once the second is done its own progress shows.
    EXPECT_NEAR(value, 7.5f, 1e-3f);
    // The second tween lasts 0.5 seconds and so updates 30 times, while the first has updated on
    // all 45 frames even when its value was overwritten.
    EXPECT_EQ(firstUpdates, 45);
    EXPECT_EQ(secondUpdates, 30);
}

TEST_F(TweenTest, AKilledHandleIsInertEvenAfterItsSlotIsReused) {
    Tween old = ValueTo(10, 1);
    old.Kill();
    w.Frames(1);  // the slot is recycled between frames
    float other = 0;
    Tween fresh = tweens.To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    old.Pause();
    old.Complete();
    old.Kill();
    // Setters on a dead handle must still chain and must not reach the tween now in the slot: a
    // delay or endless loop landing there would stop it from finishing within the 60 frames below.
    old.SetLoops(-1).SetDelay(3).OnComplete([] { FAIL(); });
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old.IsPlaying());
    EXPECT_EQ(old.Elapsed(), 0.0f);
    EXPECT_FALSE(old == fresh);
    EXPECT_TRUE(fresh.IsPlaying());
    w.Frames(60);
    EXPECT_EQ(other, 1.0f);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(Tween{}.IsActive());
}

TEST(TweenHandle, OutlivingItsWorldIsSafe) {
    Tween kept;
    {
        // The inner scope destroys the world and its manager while the handle lives on, so the
        // calls after it must cope with having no manager to ask.
        TestWorld inner;
        float v = 0;
        kept = inner.world.Get<TweenManager>().To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
        EXPECT_TRUE(kept.IsActive());
    }
    EXPECT_FALSE(kept.IsActive());
    kept.Kill(true);
    kept.Restart();
}

TEST_F(TweenTest, LinkedTweenDiesWithItsObjectAtOnce) {
    GameObject* go = w.world.CreateObject("Target");
    Tween t = ValueTo(10, 1).SetEase(Ease::Linear).SetLink(*go);
    w.Frames(30);
    w.world.Destroy(go);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.Count(), 0);
    EXPECT_EQ(tweens.Find("").size(), 0u);
    w.Frames(60);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, TargetedTweenDiesWithItsComponentAndADeadTargetKillsAtOnce) {
    GameObject* go = w.world.CreateObject("Target");
    auto* holder = go->AddComponent<Holder>();
    Ref<Holder> target(holder);
    Tween t =
        tweens.To<float>([holder] { return holder->amount; }, [holder](float v) { holder->amount = v; }, 1.0f, 1.0f)
            .SetTarget(target);
    // A bystander without a target, which shows that only the tween tied to the destroyed
    // component is removed.
    Tween other = ValueTo(10, 1);
    w.Frames(30);
    w.world.Destroy(holder);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(other.IsActive());
    w.Frames(60);  // the component's memory is gone by now: nothing may touch it
    EXPECT_EQ(value, 10.0f);

    // The reference now points at a destroyed component, so attaching it kills the new tween on
    // the spot.
    Tween late = ValueTo(3, 1).SetTarget(target);
    EXPECT_FALSE(late.IsActive());
}

TEST_F(TweenTest, LookupsByIdTouchOnlyTheTweensWithThatId) {
    float a1 = 0, a2 = 0, b = 0;
    // Auto-kill is off so that completed tweens stay in the manager and can still be counted and
    // killed by id further down. The value is captured by reference and must outlive the tween.
    auto make = [&](float& v, const char* id) {
        return tweens.To<float>([&v] { return v; }, [&v](float x) { v = x; }, 10.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetAutoKill(false)
            .SetId(id);
    };
    make(a1, "a");
    make(a2, "a");
    make(b, "b");
    EXPECT_EQ(tweens.Count(), 3);
    EXPECT_EQ(tweens.Find("a").size(), 2u);
    EXPECT_EQ(tweens.Find("c").size(), 0u);

    // The operations by id return how many tweens they reached, so an id that matches nothing
    // gives 0.
    EXPECT_EQ(tweens.Pause("a"), 2);
    w.Frames(30);
    EXPECT_EQ(a1, 0.0f);
    EXPECT_NEAR(b, 5.0f, 1e-3f);
    EXPECT_EQ(tweens.Play("a"), 2);
    // The paused pair had not moved, so 15 of 60 frames bring it to a quarter of 10.
    w.Frames(15);
    EXPECT_NEAR(a2, 2.5f, 1e-3f);

    // Rewinding writes the start value without waiting for a frame and leaves b stopped, which is
    // why b is still 0 after the operations on "a".
    EXPECT_EQ(tweens.Rewind("b"), 1);
    EXPECT_EQ(b, 0.0f);
    EXPECT_FALSE(tweens.Find("b")[0].IsPlaying());
    EXPECT_EQ(tweens.Restart("a"), 2);
    EXPECT_EQ(a1, 0.0f);
    EXPECT_TRUE(tweens.Find("a")[1].IsPlaying());

    EXPECT_EQ(tweens.Complete("a"), 2);
    EXPECT_EQ(a1, 10.0f);
    EXPECT_EQ(a2, 10.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(tweens.Kill("a"), 2);
    EXPECT_EQ(tweens.Count(), 1);
    EXPECT_EQ(tweens.Kill("a"), 0);
    EXPECT_EQ(tweens.KillAll(), 1);
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensWhileTweensAreAdvanced) {
    float chained = 0, victim = 0;
    Tween victimTween = tweens.To<float>([&] { return victim; }, [&](float v) { victim = v; }, 10.0f, 1.0f);
    // Declared before it is assigned because the callback captures it by reference and needs the
    // finished handle when it runs.
    Tween self;
    // Replaces the counting callback set by ValueTo, so the increment inside is the only one and
    // completes ends at 1.
    self = ValueTo(1, 0.5f).OnComplete([&] {
        ++completes;
        self.Kill();
        victimTween.Kill();
        // Started from a callback, it first moves on the next frame.
        tweens.To<float>([&] { return chained; }, [&](float v) { chained = v; }, 4.0f, 1.0f).SetEase(Ease::Linear);
    });
    w.Frames(30);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(chained, 0.0f);
    // Taken after the kill rather than worked out, so the check does not depend on whether the
    // victim had already moved in the frame that killed it.
    const float victimAtKill = victim;
    w.Frames(30);
    EXPECT_NEAR(chained, 2.0f, 1e-3f);
    EXPECT_EQ(victim, victimAtKill);
    EXPECT_EQ(tweens.Count(), 1);
}

TEST_F(TweenTest, KilledByItsOwnUpdateOnTheLastFrameItDoesNotComplete) {
    Tween t;
    t = ValueTo(10, 0.5f).OnUpdate([&] {
        // The exact comparison works because the last frame writes the end value itself. OnUpdate
        // runs before completion, so a kill here must suppress OnComplete.
        if (value == 10.0f) t.Kill();
    });
    w.Frames(60);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, RestartFromOnCompleteKeepsTheTweenAlive) {
    Tween t;
    t = ValueTo(10, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        // Restarting inside the callback has to win over the automatic kill that follows
        // completion. The third call does not restart, so the tween is then removed.
        if (++completes < 3) t.Restart();
    });
    // Three runs of 30 frames each, with no frame lost between a completion and the restarted run.
    w.Frames(30 * 3);
    EXPECT_EQ(completes, 3);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(value, 10.0f);
}

}  // namespace
}  // namespace sk::test
