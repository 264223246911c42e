/*
 * Checks a tween that is authored as component data: each case builds an object from JSON, steps a
 * 60 fps test world by whole frames and compares the transform with values worked out by hand.
 * With the default duration of 1 and linear ease, 30 frames are half the way. The cases reach the
 * running tween in two ways, through the manager by the id "pulse" or through a binding that names
 * an operation on the component. Later cases cover lifetime, where destroying the component or its
 * object must remove the tween at once, and enum values that must be refused at load.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/reflect/binding.h"
#include "platform/tween/tween_animation.h"
#include "tween_fixture.h"

namespace sk::test {
namespace {

class TweenAnimationTest : public TweenTest {
protected:
    // One object with a TweenAnimation whose fields are given as JSON members.
    GameObject* Animated(const std::string& fields, const std::string& position = "[0, 0, 0]") {
        // The case's fields replace the defaults: a key given twice is a content error.
        nlohmann::json comp =
            nlohmann::json::parse(R"({"type": "TweenAnimation", "id": "pulse", "duration": 1, "ease": "Linear"})");
        comp.update(nlohmann::json::parse("{" + fields + "}"));
        return w.Build(R"({"name": "Coin", "position": )" + position + R"(, "components": [)" + comp.dump() + "]}")[0];
    }
    // Goes through a Binding by name, as authored content would, not through a direct method call.
    // A failed ASSERT_TRUE returns from this helper only, so Invoke is skipped but the calling
    // test carries on.
    void Call(GameObject* go, const std::string& op) {
        Binding b;
        ASSERT_TRUE(b.Add(go, "TweenAnimation." + op));
        b.Invoke();
    }
    static void ExpectNear(Vector3 got, Vector3 want) {
        EXPECT_NEAR(got.x, want.x, 1e-3f);
        EXPECT_NEAR(got.y, want.y, 1e-3f);
        EXPECT_NEAR(got.z, want.z, 1e-3f);
    }
};

TEST_F(TweenAnimationTest, AuthoredScaleYoyoPlaysOnItsOwnAndStaysForReplay) {
    GameObject* go = Animated(R"("animationType": "Scale", "endValue": [2, 2, 2], "loops": 2, "loopType": "Yoyo")");
    Transform& t = go->transform();
    // Half of the first leg from 1 to 2 gives 1.5. The next 90 frames bring the total to 120, two
    // full legs, so the yoyo is back at 1.
    w.Frames(30);
    ExpectNear(t.localScale(), {1.5f, 1.5f, 1.5f});
    w.Frames(90);
    ExpectNear(t.localScale(), {1, 1, 1});
    auto found = tweens.Find("pulse");
    // The finished tween can still be found, unlike one made in code with default settings, and
    // that is what gives DORestart something to replay.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].IsComplete());
    Call(go, "DORestart");
    w.Frames(15);
    ExpectNear(t.localScale(), {1.25f, 1.25f, 1.25f});
}

TEST_F(TweenAnimationTest, WithoutAutoPlayItWaitsForAPlayByIdOrBinding) {
    // No animationType is given, so the checks on localScale also pin scaling as the default.
    GameObject* go = Animated(R"("autoPlay": false, "endValue": [3, 1, 1], "ease": "InBounce")");
    w.Frames(30);
    ExpectNear(go->transform().localScale(), {1, 1, 1});
    EXPECT_EQ(tweens.Play("pulse"), 1);
    w.Frames(30);
    // The expected value is start plus distance times ease, with start 1 and distance 2, so only
    // the ease curve is taken from the code under test.
    EXPECT_NEAR(go->transform().localScale().x, 1 + 2 * EaseValue(Ease::InBounce, 0.5f), 1e-3f);
    Call(go, "DOPause");
    w.Frames(30);
    EXPECT_NEAR(go->transform().localScale().x, 1 + 2 * EaseValue(Ease::InBounce, 0.5f), 1e-3f);
    Call(go, "DOPlay");
    w.Frames(30);
    ExpectNear(go->transform().localScale(), {3, 1, 1});
}

TEST_F(TweenAnimationTest, RewindAndKillOperationsReachTheTween) {
    GameObject* go = Animated(R"("animationType": "LocalMove", "endValue": [0, 4, 0], "delay": 0.5)", "[1, 0, 0]");
    // The 0.5 second delay uses 30 frames and the other 30 cover half the move: x goes from 1
    // towards 0 and y from 0 towards 4, giving 0.5 and 2.
    w.Frames(60);
    ExpectNear(go->transform().localPosition(), {0.5f, 2, 0});
    Call(go, "DORewind");
    ExpectNear(go->transform().localPosition(), {1, 0, 0});
    // Rewinding also stops the tween. Were it still playing, these 60 frames would bring it to the
    // halfway point again.
    w.Frames(60);
    ExpectNear(go->transform().localPosition(), {1, 0, 0});
    Call(go, "DORestart");
    w.Frames(60);
    ExpectNear(go->transform().localPosition(), {0.5f, 2, 0});
    Call(go, "DOKill");
    EXPECT_EQ(tweens.Count(), 0);
    w.Frames(30);
    ExpectNear(go->transform().localPosition(), {0.5f, 2, 0});
    Call(go, "DOPlay");  // a fresh tween from where the object now is
    // 30 frames of delay plus 60 of movement, so the new tween needs all 90 to arrive.
    w.Frames(90);
    ExpectNear(go->transform().localPosition(), {0, 4, 0});
}

TEST_F(TweenAnimationTest, RelativeMoveIgnoringTimeScaleRunsWhilePaused) {
    GameObject* go =
        Animated(R"("animationType": "LocalMove", "endValue": [0, 2, 0], "isRelative": true, "ignoreTimeScale": true)",
                 "[1, 1, 0]");
    w.world.SetTimeScale(0);
    // World time stands still, so only unscaled time can move the object. The end is the start
    // plus the offset: [1, 1, 0] + [0, 2, 0] = [1, 3, 0].
    w.Frames(60);
    ExpectNear(go->transform().localPosition(), {1, 3, 0});
}

TEST_F(TweenAnimationTest, LocalRotateTurnsTheObjectAndLoopsForever) {
    GameObject* go = Animated(R"("animationType": "LocalRotate", "endValue": [0, 0, 90], "loops": -1)");
    // One and a half loops: half of 90 degrees is 45, and the tween is still playing after the
    // first loop ended.
    w.Frames(90);
    EXPECT_NEAR(go->transform().localEulerAngles().z, 45.0f, 1e-2f);
    EXPECT_TRUE(tweens.Find("pulse")[0].IsPlaying());
}

TEST_F(TweenAnimationTest, DestroyingTheComponentOrItsObjectKillsItsTween) {
    GameObject* a = Animated(R"("endValue": [2, 2, 2])");
    // Both objects carry the default id "pulse", so the counts also show that two tweens may share
    // an id and that destroying one owner leaves the other's tween alone.
    GameObject* b = Animated(R"("endValue": [2, 2, 2])");
    w.Frames(1);
    EXPECT_EQ(tweens.Count(), 2);
    w.world.Destroy(a->GetComponent<TweenAnimation>());
    EXPECT_EQ(tweens.Count(), 1);
    Vector3 scaleA = a->transform().localScale();
    w.world.Destroy(b);
    EXPECT_EQ(tweens.Count(), 0);
    w.Frames(30);
    EXPECT_EQ(a->transform().localScale(), scaleA);
}

TEST_F(TweenAnimationTest, UnknownEaseOrAnimationTypeIsAContentError) {
    for (const char* fields : {R"("ease": "Wobbly")", R"("animationType": "Fade")"}) {
        SCOPED_TRACE(fields);
        try {
            w.Build(R"({"name": "C", "components": [{"type": "TweenAnimation", )" + std::string(fields) + "}]}");
            // Reached only when Build did not throw, which would mean the bad value was accepted.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            ASSERT_EQ(e.issues().size(), 1u);
            EXPECT_NE(e.issues()[0].message.find("unknown value"), std::string::npos) << e.issues()[0].Format();
        }
    }
}

}  // namespace
}  // namespace sk::test
