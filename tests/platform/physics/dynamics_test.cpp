/*
 * Checks how bodies move: falling and resting, force modes, kinematic and teleported bodies,
 * planar bodies, and results that must not depend on how many static colliders exist. Each test
 * builds a scene, sets velocities or adds forces, advances whole steps of 0.02 s and compares
 * positions and velocities with values worked out by hand. Forces are added before the step that
 * is to apply them. The rolling test builds a separate world for each run so that it can compare
 * the runs with one another.
 */
#include <cmath>

#include <nlohmann/json.hpp>

#include "physics_fixture.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rigidbody2d.h"

namespace sk::test {
namespace {

// Has to equal the frame duration given to the fixture's world, since the expected velocities and
// distances are computed from it.
constexpr float kDt = 0.02f;

// A ball dropped from 3 m onto a 1 m thick floor whose top is at y = 0.5.
constexpr const char* kDrop = R"({"objects": [
  {"name": "Floor", "layer": 9, "components": [{"type": "BoxCollider", "size": [10, 1, 10]}, {"type": "ContactProbe"}]},
  {"name": "Ball", "layer": 8, "position": [0, 3, 0], "components": [
    {"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody"}, {"type": "ContactProbe"}]}
]})";

TEST_F(PhysicsTest, AFallingBallMeetsTheFloorOnceAndComesToRestOnIt) {
    w.Build(kDrop);
    // The 2 m fall takes about 0.64 s, or 32 steps. The rest of the 3 s lets the ball settle with
    // its centre at 0.5 + 0.5 = 1, and would reveal a second enter call.
    Steps(150);
    EXPECT_EQ(Logged("Ball.collide(Floor)"), 1);
    EXPECT_EQ(Logged("Floor.collide(Ball)"), 1);
    EXPECT_NEAR(Obj("/Ball")->transform().position().y, 1.0f, 0.05f);

    auto& ball = Obj("/Ball")->GetComponent<ContactProbe>()->collisions;
    auto& floor = Obj("/Floor")->GetComponent<ContactProbe>()->collisions;
    // The sizes are asserted, not just expected, because the lines below index the first element
    // of both lists.
    ASSERT_EQ(ball.size(), 1u);
    ASSERT_EQ(floor.size(), 1u);
    EXPECT_EQ(ball[0].gameObject, Obj("/Floor"));
    EXPECT_EQ(floor[0].gameObject, Obj("/Ball"));
    // About sqrt(2 g h) after falling 2 m; the floor moves up relative to the ball.
    EXPECT_NEAR(ball[0].relativeVelocity.y, std::sqrt(2 * 9.81f * 2), 0.6f);
    EXPECT_NEAR(floor[0].relativeVelocity.y, -ball[0].relativeVelocity.y, 1e-4);
    EXPECT_NEAR(ball[0].contact.normal.y, 1, 1e-3) << "from the floor towards the ball";
    EXPECT_NEAR(floor[0].contact.normal.y, -1, 1e-3);
    EXPECT_NEAR(ball[0].contact.point.y, 0.5f, 0.1f);
    EXPECT_NEAR(Obj("/Ball")->GetComponent<Rigidbody>()->velocity().y, 0, 0.05f);
}

TEST_F(PhysicsTest, IgnoredLayersFallThroughEachOther) {
    // These are the layers of the ball (8) and the floor (9) in kDrop.
    physics.IgnoreLayerCollision(8, 9);
    w.Build(kDrop);
    Steps(60);
    EXPECT_TRUE(ContactLog().empty());
    // Unhindered, the ball falls about 7 m in 1.2 s, from y = 3 to about -4.
    EXPECT_LT(Obj("/Ball")->transform().position().y, -1.0f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float deltaV;  // for a 10 N push along x on a 2 kg body over one 0.02 s step
};

void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityByTheirAmountOverOneStep) {
    w.Build(R"({"name": "Body", "components": [
      {"type": "SphereCollider"}, {"type": "Rigidbody", "mass": 2, "useGravity": false}]})");
    auto* rb = Obj("/Body")->GetComponent<Rigidbody>();
    rb->AddForce({10, 0, 0}, GetParam().mode);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, GetParam().deltaV, 1e-5);
    // The position advances with the velocity already changed in this step: for Force, 0.1 m/s *
    // 0.02 s = 0.002 m. Moving with the old velocity would leave x at 0.
    EXPECT_NEAR(Obj("/Body")->transform().position().x, GetParam().deltaV * kDt, 1e-5);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, GetParam().deltaV, 1e-5) << "applied once, not every step";
}

