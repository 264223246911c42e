/*
 * Builds small scenes from JSON, runs the physics for a counted number of steps and compares the
 * trigger calls noted by the probes with the lines expected. A line names the object called, the
 * call and the other object, as in "Zone.enter(Walker)". The log keeps growing through a test
 * until it is cleared, so a count covers everything since the last clear. Moving an object shows
 * its effect in the next step, while deactivating one is reported at once.
 */
#include <functional>

#include <nlohmann/json.hpp>

#include "physics_fixture.h"
#include "platform/physics/collider.h"

namespace sk::test {
namespace {

// A trigger zone at the origin and a kinematic walker waiting outside it.
constexpr const char* kZoneAndWalker = R"({"objects": [
  {"name": "Zone", "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]}, {"type": "ContactProbe"}]},
  {"name": "Walker", "position": [10, 0, 0], "components": [
    {"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody", "isKinematic": true}, {"type": "ContactProbe"}]}
]})";

// The two counts are the exits expected on each side after `leave` has run: 0 for a side that was
// itself destroyed or switched off, or whose collider was, and 1 for the side that stays.
struct LeaveCase {
    const char* name;
    std::function<void(World&)> leave;
    int zoneExits, walkerExits;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class TriggerLeave : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeave, EntersOnceStaysEachStepAndExitsOnceOnTheSideThatStays) {
    w.Build(kZoneAndWalker);
    // At x = 10 with radius 0.5 the walker reaches x = 9.5 at the nearest, well clear of a zone of
    // size 4 at the origin.
    Steps(2);
    EXPECT_TRUE(ContactLog().empty());

    Obj("/Walker")->transform().set_position({1, 0, 0});
    Steps(1);
    // The whole log is compared, which fixes the order (zone first) and shows that the entering
    // step gives no stay.
    EXPECT_EQ(ContactLog(), (std::vector<std::string>{"Zone.enter(Walker)", "Walker.enter(Zone)"}));
    Steps(3);
    EXPECT_EQ(Logged("Zone.stay(Walker)"), 3);
    EXPECT_EQ(Logged("Walker.stay(Zone)"), 3);
    EXPECT_EQ(Logged("Zone.enter(Walker)"), 1);

    GetParam().leave(w.world);
    // Three steps rather than one, so an exit repeated in a later step would raise the counts
    // below.
    Steps(3);
    EXPECT_EQ(Logged("Zone.exit(Walker)"), GetParam().zoneExits);
    EXPECT_EQ(Logged("Walker.exit(Zone)"), GetParam().walkerExits);
    EXPECT_EQ(Logged("Zone.stay(Walker)"), 3) << "no stay after leaving";
    EXPECT_EQ(Logged("Zone.enter(Walker)"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeave,
    ::testing::Values(LeaveCase{"MovesAway",
                                [](World& w) {
                                    // Both objects stay alive and active here, which is why this
                                    // case alone expects an exit on both sides.
                                    w.FindByPath("/Walker")->transform().set_position({10, 0, 0});
                                },
                                1, 1},
                      LeaveCase{"WalkerDeactivated", [](World& w) { w.FindByPath("/Walker")->SetActive(false); }, 1, 0},
                      LeaveCase{"WalkerDestroyed", [](World& w) { w.Destroy(w.FindByPath("/Walker")); }, 1, 0},
                      LeaveCase{"WalkerColliderDisabled",
                                [](World& w) { w.FindByPath("/Walker")->GetComponent<Collider>()->set_enabled(false); },
                                1, 0},
                      LeaveCase{"WalkerColliderDestroyed",
                                [](World& w) { w.Destroy(w.FindByPath("/Walker")->GetComponent<Collider>()); }, 1, 0},
                      LeaveCase{"ZoneDeactivated", [](World& w) { w.FindByPath("/Zone")->SetActive(false); }, 0, 1},
                      LeaveCase{"ZoneDestroyed", [](World& w) { w.Destroy(w.FindByPath("/Zone")); }, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ExitOnDeactivationComesAtOnceAndReactivationEntersAgain) {
    w.Build(kZoneAndWalker);
    Obj("/Walker")->transform().set_position({0, 0, 0});
    Steps(2);
    ContactLog().clear();
    Obj("/Walker")->SetActive(false);
    // No step has run since SetActive: the exit came from inside that call, and the deactivated
    // walker got none.
    EXPECT_EQ(ContactLog(), (std::vector<std::string>{"Zone.exit(Walker)"}));
    Steps(2);
    EXPECT_EQ(ContactLog().size(), 1u);
    Obj("/Walker")->SetActive(true);
    Steps(1);
    // The first enters were cleared from the log, so a count of 1 is the new enter after
    // reactivation.
    EXPECT_EQ(Logged("Zone.enter(Walker)"), 1);
    EXPECT_EQ(Logged("Walker.enter(Zone)"), 1);
}

TEST_F(PhysicsTest, ADynamicBodyFallingThroughATriggerEntersAndExits) {
    w.Build(R"({"objects": [
      {"name": "Zone", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 1}, {"type": "ContactProbe"}]},
      {"name": "Rock", "position": [0, 3, 0], "components": [
        {"type": "SphereCollider", "radius": 0.25}, {"type": "Rigidbody"}, {"type": "ContactProbe"}]}
    ]})");
    Steps(100);
    EXPECT_EQ(Logged("Zone.enter(Rock)"), 1);
    EXPECT_EQ(Logged("Zone.exit(Rock)"), 1);
    EXPECT_GT(Logged("Zone.stay(Rock)"), 0);
    // The radii 1 and 0.25 add up to 1.25, so below y = -1.25 the spheres no longer touch.
    EXPECT_LT(Obj("/Rock")->transform().position().y, -1.25f) << "a trigger does not stop a body";
}

