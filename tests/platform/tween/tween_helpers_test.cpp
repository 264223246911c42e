/*
 * Covers the ready-made tweens for transforms, colours, fill amounts and offsets, which start from
 * a transform or a getter and setter pair and are then advanced by stepping the test world. Most
 * cases set a linear ease so that 30 of 60 frames land on the midpoint and the expected numbers
 * can be worked out by hand. The shake cases instead check bounds, the exact return to the start
 * and dependence on the world's seed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/tween/tween_helpers.h"
#include "tween_fixture.h"

namespace sk::test {
namespace {

// Angles are compared with a looser 1e-2 by the callers, while final scales can be held to 1e-6
// because the last frame lands on the end value.
void ExpectNear(Vector3 got, Vector3 want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST_F(TweenTest, TransformTweensMoveScaleAndRotateTheirTransform) {
    Transform& t = w.world.CreateObject("Box")->transform();
    t.set_localPosition({1, 0, 0});
    DOScale(t, {3, 3, 3}, 1).SetEase(Ease::Linear);
    DOLocalMove(t, {1, 4, 0}, 1).SetEase(Ease::Linear);
    DOLocalRotate(t, {0, 90, 0}, 1).SetEase(Ease::Linear);
    // Three tweens run side by side on one transform without disturbing each other. Halfway, scale
    // 1 to 3 gives 2, y 0 to 4 gives 2 and the 90 degree turn gives 45, while x has equal start
    // and end and stays at 1.
    w.Frames(30);
    ExpectNear(t.localScale(), {2, 2, 2});
    ExpectNear(t.localPosition(), {1, 2, 0});
    ExpectNear(t.localEulerAngles(), {0, 45, 0}, 1e-2f);
    w.Frames(30);
    ExpectNear(t.localScale(), {3, 3, 3}, 1e-6f);
    ExpectNear(t.localEulerAngles(), {0, 90, 0}, 1e-2f);
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, AbsoluteRotationTakesTheShortWayAndARelativeOneSpinsAsFarAsAsked) {
    Transform& a = w.world.CreateObject("A")->transform();
    Transform& b = w.world.CreateObject("B")->transform();
    a.set_localEulerAngles({0, 300, 0});
    DOLocalRotate(a, {0, 20, 0}, 1).SetEase(Ease::Linear);  // +80, not -280
    DOLocalRotate(b, {0, 360, 0}, 1).SetEase(Ease::Linear).SetRelative();
    // At half time a has turned 40 of its 80 degrees, from 300 to 340, and it ends at 380, which
    // reads as 20. The relative turn on b is at 180, although its end orientation equals its
    // start.
    w.Frames(30);
    ExpectNear(a.localEulerAngles(), {0, 340, 0}, 1e-2f);
    ExpectNear(b.localEulerAngles(), {0, 180, 0}, 1e-2f);
    w.Frames(30);
    ExpectNear(a.localEulerAngles(), {0, 20, 0}, 1e-2f);
}

TEST_F(TweenTest, TransformTweensDieWithTheirObject) {
    GameObject* go = w.world.CreateObject("Box");
    Tween t = DOScale(go->transform(), {2, 2, 2}, 1);
    w.Frames(10);
    w.world.Destroy(go);
    EXPECT_FALSE(t.IsActive());
    w.Frames(60);  // the transform is freed: the tween must not write to it
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, ShakeScaleJittersAndEndsOnTheOriginalScale) {
    Transform& t = w.world.CreateObject("Box")->transform();
    t.set_localScale({2, 2, 2});
    DOShakeScale(t, 1, 0.5f, 10).OnComplete([this] { ++completes; });
    float largest = 0;
    // Stops one frame short of the one second duration, so each sample is taken while the shake
    // still runs. The 60th frame below must complete it.
    for (int i = 0; i < 59; ++i) {
        w.Frames(1);
        Vector3 d = t.localScale() - Vector3{2, 2, 2};
        largest = std::max({largest, std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
        EXPECT_LE(std::fabs(d.x), 0.5f);
    }
    // Guards against a shake that passes the upper bound simply by not moving.
    EXPECT_GT(largest, 0.05f);
    w.Frames(1);
    EXPECT_EQ(completes, 1);
    // Compared exactly, not within a tolerance: any leftover offset would add up over repeated
    // shakes.
    EXPECT_EQ(t.localScale(), (Vector3{2, 2, 2}));
}

TEST(TweenShake, RepeatsForTheSameSeedAndDiffersForAnother) {
    // Builds a whole new world per call, so that nothing but the seed can differ between two
    // results.
    auto shakeAt = [](uint64_t seed) {
        WorldConfig config;
        config.seed = seed;
        TestWorld w(config);
        Transform& t = w.world.CreateObject("Box")->transform();
        DOShakeScale(t, 1, 1, 8);
        // Samples in mid-shake. After 60 frames the scale would be back at its original value for
        // any seed and the comparison would prove nothing.
        w.Frames(20);
        return t.localScale();
    };
    EXPECT_EQ(shakeAt(7), shakeAt(7));
    EXPECT_NE(shakeAt(7), shakeAt(8));
}

TEST_F(TweenTest, ValueHelpersTweenFillAmountsColoursAndOffsets) {
    float fill = 1;
    Color colour = Color::white();
    Color faded = {1, 0, 0, 1};
    Vector2 offset;
    // The lambdas hold references to these locals, so the world must not be stepped once they have
    // gone out of scope.
    DOFillAmount([&] { return fill; }, [&](float v) { fill = v; }, 0.0f, 1).SetEase(Ease::Linear);
    DOColor([&] { return colour; }, [&](Color c) { colour = c; }, Color{0, 0, 1, 0}, 1).SetEase(Ease::Linear);
    DOFade([&] { return faded; }, [&](Color c) { faded = c; }, 0.0f, 1).SetEase(Ease::Linear);
    DOOffset([&] { return offset; }, [&](Vector2 v) { offset = v; }, Vector2{2, -4}, 1).SetEase(Ease::Linear);
    w.Frames(30);
    EXPECT_NEAR(fill, 0.5f, 1e-3f);
    EXPECT_NEAR(colour.r, 0.5f, 1e-3f);
    // Blue is 1 at both ends, so it must not dip on the way, while red and alpha fall from 1 to 0
    // and read 0.5. The fade likewise touches alpha alone and leaves red at exactly 1.
    EXPECT_NEAR(colour.b, 1.0f, 1e-6f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-3f);
    EXPECT_NEAR(faded.a, 0.5f, 1e-3f);
    EXPECT_EQ(faded.r, 1.0f);
    EXPECT_NEAR(offset.x, 1.0f, 1e-3f);
    EXPECT_NEAR(offset.y, -2.0f, 1e-3f);
    w.Frames(30);
    EXPECT_EQ(fill, 0.0f);
    EXPECT_EQ(colour, (Color{0, 0, 1, 0}));
    EXPECT_EQ(offset, (Vector2{2, -4}));
}

TEST_F(TweenTest, ColourTweensMayOvershootWithTheirEase) {
    Color c = Color::black();
    DOColor([&] { return c; }, [&](Color v) { c = v; }, Color::white(), 1).SetEase(Ease::OutBack);
    w.Frames(40);
    EXPECT_GT(c.r, 1.0f);  // not clamped to the end as a plain colour blend would be
}

}  // namespace
}  // namespace sk::test