// Force counts both time and mass: 10 * 0.02 / 2 = 0.1 m/s. Acceleration leaves out the mass
// (0.2), Impulse leaves out the time (5), and VelocityChange leaves out both (10).
INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10 * kDt / 2},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10 * kDt},
                                           ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 2},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, GravityAndKinematicBodies) {
    w.Build(R"({"objects": [
      {"name": "Falling", "components": [{"type": "SphereCollider"}, {"type": "Rigidbody", "mass": 3}]},
      {"name": "Held", "position": [5, 0, 0], "components": [{"type": "SphereCollider"}, {"type": "Rigidbody", "isKinematic": true}]},
      {"name": "Bare", "position": [9, 0, 0], "components": [{"type": "Rigidbody", "useGravity": false}]}
    ]})");
    auto* held = Obj("/Held")->GetComponent<Rigidbody>();
    held->AddForce({100, 0, 0}, ForceMode::VelocityChange);
    Obj("/Bare")->GetComponent<Rigidbody>()->AddForce({0, 0, 50}, ForceMode::VelocityChange);
    Steps(1);
    // The mass of 3 plays no part: one step of gravity gives 9.81 * 0.02 = 0.196 m/s downwards.
    // Gravity applied as a force without regard to mass would give a third of that.
    EXPECT_NEAR(Obj("/Falling")->GetComponent<Rigidbody>()->velocity().y, -9.81f * kDt, 1e-5);
    EXPECT_EQ(Obj("/Held")->transform().position(), (Vector3{5, 0, 0})) << "forces do not move a kinematic body";
    // One step at 50 m/s covers 50 * 0.02 = 1 m.
    EXPECT_NEAR(Obj("/Bare")->transform().position().z, 1.0f, 1e-5) << "a body without collider still moves";

    // A kinematic body moved by its transform reports the velocity of that motion.
    Obj("/Held")->transform().set_position({5, 0.5f, 0});
    Steps(1);
    // Covering 0.5 m in one 0.02 s step means 25 m/s.
    EXPECT_NEAR(held->velocity().y, 0.5f / kDt, 1e-2);
}

// Two balls rolled into each other on a floor, with `walls` static walls far off built first
// and every other one destroyed before the roll (which reorders Bullet's list of objects).
struct Roll {
    Vector3 left, right, leftVelocity;
};
// Every call makes its own world, so no physics state carries over between runs and any difference
// in the result comes from the walls.
Roll RollTwoBalls(int walls) {
    TestWorld w{WorldConfig{.frameDuration = 0.02}};
    nlohmann::json scene = {{"objects", nlohmann::json::array()}};
    for (int i = 0; i < walls; ++i)
        scene["objects"].push_back({{"name", "Wall" + std::to_string(i)},
                                    {"position", {100 + 3 * i, 1, 100}},
                                    {"components", {{{"type", "BoxCollider"}, {"size", {2, 2, 2}}}}}});
    w.Build(scene.dump());
    // With 3 walls this removes Wall0 and Wall2 and leaves Wall1. With none, the loop does nothing
    // and the first scene stays empty.
    for (int i = 0; i < walls; i += 2) w.world.Destroy(w.world.FindByPath("/Wall" + std::to_string(i)));
    // The frame separates the removal of the walls from the 40 frames of the roll, which start
    // only after the balls are built.
    w.Frames(1);
    w.Build(R"({"objects": [
      {"name": "Floor", "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
      {"name": "Left", "position": [-2, 1, 0], "components": [{"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody"}]},
      {"name": "Right", "position": [2, 1, 0], "components": [{"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody"}]}
    ]})");
    auto* left = w.world.FindByPath("/Left")->GetComponent<Rigidbody>();
    left->set_velocity({4, 0, 0});
    w.world.FindByPath("/Right")->GetComponent<Rigidbody>()->set_velocity({-4, 0, 0});
    // The balls start with 3 m between their surfaces and close at 8 m/s, so they meet after about
    // 19 frames. The remaining frames cover the contact, where the order in which pairs are solved
    // could change the outcome.
    w.Frames(40);
    return {w.world.FindByPath("/Left")->transform().position(), w.world.FindByPath("/Right")->transform().position(),
            left->velocity()};
}

TEST(PhysicsStaticColliders, MovingBodiesCollideAlikeWithAndWithoutThousandsOfStaticOnes) {
    const Roll alone = RollTwoBalls(0);
    // Without contact each would have rolled 3.2 m on, through the other.
    EXPECT_LT(alone.left.x, -0.45f) << "the balls met and stopped each other";
    // Two touching spheres of radius 0.5 have their centres at x = -0.5 and 0.5, so both limits
    // allow 0.05 m of overlap.
    EXPECT_GT(alone.right.x, 0.45f);
    for (int walls : {3, 2000}) {
        const Roll among = RollTwoBalls(walls);
        EXPECT_EQ(among.left, alone.left) << walls << " walls";
        EXPECT_EQ(among.right, alone.right) << walls << " walls";
        EXPECT_EQ(among.leftVelocity, alone.leftVelocity) << walls << " walls";
    }
}

