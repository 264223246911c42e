/*
 * Checks two camera effects frame by frame: a black overlay that fades out along a curve, and a
 * blur tweened towards an amount or back to zero. The fade cases read the overlay's draw list
 * after running frames; the blur cases invoke operations through a Binding, as content would, and
 * read the effect, the trace, the log and the tween count. Frame counts stand in for time at 60
 * frames a second, so the expected numbers follow from the frames run so far, including the single
 * ones between checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/content.h"
#include "platform/kits/effects/blur_effect.h"
#include "platform/reflect/binding.h"
#include "platform/render/display.h"
#include "platform/render/gui.h"
#include "presentation/kdr_camera_blur.h"
#include "presentation/kdr_fade_camera.h"
#include "platform/tween/tween_manager.h"
#include "test_world.h"

namespace sk::test {
namespace {

// Takes the operation as "Type.Op". A name that does not resolve fails the test, but the assertion
// returns only from this helper and the caller carries on.
void Call(GameObject* go, const std::string& typeAndOp) {
    Binding b;
    ASSERT_TRUE(b.Add(go, typeAndOp)) << typeAndOp;
    b.Invoke();
}

class FadeTest : public ::testing::Test {
protected:
    KDR_FadeCamera* Fade(const std::string& fields = "") {
        // The extra fields follow the type inside the component, so they must begin with a comma.
        // Each call builds another Fader and points go at the newest one; a case that loops has to
        // destroy the old one itself.
        go = w.Build(R"({"name": "Fader", "components": [{"type": "KDR_FadeCamera")" + fields + "}]}")[0];
        return go->GetComponent<KDR_FadeCamera>();
    }
    const std::vector<OverlayDraw>& Draws() { return w.world.Get<Overlay>().draws(); }
    // Frames until the overlay is no longer drawn, at most limit.
    int FramesUntilGone(int limit) {
        // Runs a frame before looking, so the smallest result is 1.
        for (int n = 1; n <= limit; ++n) {
            w.Frames(1);
            if (Draws().empty()) return n;
        }
        // Still drawn after limit frames; -1 falls outside the ranges the callers accept.
        return -1;
    }

    TestWorld w;
    GameObject* go = nullptr;
};

TEST_F(FadeTest, DefaultCurveHoldsItsThreeKeys) {
    KDR_FadeCamera* fade = Fade();
    ASSERT_EQ(fade->FadeCurve.keys.size(), 3u);
    struct Key {
        float time, value, in, out;
    };
    // The middle key has different slopes on its two sides, -1.8 arriving and -1.2 leaving, so
    // both tangents are compared.
    const Key want[] = {{0, 1, 0, 0}, {0.6f, 0.7f, -1.8f, -1.2f}, {1, 0, 0, 0}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Keyframe& k = fade->FadeCurve.keys[i];
        EXPECT_FLOAT_EQ(k.time, want[i].time);
        EXPECT_FLOAT_EQ(k.value, want[i].value);
        EXPECT_FLOAT_EQ(k.inTangent, want[i].in);
        EXPECT_FLOAT_EQ(k.outTangent, want[i].out);
        // The curve has to pass exactly through its own keys, whatever the tangents are.
        EXPECT_FLOAT_EQ(fade->FadeCurve.Evaluate(k.time), k.value);
    }
}

TEST_F(FadeTest, StartsOpaqueBlackOverTheWholeScreenAndIsGoneAfterFourSecondsOfFrames) {
    KDR_FadeCamera* fade = Fade();
    w.Frames(1);
    ASSERT_EQ(Draws().size(), 1u);
    // This refers into the overlay's own list, so it is read only before the next frame runs;
    // later checks call Draws() again.
    const OverlayDraw& first = Draws()[0];
    EXPECT_EQ(first.color, (Color{0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(first.rect.x, 0);
    EXPECT_FLOAT_EQ(first.rect.y, 0);
    EXPECT_FLOAT_EQ(first.rect.width, static_cast<float>(Display::width()));
    EXPECT_FLOAT_EQ(first.rect.height, static_cast<float>(Display::height()));
    // A quarter of each frame's time: 2.4 s of frames reach the 0.7 key; each draw shows the
    // opacity the previous pass computed.
    w.Frames(143);
    // The opening frame and these 143 make 144: 144 / 60 = 2.4 s, and a quarter of that is 0.6.
    EXPECT_NEAR(fade->fadeTime(), 0.6f, 1e-4f);
    EXPECT_NEAR(fade->alpha(), 0.7f, 1e-3f);
    // The opacity computed in frame 144 reaches the screen in frame 145.
    w.Frames(1);
    EXPECT_NEAR(Draws()[0].color.a, 0.7f, 1e-3f);
    const int gone = FramesUntilGone(200);
    // 240 frames make one unit of fade time; the pass that reaches 0 still draws its pixel.
    EXPECT_GE(145 + gone, 241);
    // 145 frames had run before the count began. The upper bound leaves room for rounding in the
    // summed frame times.
    EXPECT_LE(145 + gone, 243);
    EXPECT_TRUE(fade->done());
    // Once done, the fade must not draw again by itself.
    w.Frames(30);
    EXPECT_TRUE(Draws().empty());
}

TEST_F(FadeTest, RedoFadeAndResetBlackenTheScreenAgainOnTheNextPass) {
    for (const char* op : {"KDR_FadeCamera.RedoFade", "KDR_FadeCamera.Reset"}) {
        SCOPED_TRACE(op);
        // Here the keys are given as time and value only, and the curve reaches zero at a fade
        // time of 0.25.
        KDR_FadeCamera* fade = Fade(R"(, "FadeCurve": [[0, 1], [0.25, 0]])");
        // The fade has to finish first, otherwise the restart below would prove nothing.
        ASSERT_GT(FramesUntilGone(200), 0);
        Call(go, op);
        EXPECT_FALSE(fade->done());
        w.Frames(1);
        ASSERT_EQ(Draws().size(), 1u);
        EXPECT_FLOAT_EQ(Draws()[0].color.a, 1);
        // The authored curve fades in a quarter: 60 frames.
        const int gone = FramesUntilGone(200);
        EXPECT_GE(gone, 60);
        EXPECT_LE(gone, 62);
        // Removes this Fader and runs a frame before the next round, so that its overlay cannot
        // mix with the new one's.
        w.world.Destroy(go);
        w.Frames(1);
    }
}

TEST_F(FadeTest, FadeTimeFollowsScaledFrameTime) {
    KDR_FadeCamera* fade = Fade();
    w.world.SetTimeScale(0);
    w.Frames(60);
    EXPECT_FLOAT_EQ(fade->fadeTime(), 0);
    // With time stopped the fade does not advance, but the overlay must still be drawn, at full
    // black.
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_FLOAT_EQ(Draws()[0].color.a, 1);
    w.world.SetTimeScale(2);
    w.Frames(60);
    // 60 frames at double speed are 2 s of game time, and a quarter of that is 0.5.
    EXPECT_NEAR(fade->fadeTime(), 0.5f, 1e-4f);
}

TEST_F(FadeTest, CurveContentMustBeKeysInTimeOrder) {
    struct Case {
        const char* curve;
        const char* message;  // empty: accepted
    };
    // A key may have two numbers or four, the last two being its tangents; one number is refused,
    // as are keys that go back in time and a value that is not a list.
    for (Case c : {Case{"[[0, 1], [1, 0, -1, -1]]", ""}, Case{"[[0, 1], [0.5]]", "expected a key"},
                   Case{"[[0.5, 1], [0.2, 0]]", "time order"}, Case{"{\"t\": 1}", "list of keys"}}) {
        SCOPED_TRACE(c.curve);
        // Stays empty when the content loads without an error, which is how the accepted case is
        // recognised.
        std::string problem;
        try {
            Fade(std::string(R"(, "FadeCurve": )") + c.curve);
        } catch (const ContentError& e) {
            problem = e.issues().at(0).message;
            EXPECT_EQ(e.issues().at(0).field, "FadeCurve");
        }
        // Only a part of the message is compared, so its wording around that part may change.
        if (*c.message) EXPECT_NE(problem.find(c.message), std::string::npos) << problem;
        else EXPECT_EQ(problem, "");
    }
}

class BlurTest : public ::testing::Test {
protected:
    TestWorld w;
};

TEST_F(BlurTest, TweensTheScenesBlurToTheAmountAndBackToZero) {
    auto roots =
        w.Build(R"([{"name": "Cam", "components": [{"type": "Camera"}, {"type": "BlurEffect", "blurAmount": 1}]},
                             {"name": "Blur", "components": [{"type": "KDR_CameraBlur", "BlurAmount": 5, "BlureTime": 1}]}])");
    auto* effect = roots[0]->GetComponent<BlurEffect>();
    // The content gives the blur component no camera; it has to find the effect in the scene.
    Call(roots[1], "KDR_CameraBlur.MakeCameraBlurBlurAmount");
    // Half of the one second duration, so the amount must lie strictly between start and goal; the
    // next 0.6 s carry it past the end.
    w.Seconds(0.5);
    EXPECT_GT(effect->blurAmount, 1);
    EXPECT_LT(effect->blurAmount, 5);
    w.Seconds(0.6);
    EXPECT_FLOAT_EQ(effect->blurAmount, 5);
    Call(roots[1], "KDR_CameraBlur.MakeCameraBlurToZero");
    w.Seconds(0.5);
    EXPECT_GT(effect->blurAmount, 0);
    EXPECT_LT(effect->blurAmount, 5);
    w.Seconds(0.6);
    EXPECT_FLOAT_EQ(effect->blurAmount, 0);
}

// Every change of the blur is in the trace: where it starts from, where it goes and over how
// long, and the amount once reached; a change cut short by its camera has no second line.
TEST_F(BlurTest, EveryBlurChangeIsTracedWhenItBeginsAndWhenItEnds) {
    auto roots =
        w.Build(R"([{"name": "Cam", "components": [{"type": "Camera"}, {"type": "BlurEffect", "blurAmount": 1}]},
                             {"name": "Blur", "components": [{"type": "KDR_CameraBlur", "BlurAmount": 5, "BlureTime": 1}]}])");
    // Reads the whole trace again on each call and turns every entry into a short sentence. An
    // entry with an amount marks the end of a change, one without it the beginning.
    auto lines = [&] {
        std::vector<std::string> out;
        for (auto& l : w.Trace("effect")) {
            EXPECT_EQ(l["type"], "blur");
            EXPECT_EQ(l["object"], "/Cam");
            out.push_back(l.contains("amount")
                              ? "reached " + l["amount"].dump()
                              : "from " + l["from"].dump() + " to " + l["to"].dump() + " in " + l["duration"].dump());
        }
        return out;
    };
    Call(roots[1], "KDR_CameraBlur.MakeCameraBlurBlurAmount");
    // The first line is there before any frame has run, so it is written by the call itself.
    EXPECT_EQ(lines(), (std::vector<std::string>{"from 1.0 to 5.0 in 1.0"}));
    w.Seconds(1.1);
    Call(roots[1], "KDR_CameraBlur.MakeCameraBlurToZero");
    w.Seconds(0.5);
    // The second change starts from the 5 that was reached, not from the authored 1.
    EXPECT_EQ(lines(), (std::vector<std::string>{"from 1.0 to 5.0 in 1.0", "reached 5.0", "from 5.0 to 0.0 in 1.0"}));
    w.Seconds(0.6);
    EXPECT_EQ(lines().back(), "reached 0.0");
    Call(roots[1], "KDR_CameraBlur.MakeCameraBlurBlurAmount");
    w.Seconds(0.5);
    w.world.Destroy(roots[0]);
    w.Seconds(1);
    // Three beginnings but only two ends, because the camera went away halfway through the third
    // change.
    EXPECT_EQ(lines().size(), 5u);
    EXPECT_EQ(lines().back(), "from 0.0 to 5.0 in 1.0");
}

TEST_F(BlurTest, WithoutABlurEffectBothOperationsDoNothingAndLogNothing) {
    auto roots = w.Build(R"([{"name": "Cam", "components": [{"type": "Camera"}]},
                             {"name": "Blur", "components": [{"type": "KDR_CameraBlur", "BlurAmount": 5, "BlureTime": 1}]}])");
    // Counted after the build, so that anything logged while loading is left out.
    const size_t logBefore = w.world.logLines().size();
    Call(roots[1], "KDR_CameraBlur.MakeCameraBlurBlurAmount");
    Call(roots[1], "KDR_CameraBlur.MakeCameraBlurToZero");
    w.Seconds(1.5);
    EXPECT_EQ(w.world.logLines().size(), logBefore);
    EXPECT_EQ(w.world.Get<TweenManager>().Count(), 0);
}

TEST_F(BlurTest, AMidwayTweenDiesWithItsCamera) {
    auto roots = w.Build(R"([{"name": "Cam", "components": [{"type": "Camera"}, {"type": "BlurEffect"}]},
                             {"name": "Blur", "components": [{"type": "KDR_CameraBlur", "BlurAmount": 3, "BlureTime": 2}]}])");
    Call(roots[1], "KDR_CameraBlur.MakeCameraBlurBlurAmount");
    w.Seconds(0.5);
    // The tween has 1.5 s left when its camera goes, and the 2 s that follow run past the point
    // where it would have ended.
    w.world.Destroy(roots[0]);
    w.Seconds(2);
    EXPECT_EQ(w.world.Get<TweenManager>().Count(), 0);
}

}  // namespace
}  // namespace sk::test
