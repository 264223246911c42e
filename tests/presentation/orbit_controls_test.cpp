/*
 * Checks two finger-driven turns through their common FingerTurn type, one orbiting a camera
 * around a target and one turning a model in place, and a plain spinning Rotate. Step feeds the
 * pointer and the mouse axes to the input and then runs one frame, which is also one physics step,
 * so expected angles are per-step amounts times steps. A drag moves the target rotation, the
 * current rotation follows it smoothly, and after release the object idles in the direction of the
 * last clear drag.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/physics/physics_world.h"
#include "presentation/kdr_move_around_object.h"
#include "presentation/kdr_rotate_object_with_finger.h"
#include "test_world.h"

namespace sk::test {
namespace {

WorldConfig OneStepPerFrame() {
    WorldConfig c;
    c.frameDuration = 0.02;  // exactly one physics step per frame
    return c;
}

// A camera orbiting a target and a model turning under the finger, driven through the input axes.
class OrbitTest : public ::testing::Test {
protected:
    OrbitTest() : w(OneStepPerFrame()) {}

    // Both kinds are built with a collider, for the press test, and a MovementSpeed of 2, which is
    // the idle turn per step in degrees. Only the orbit gets a target reference, yet the Target
    // object is built for both, so looping cases destroy both objects. Extra fields must begin
    // with a comma.
    FingerTurn* Make(bool orbit, const std::string& fields = "") {
        const std::string type = orbit ? "KDR_MoveAroundObject" : "KDR_RotateObjectWithFinger";
        const std::string target = orbit ? R"(, "_target": "/Target")" : "";
        auto roots = w.Build(R"([{"name": "Target", "position": [1, 2, 3]},
            {"name": "Turner", "components": [{"type": "BoxCollider"}, {"type": ")" +
                             type + R"(", "MovementSpeed": 2)" + target + fields + "}]}]");
        go = roots[1];
        return go->GetComponent<FingerTurn>();
    }
    // One step with the pointer held or not and the axes at these values.
    void Step(bool down, float x = 0, float y = 0) {
        // Input is set before the frame that reads it. Leaving out an axis sets it to zero, so no
        // drag carries over from the step before.
        w.world.input().SetPointer({0, 0}, down);
        w.world.input().SetAxis("Mouse X", x);
        w.world.input().SetAxis("Mouse Y", y);
        w.Frames(1);
    }
    // Yaw gained per step over a few idle steps with the finger up.
    float IdleTurnPerStep(FingerTurn* t) {
        // This step lets the release take effect first, so the yaw is sampled when only idle
        // turning is left.
        Step(false);
        const float before = t->rotationY();
        for (int i = 0; i < 4; ++i) Step(false);
        return (t->rotationY() - before) / 4;
    }

    TestWorld w;
    GameObject* go = nullptr;
};

TEST_F(OrbitTest, IdleTurnAfterReleaseFollowsTheLastClearDrag) {
    struct Case {
        bool orbit;
        const char* fields;
        float drag, idle;
    };
    // The model turns against the drag, so its idle signs are the opposite of the orbit's.
    // RotateReverse set to false flips the orbit's idle direction but not the drag itself.
    const Case cases[] = {
        {true, "", 0.1f, 2},
        {true, "", -0.1f, -2},
        {true, R"(, "RotateReverse": false)", 0.1f, -2},
        {true, R"(, "RotateReverse": false)", -0.1f, 2},
        {false, "", 0.1f, -2},
        {false, "", -0.1f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.orbit ? "orbit" : "finger") + c.fields + " drag " + std::to_string(c.drag));
        FingerTurn* t = Make(c.orbit, c.fields);
        w.Frames(1);
        Step(true, c.drag);
        // The drag itself turns by the sensitivity's multiple, against it for the model.
        EXPECT_FLOAT_EQ(t->mouseX, (c.orbit ? 3 : -3) * c.drag);
        EXPECT_FLOAT_EQ(IdleTurnPerStep(t), c.idle);
        // While idling, mouseX holds the idle turn in place of the drag.
        EXPECT_FLOAT_EQ(t->mouseX, c.idle);
        w.world.Destroy(go);
        // The next round builds a new Target at the same path, so the old one must be gone before
        // the lookup by path is used again.
        w.world.Destroy(w.world.FindByPath("/Target"));
        w.Frames(1);
    }
}

TEST_F(OrbitTest, ATinyDragKeepsThePreviousIdleDirection) {
    for (bool orbit : {true, false}) {
        SCOPED_TRACE(orbit ? "orbit" : "finger");
        FingerTurn* t = Make(orbit);
        w.Frames(1);
        // Never dragged clearly: not clockwise, which idles negatively for both.
        Step(true, 0.009f);  // under 0.03 after sensitivity
        EXPECT_FALSE(t->CloackWiseMoment);
        // Minus the MovementSpeed of 2.
        EXPECT_FLOAT_EQ(IdleTurnPerStep(t), -2);
        // The signs differ because the model's drag is negated: 3 * 0.1 and -3 * -0.1 both give
        // 0.3, well above the 0.03 limit.
        Step(true, orbit ? 0.1f : -0.1f);  // clearly clockwise
        // The opposite way, but only 0.027 after sensitivity, so the direction must not flip.
        Step(true, orbit ? -0.009f : 0.009f);
        EXPECT_TRUE(t->CloackWiseMoment);
        EXPECT_FLOAT_EQ(IdleTurnPerStep(t), 2);
        w.world.Destroy(go);
        w.world.Destroy(w.world.FindByPath("/Target"));
        w.Frames(1);
    }
}

TEST_F(OrbitTest, PitchStaysWithinItsLimitsHoweverFarTheDrag) {
    FingerTurn* t = Make(true);
    w.Frames(1);
    float highest = 0, lowest = 0;
    // A step adds 3 * 5 = 15 degrees, so the target pitch is at its limit by the third step; the
    // others give the smoothed rotation time to catch up.
    for (int i = 0; i < 100; ++i) {
        Step(true, 0, 5);
        highest = std::max(highest, t->currentRotation().x);
        EXPECT_LE(t->rotationX(), 40);
    }
    EXPECT_FLOAT_EQ(t->rotationX(), 40);
    EXPECT_NEAR(highest, 40, 1e-3f);
    // The smoothed pitch must approach the limit without shooting past it, which is why its
    // extreme is tracked over all steps and not only read at the end.
    EXPECT_LE(highest, 40.0f);
    for (int i = 0; i < 100; ++i) {
        Step(true, 0, -5);
        lowest = std::min(lowest, t->currentRotation().x);
        EXPECT_GE(t->rotationX(), -40);
    }
    EXPECT_FLOAT_EQ(t->rotationX(), -40);
    EXPECT_NEAR(lowest, -40, 1e-3f);
    EXPECT_GE(lowest, -40.0f);
}

TEST_F(OrbitTest, CustomPitchLimitsAreAuthored) {
    FingerTurn* t = Make(false, R"(, "_rotationXMinMax": [-10, 25], "_mouseSensitivity": 1)");
    w.Frames(1);
    // With a sensitivity of 1 a step adds 4 degrees, so ten steps ask for 40 and stop at 25.
    for (int i = 0; i < 10; ++i) Step(true, 0, 4);
    EXPECT_FLOAT_EQ(t->rotationX(), 25);
    // From 25 down to -10 is 35 degrees, nine steps of 4; the rest push against the lower limit.
    for (int i = 0; i < 20; ++i) Step(true, 0, -4);
    EXPECT_FLOAT_EQ(t->rotationX(), -10);
}

TEST_F(OrbitTest, AHeldStillFingerGivesNoIdleTurn) {
    FingerTurn* t = Make(true);
    w.Frames(1);
    Step(true, 0.1f);
    const float yaw = t->rotationY();
    // A finger held without moving is not a release: the yaw stays put and mouseX falls to zero.
    for (int i = 0; i < 10; ++i) Step(true);
    EXPECT_TRUE(t->isFingerDown);
    EXPECT_FLOAT_EQ(t->rotationY(), yaw);
    EXPECT_FLOAT_EQ(t->mouseX, 0);
    Step(false);
    EXPECT_FALSE(t->isFingerDown);
    // The earlier drag still decides the direction, so the first step after release turns by +2.
    EXPECT_FLOAT_EQ(t->rotationY(), yaw + 2);
}

TEST_F(OrbitTest, APressOnTheCollidersObjectHoldsTheTurnUntilReleased) {
    for (bool orbit : {true, false}) {
        SCOPED_TRACE(orbit ? "orbit" : "finger");
        FingerTurn* t = Make(orbit);
        w.Frames(1);
        PhysicsWorld& physics = w.world.Get<PhysicsWorld>();
        // The frame may have moved the object, so physics needs its current pose before the ray is
        // cast.
        physics.SyncTransforms();
        // The ray starts 10 in front of the object along z and points straight at it.
        ASSERT_EQ(physics.PointerDown(go->transform().position() - Vector3{0, 0, 10}, {0, 0, 1}), go);
        EXPECT_TRUE(w.Logged("Its Calling here"));
        EXPECT_TRUE(t->isFingerDown);
        const float yaw = t->rotationY();
        // The input says the pointer is up, but the press on the collider still holds the turn
        // until PointerUp.
        for (int i = 0; i < 5; ++i) Step(false);
        EXPECT_FLOAT_EQ(t->rotationY(), yaw);
        physics.PointerUp();
        EXPECT_FALSE(t->isFingerDown);
        EXPECT_NE(IdleTurnPerStep(t), 0);
        w.world.Destroy(go);
        w.world.Destroy(w.world.FindByPath("/Target"));
        w.Frames(1);
    }
}

TEST_F(OrbitTest, TheOrbitingCameraLooksAtItsTargetFromItsDistance) {
    FingerTurn* t = Make(true, R"(, "_distanceFromTarget": 4)");
    w.Frames(1);
    const float yaw = t->rotationY();  // the first step's idle turn
    // A step turns 3 * 3 = 9 degrees of yaw and 3 * 2 = 6 of pitch, so ten steps ask for 90 and
    // 60.
    for (int i = 0; i < 10; ++i) Step(true, 3, 2);
    // The finger stays down and still, so the smoothing can settle without any idle turn being
    // added.
    for (int i = 0; i < 100; ++i) Step(true);
    Transform& cam = go->transform();
    const Vector3 target{1, 2, 3};
    EXPECT_NEAR(Vector3::Distance(cam.position(), target), 4, 1e-4f);
    const Vector3 towards = (target - cam.position()).normalized();
    // A dot product of 1 between two unit vectors means that the camera looks straight at the
    // target.
    EXPECT_NEAR(Vector3::Dot(towards, cam.forward()), 1, 1e-5f);
    // Smoothing has settled on the target rotation: 90 more yaw, pitch 60 clamped to 40.
    EXPECT_NEAR(t->currentRotation().y, yaw + 90, 0.01f);
    EXPECT_NEAR(t->currentRotation().x, 40, 0.01f);
    EXPECT_NEAR(cam.localEulerAngles().y, yaw + 90, 0.01f);
    EXPECT_NEAR(cam.localEulerAngles().x, 40, 0.01f);
}

TEST_F(OrbitTest, TheFingerTurnedModelStaysWhereItIs) {
    FingerTurn* t = Make(false);
    go->transform().set_position({5, 0, -2});
    w.Frames(1);
    const float yaw = t->rotationY();
    // Ten steps of -3 * 3 = -9 degrees make -90, against the drag.
    for (int i = 0; i < 10; ++i) Step(true, 3);
    for (int i = 0; i < 100; ++i) Step(true);
    EXPECT_EQ(go->transform().position(), (Vector3{5, 0, -2}));
    EXPECT_NEAR(t->currentRotation().y, yaw - 90, 0.01f);
    // Euler angles read back between 0 and 360, so a negative yaw comes back with 360 added: -92
    // would read as 268.
    EXPECT_NEAR(go->transform().localEulerAngles().y, 360 + yaw - 90, 0.01f);
}

TEST(Rotate, SpinsAHundredDegreesASecondOfGameTime) {
    TestWorld w;
    GameObject* go = w.Build(R"({"name": "Coin", "rotation": [10, 30, 0], "components": [{"type": "Rotate"}]})")[0];
    w.Frames(30);
    // 30 frames are half a second, so 50 degrees are added to the authored 30; the x angle keeps
    // its 10.
    EXPECT_NEAR(go->transform().eulerAngles().y, 80, 1e-3f);
    EXPECT_NEAR(go->transform().eulerAngles().x, 10, 1e-3f);
    w.world.SetTimeScale(0);
    w.Frames(30);
    EXPECT_NEAR(go->transform().eulerAngles().y, 80, 1e-3f);
    w.world.SetTimeScale(1);
    w.Frames(180);  // past a full turn: the angle keeps growing and wraps when read back
    // 180 frames add 300 degrees to 80, and 380 reads back as 20.
    EXPECT_NEAR(go->transform().eulerAngles().y, 20, 1e-2f);
}

}  // namespace
}  // namespace sk::test