TEST_F(PhysicsTest, AColliderFollowsItsRigidbodyBeingAddedAndRemoved) {
    w.Build(R"({"name": "Rock", "position": [0, 10, 0], "components": [{"type": "SphereCollider"}]})");
    GameObject* rock = Obj("/Rock");
    Steps(5);
    EXPECT_EQ(rock->transform().position().y, 10.0f);
    auto* rb = rock->AddComponent<Rigidbody>();
    Steps(5);
    // Five steps of gravity drop the rock by 9.81 * 0.02 * 0.02 * (1 + 2 + 3 + 4 + 5), about 0.06
    // m. The height is kept so that the steps after disabling the body can be held against it.
    float y = rock->transform().position().y;
    EXPECT_LT(y, 10.0f);
    rb->set_enabled(false);
    Steps(5);
    EXPECT_EQ(rock->transform().position().y, y) << "without its rigid body the collider is static again";
}

TEST_F(PhysicsTest, ABodyTeleportedByItsTransformContinuesFromThere) {
    w.Build(
        R"({"name": "Puck", "components": [{"type": "SphereCollider"}, {"type": "Rigidbody", "useGravity": false}]})");
    auto* rb = Obj("/Puck")->GetComponent<Rigidbody>();
    rb->set_velocity({1, 0, 0});
    Steps(1);
    Obj("/Puck")->transform().set_position({100, 0, 0});
    Steps(1);
    // The puck moves on by one step of its own 1 m/s, 0.02 m from the new place. Unlike a
    // kinematic body, it must not take the jump for motion: nearly 100 m in one step would read as
    // about 5000 m/s.
    EXPECT_NEAR(Obj("/Puck")->transform().position().x, 100 + kDt, 1e-4);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5);
}

TEST_F(PhysicsTest, A2DBodyStaysInItsPlaneWhereA3DBodySlidesOut) {
    // A floor tilted about x sends a 3D ball off along z; the 2D one keeps its z and its facing.
    w.Build(R"({"objects": [
      {"name": "Ramp", "rotation": [30, 0, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
      {"name": "Flat", "position": [0, 3, 2], "components": [{"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody2D"}]},
      {"name": "Free", "position": [6, 3, 2], "components": [{"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody"}]}
    ]})");
    auto* flat = Obj("/Flat")->GetComponent<Rigidbody2D>();
    // The push lies in the body's plane, so the later check on x can tell a body held to its plane
    // from one that is simply frozen.
    flat->AddForce({2, 0}, ForceMode2D::Impulse);
    Steps(100);
    Vector3 p = Obj("/Flat")->transform().position();
    EXPECT_FLOAT_EQ(p.z, 2.0f);
    Vector3 e = Obj("/Flat")->transform().eulerAngles();
    // Maps angles just below 360 to just below 0, so a tiny negative tilt passes: 359.9995 + 180
    // wraps to 179.9995, and taking off 180 leaves -0.0005.
    EXPECT_NEAR(std::fmod(e.x + 180, 360) - 180, 0, 1e-3);
    EXPECT_NEAR(std::fmod(e.y + 180, 360) - 180, 0, 1e-3);
    EXPECT_GT(p.x, 1.0f) << "it still moves in the plane";
    EXPECT_GT(std::fabs(Obj("/Free")->transform().position().z - 2), 1.0f) << "the 3D control leaves the plane";
}

TEST_F(PhysicsTest, ForceModes2D) {
    w.Build(R"({"objects": [
      {"name": "A", "components": [{"type": "SphereCollider"}, {"type": "Rigidbody2D", "mass": 2, "gravityScale": 0}]},
      {"name": "B", "position": [5, 0, 0], "components": [{"type": "SphereCollider"}, {"type": "Rigidbody2D", "mass": 2, "gravityScale": 0}]},
      {"name": "K", "position": [9, 0, 0], "components": [{"type": "SphereCollider"}, {"type": "Rigidbody2D", "bodyType": "Kinematic"}]}
    ]})");
    Obj("/A")->GetComponent<Rigidbody2D>()->AddForce({10, 4}, ForceMode2D::Force);
    Obj("/B")->GetComponent<Rigidbody2D>()->AddForce({10, 4}, ForceMode2D::Impulse);
    auto* k = Obj("/K")->GetComponent<Rigidbody2D>();
    EXPECT_TRUE(k->isKinematic());
    k->AddForce({10, 4}, ForceMode2D::Impulse);
    Steps(1);
    Vector2 a = Obj("/A")->GetComponent<Rigidbody2D>()->velocity(),
            b = Obj("/B")->GetComponent<Rigidbody2D>()->velocity();
    // Force is scaled by the step and divided by the mass, 10 * 0.02 / 2 = 0.1, while Impulse is
    // only divided by the mass, 10 / 2 = 5.
    EXPECT_NEAR(a.x, 10 * kDt / 2, 1e-5);
    EXPECT_NEAR(a.y, 4 * kDt / 2, 1e-5);
    EXPECT_NEAR(b.x, 5, 1e-5);
    EXPECT_NEAR(b.y, 2, 1e-5);
    // K has no gravityScale of 0 in the scene, so an exact zero shows that neither the impulse nor
    // gravity acts on a kinematic body.
    EXPECT_EQ(k->velocity(), (Vector2{0, 0}));
}

}  // namespace
}  // namespace sk::test
