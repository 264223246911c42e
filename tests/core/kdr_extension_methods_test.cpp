/*
 * Checks the helpers that push a 3D or 2D body with a random force by replaying their random
 * draws. The fixture seeds the world's generator, the helper draws from it, and a second generator
 * with the same seed repeats the draws in the expected order, which gives the exact velocity to
 * compare. Tests with equal lower and upper bounds fix the force, so that only the force mode and
 * the mass decide the result.
 */
#include "core/kdr_extension_methods.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/random.h"
#include "platform/physics/physics_world.h"
#include "test_world.h"

namespace sk {
namespace {

constexpr uint64_t kSeed = 4242;

// Both bodies start kinematic and without gravity, so a velocity seen later comes from the push
// alone.
struct Bodies {
    // Expected distances and velocities below multiply by 0.02, so this frame length and those
    // factors must change together.
    TestWorld w{WorldConfig{.frameDuration = 0.02}};
    Rigidbody* rb3 = nullptr;
    Rigidbody2D* rb2 = nullptr;
    Bodies() {
        w.Build(R"({"objects": [
          {"name": "Crate", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]},
          {"name": "Coin", "position": [5, 0, 0], "components": [
            {"type": "SphereCollider"}, {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0}]}
        ]})");
        rb3 = w.Get<Rigidbody>("/Crate");
        rb2 = w.Get<Rigidbody2D>("/Coin");
        // Seeding comes last, so a draw made while the scene is built cannot shift the sequence
        // the tests replay.
        w.world.random().Seed(kSeed);
    }
};

TEST(KDR_ExtensionMethods, Random3DforceDrawsXThenYThenZAndPushesAKinematicBodyAsDynamic) {
    Bodies b;
    ASSERT_TRUE(b.rb3->isKinematic);
    KDR_ExtensionMethods::AddRandom3Dforce(*b.rb3, {-1, 10, 100}, {1, 20, 200}, ForceMode::VelocityChange);

    RandomGenerator same(kSeed);
    // Declarators are initialised left to right, which fixes the draw order; as arguments of one
    // call the order would be unspecified.
    float x = same.Range(-1.0f, 1.0f), y = same.Range(10.0f, 20.0f), z = same.Range(100.0f, 200.0f);
    EXPECT_FALSE(b.rb3->isKinematic);
    EXPECT_EQ(b.rb3->velocity(), (Vector3{x, y, z}));
    EXPECT_EQ(b.w.world.random().Next(), same.Next()) << "exactly three draws";

    b.w.Frames(1);
    EXPECT_NEAR(b.w.world.FindByPath("/Crate")->transform().position().z, z * 0.02f, 1e-3) << "now simulated";
}

TEST(KDR_ExtensionMethods, Random3DforceUsesTheGivenModeAndExactBoundsWhenMinEqualsMax) {
    Bodies b;
    b.rb3->mass = 4;
    KDR_ExtensionMethods::AddRandom3Dforce(*b.rb3, {2, -3, 8}, {2, -3, 8}, ForceMode::Impulse);
    // An impulse is divided by the mass: 2/4, -3/4 and 8/4. These values are exact in binary, so
    // plain equality works.
    EXPECT_EQ(b.rb3->velocity(), (Vector3{0.5f, -0.75f, 2}));
}

TEST(KDR_ExtensionMethods, Random2DforceDrawsXThenYAndPushesAKinematicBodyAsDynamic) {
    Bodies b;
    KDR_ExtensionMethods::AddRandom2Dforce(*b.rb2, {0, 50}, {1, 60}, ForceMode2D::Impulse);
    RandomGenerator same(kSeed);
    float x = same.Range(0.0f, 1.0f), y = same.Range(50.0f, 60.0f);
    EXPECT_FALSE(b.rb2->isKinematic());
    EXPECT_EQ(b.rb2->bodyType, RigidbodyType2D::Dynamic);
    // The mass keeps its default here; impulse and velocity are equal only for a mass of 1.
    EXPECT_EQ(b.rb2->velocity(), (Vector2{x, y}));
    EXPECT_EQ(b.w.world.random().Next(), same.Next()) << "exactly two draws";

    b.w.Frames(1);
    EXPECT_NEAR(b.w.world.FindByPath("/Coin")->transform().position().y, y * 0.02f, 1e-3);
}

TEST(KDR_ExtensionMethods, Random2DforceWithEqualBoundsAppliesThatForce) {
    Bodies b;
    b.rb2->mass = 2;
    KDR_ExtensionMethods::AddRandom2Dforce(*b.rb2, {3, -7}, {3, -7}, ForceMode2D::Impulse);
    EXPECT_EQ(b.rb2->velocity(), (Vector2{1.5f, -3.5f}));
}

TEST(KDR_ExtensionMethods, ForceModeSpreadsThePushOverTheNextStepInBothDimensions) {
    // A force, unlike an impulse, changes nothing until the step that integrates it: F·dt/m.
    Bodies b;
    b.rb3->mass = 2;
    b.rb2->mass = 4;
    KDR_ExtensionMethods::AddRandom3Dforce(*b.rb3, {10, 0, -20}, {10, 0, -20}, ForceMode::Force);
    KDR_ExtensionMethods::AddRandom2Dforce(*b.rb2, {8, 40}, {8, 40}, ForceMode2D::Force);
    EXPECT_EQ(b.rb3->velocity(), (Vector3{0, 0, 0}));
    EXPECT_EQ(b.rb2->velocity(), (Vector2{0, 0}));
    b.w.Frames(1);
    // Worked out, the crate gains 10 * 0.02 / 2 = 0.1 in x, and the coin 40 * 0.02 / 4 = 0.2 in y.
    EXPECT_NEAR(b.rb3->velocity().x, 10 * 0.02f / 2, 1e-5);
    EXPECT_NEAR(b.rb3->velocity().z, -20 * 0.02f / 2, 1e-5);
    EXPECT_NEAR(b.rb2->velocity().x, 8 * 0.02f / 4, 1e-5);
    EXPECT_NEAR(b.rb2->velocity().y, 40 * 0.02f / 4, 1e-5);
}

}  // namespace
}  // namespace sk