// None of the three objects has a Rigidbody. Two triggers and a plain collider share one place,
// which covers trigger against trigger as well as trigger against collider.
TEST_F(PhysicsTest, TriggerOnAStaticObjectOverlappingAStaticOneReportsNothing) {
    w.Build(R"({"objects": [
      {"name": "Zone", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]}, {"type": "ContactProbe"}]},
      {"name": "Crate", "components": [{"type": "BoxCollider"}, {"type": "ContactProbe"}]},
      {"name": "Marker", "components": [{"type": "SphereCollider", "isTrigger": true}, {"type": "ContactProbe"}]}
    ]})");
    Steps(5);
    EXPECT_TRUE(ContactLog().empty());
}

TEST_F(PhysicsTest, CallsComeInPairSequenceOrderNotPositionOrName) {
    // B is created before A, so its pairs come first although both enter in one step.
    w.Build(R"({"objects": [
      {"name": "Zone", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [6, 6, 6]}, {"type": "ContactProbe"}]},
      {"name": "B", "position": [20, 0, 0], "components": [
        {"type": "SphereCollider"}, {"type": "Rigidbody", "isKinematic": true}, {"type": "ContactProbe"}]},
      {"name": "A", "position": [-20, 0, 0], "components": [
        {"type": "SphereCollider"}, {"type": "Rigidbody", "isKinematic": true}, {"type": "ContactProbe"}]}
    ]})");
    Steps(1);
    // A is moved first and has both the smaller x and the smaller name, so an order taken from any
    // of these would put A before B.
    Obj("/A")->transform().set_position({-1, 0, 0});
    Obj("/B")->transform().set_position({1, 0, 0});
    Steps(1);
    EXPECT_EQ(ContactLog(),
              (std::vector<std::string>{"Zone.enter(B)", "B.enter(Zone)", "Zone.enter(A)", "A.enter(Zone)"}));
}

TEST_F(PhysicsTest, DestroyingFromAnEnterCallNeverGivesAnExitWithoutAnEnter) {
    // The zone's enter comes first. When it destroys the walker, the walker misses its own enter
    // and the zone gets its exit; when it destroys itself, the walker gets neither.
    w.Build(kZoneAndWalker);
    Obj("/Zone")->GetComponent<ContactProbe>()->destroyOtherOnEnter = true;
    Obj("/Walker")->transform().set_position({0, 0, 0});
    Steps(3);
    EXPECT_EQ(ContactLog(), (std::vector<std::string>{"Zone.enter(Walker)", "Zone.exit(Walker)"}));
    EXPECT_EQ(physics.bodyCount(), 1);

    ContactLog().clear();
    // Built into the same world, beside the zone that survived the first half.
    w.Build(R"({"name": "Walker2", "position": [0, 0, 0], "components": [
      {"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody", "isKinematic": true}, {"type": "ContactProbe"}]})");
    Obj("/Zone")->GetComponent<ContactProbe>()->destroyOtherOnEnter = false;
    Obj("/Zone")->GetComponent<ContactProbe>()->destroySelfOnEnter = true;
    Steps(3);
    // The zone is gone before Walker2's turn comes, so Walker2 has no enter and therefore no exit.
    // The one body left is Walker2's.
    EXPECT_EQ(ContactLog(), (std::vector<std::string>{"Zone.enter(Walker2)"}));
    EXPECT_EQ(physics.bodyCount(), 1);
}

TEST_F(PhysicsTest, TriggerCallsReachEveryEnabledBehaviourOfTheObject) {
    w.Build(R"({"objects": [
      {"name": "Zone", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 2},
        {"type": "ContactProbe"}, {"type": "ContactProbe", "enabled": false}, {"type": "ContactProbe"}]},
      {"name": "Walker", "components": [{"type": "SphereCollider"}, {"type": "Rigidbody", "isKinematic": true}]}
    ]})");
    Steps(1);
    // Three probes sit on the zone and one is disabled, so two write the same line.
    EXPECT_EQ(Logged("Zone.enter(Walker)"), 2);
}

TEST_F(PhysicsTest, TriggerOnIgnoredLayersReportsNothing) {
    w.Build(kZoneAndWalker);
    Obj("/Zone")->layer = 5;
    Obj("/Walker")->layer = 6;
    physics.IgnoreLayerCollision(5, 6);
    // Asked with the layers swapped: the setting holds for the pair, not for one direction.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(6, 5));
    Obj("/Walker")->transform().set_position({0, 0, 0});
    Steps(2);
    EXPECT_TRUE(ContactLog().empty());
    // The objects already overlap when the pair is allowed again, and the next step reports the
    // enter without any movement.
    physics.IgnoreLayerCollision(5, 6, false);
    Steps(1);
    EXPECT_EQ(Logged("Zone.enter(Walker)"), 1);
}

}  // namespace
}  // namespace sk::test
