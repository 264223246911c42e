/*
 * Pins down the easing functions as plain maths: their ends, known points inside, symmetry,
 * overshoot and the names content uses for them. No world or tween is involved, so a failure here
 * points at a curve and not at playback. The enum, its name table and the curves are used together
 * by index, and the last test guards the agreement that the others lean on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/ease.h"

namespace sk::test {
namespace {

// Builds the list from the size of the name table, casting each index to an Ease. This works while
// the enum is contiguous from zero and has one name per value.
std::vector<Ease> AllEases() {
    std::vector<Ease> out;
    for (size_t i = 0; i < EnumNames(Ease{}).size(); ++i) out.push_back(static_cast<Ease>(i));
    return out;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : AllEases()) {
        SCOPED_TRACE(EnumNames(e)[static_cast<size_t>(e)]);
        EXPECT_NEAR(EaseValue(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(EaseValue(e, 1.0f), 1.0f, 1e-5f);
        // Progress outside [0, 1] is held at the ends.
        EXPECT_NEAR(EaseValue(e, -0.5f), 0.0f, 1e-5f);
        EXPECT_NEAR(EaseValue(e, 1.5f), 1.0f, 1e-5f);
    }
}

TEST(Ease, CurvesPassThroughTheirKnownInnerValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The rows check each other. InBounce at 0.5 is 1 - OutBounce(0.5) = 1 - 0.765625 = 0.234375,
    // and InOutBounce at 0.25 is half of that, 0.1171875. The quad, cubic, sine and expo InOut
    // rows halve their In value the same way; back and elastic do not, as their InOut forms have
    // their own values.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.25f, 0.47265625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumNames(c.ease)[static_cast<size_t>(c.ease)] + " at " + std::to_string(c.t));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 2e-5f);
    }
}

TEST(Ease, InOutCurvesAreSymmetricAboutTheMiddle) {
    for (Ease e : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutSine, Ease::InOutExpo, Ease::InOutBack,
                   Ease::InOutElastic, Ease::InOutBounce}) {
        SCOPED_TRACE(EnumNames(e)[static_cast<size_t>(e)]);
        // Points equally far from the middle must add up to 1: InOutQuad gives 0.125 at 0.25 and
        // 0.875 at 0.75.
        for (float t : {0.1f, 0.2f, 0.35f, 0.45f}) EXPECT_NEAR(EaseValue(e, t) + EaseValue(e, 1.0f - t), 1.0f, 1e-4f);
    }
}

TEST(Ease, BounceStaysWithinTheEndsWhileBackOvershootsThem) {
    // Started at the opposite ends, so the first samples replace them.
    float lowest = 1, highest = 0, backHighest = 0;
    for (int i = 0; i <= 1000; ++i) {
        float t = static_cast<float>(i) / 1000.0f;
        for (Ease e : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
            lowest = std::min(lowest, EaseValue(e, t));
            highest = std::max(highest, EaseValue(e, t));
        }
        backHighest = std::max(backHighest, EaseValue(Ease::OutBack, t));
    }
    EXPECT_GE(lowest, -1e-6f);
    EXPECT_LE(highest, 1.0f + 1e-6f);
    // OutBack is already at about 1.088 at half time, so 1.05 leaves room while still proving a
    // real overshoot.
    EXPECT_GT(backHighest, 1.05f);
}

TEST(Ease, ContentNamesFollowTheEnumOrder) {
    auto names = EnumNames(Ease{});
    // Fails when a value is added without its name or the reverse. It is an ASSERT because the
    // lines below index into the list.
    ASSERT_EQ(names.size(), static_cast<size_t>(Ease::InOutBounce) + 1);
    EXPECT_EQ(names[static_cast<size_t>(Ease::Linear)], "Linear");
    EXPECT_EQ(names[static_cast<size_t>(Ease::OutQuad)], "OutQuad");
    EXPECT_EQ(names[static_cast<size_t>(Ease::InOutElastic)], "InOutElastic");
    EXPECT_EQ(names[static_cast<size_t>(Ease::InBounce)], "InBounce");
    EXPECT_EQ(names[static_cast<size_t>(Ease::InOutBounce)], "InOutBounce");
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace sk::test
