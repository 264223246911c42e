/*
 * Builds small scenes from JSON and checks which contact calls, pointer calls and query results
 * the physics world gives for them. The contact tests attach ContactProbe components, advance a
 * number of steps and count matching entries in the shared ContactLog(), which the fixture empties
 * before each test. The query tests place one collider and vary its layer and the mask. The layer
 * pair test sets its ignore rule before building the scene and judges by where the bodies end up.
 */
#include <string>

#include <nlohmann/json.hpp>

#include "physics_fixture.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rigidbody2d.h"

namespace sk::test {
namespace {

// The body a sphere gets: none (static), a kinematic one or a dynamic one without gravity.
std::string BodyJson(const char* kind) {
    // Each fragment starts with a comma because it is appended after the last component of a JSON
    // array. "static" matches no branch and so adds nothing.
    std::string k = kind;
    if (k == "kinematic") return R"(, {"type": "Rigidbody", "isKinematic": true})";
    if (k == "dynamic") return R"(, {"type": "Rigidbody", "useGravity": false})";
    if (k == "dynamic2d") return R"(, {"type": "Rigidbody2D", "gravityScale": 0})";
    return "";
}

struct PairCase {
    const char* name;
    const char* mover;  // starts 3 m left of the target and comes at 10 m/s
    const char* target;
    int enters;  // OnCollisionEnter calls on each side
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PairCase; failures then show the case name instead of the raw bytes of the struct.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class SolidPairs : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(SolidPairs, ReportOneCollisionEnterToEachSideWhenAtLeastOneMoves) {
    const PairCase& c = GetParam();
    w.Build(std::string(R"({"objects": [
      {"name": "Mover", "position": [-3, 0, 0], "components": [{"type": "SphereCollider", "radius": 0.5},
        {"type": "ContactProbe"})") +
            BodyJson(c.mover) + R"(]},
      {"name": "Target", "components": [{"type": "SphereCollider", "radius": 0.5},
        {"type": "ContactProbe"})" +
            BodyJson(c.target) + R"(]}
    ]})");
    GameObject* mover = Obj("/Mover");
    std::string kind = c.mover;
    // A kinematic mover has a Rigidbody too, so the kind is checked as well: that mover is carried
    // by its transform and gets no velocity here.
    if (auto* rb = mover->GetComponent<Rigidbody>(); rb && kind == "dynamic") rb->set_velocity({10, 0, 0});
    if (auto* rb = mover->GetComponent<Rigidbody2D>()) rb->set_velocity({10, 0});
    // Static and kinematic movers are carried by their transform until the first report.
    bool carried = kind == "static" || kind == "kinematic";
    // Moving 0.2 m per 0.02 s step equals the 10 m/s of the dynamic movers. The surfaces start 2 m
    // apart and meet after about 10 steps. The static pair logs nothing, so it uses all 20 steps
    // and is carried 4 m, from x = -3 through the target to x = 1.
    for (int i = 0; i < 20 && ContactLog().empty(); ++i) {
        if (carried) mover->transform().set_position(mover->transform().position() + Vector3{0.2f, 0, 0});
        Steps(1);
    }
    // The extra steps would expose an enter call that is repeated while the two stay in contact.
    Steps(20);
    EXPECT_EQ(Logged("Mover.collide(Target)"), c.enters);
    EXPECT_EQ(Logged("Target.collide(Mover)"), c.enters);
    EXPECT_EQ(ContactLog().size(), static_cast<size_t>(2 * c.enters)) << "no trigger calls between solids";
}

INSTANTIATE_TEST_SUITE_P(Kinds, SolidPairs,
                         ::testing::Values(PairCase{"DynamicIntoStatic", "dynamic", "static", 1},
                                           PairCase{"DynamicIntoDynamic", "dynamic", "dynamic", 1},
                                           PairCase{"Dynamic2DIntoStatic", "dynamic2d", "static", 1},
                                           PairCase{"KinematicIntoStatic", "kinematic", "static", 1},
                                           PairCase{"KinematicIntoKinematic", "kinematic", "kinematic", 1},
                                           PairCase{"KinematicIntoDynamic", "kinematic", "dynamic", 1},
                                           PairCase{"StaticMovedIntoStatic", "static", "static", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CollisionAndPointerCallsReachEveryEnabledBehaviourOfTheObject) {
    w.Build(R"({"objects": [
      {"name": "Wall", "position": [0, 0, 5], "components": [{"type": "BoxCollider", "size": [4, 4, 1]},
        {"type": "ContactProbe"}, {"type": "ContactProbe", "enabled": false}, {"type": "ContactProbe"}]},
      {"name": "Ball", "position": [0, 0, 3], "components": [{"type": "SphereCollider", "radius": 0.5},
        {"type": "Rigidbody", "useGravity": false}]}
    ]})");
    Obj("/Ball")->GetComponent<Rigidbody>()->set_velocity({0, 0, 10});
    Steps(20);
    // The wall carries three probes, one of them disabled, so a single collision leaves two
    // entries.
    EXPECT_EQ(Logged("Wall.collide(Ball)"), 2);

    // Emptied so that the last comparison sees pointer calls alone. The wall spans x from -2 to 2
    // and the ball only -0.5 to 0.5, so a ray at x = 1.5 passes the ball and reaches the wall.
    ContactLog().clear();
    // Beside the ball, which rests against the wall.
    physics.PointerDown({1.5f, 0, 0}, {0, 0, 1});
    physics.PointerUp();
    EXPECT_EQ(ContactLog(), (std::vector<std::string>{"Wall.down", "Wall.down", "Wall.up", "Wall.up"}));
}

// Layers at both ends of the range, masks that name them alone or everything but them.
struct LayerCase {
    int layer;
    int mask;
    bool found;
};

class LayerMasks : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMasks, QueriesFindAColliderExactlyWhenTheMaskHasItsLayer) {
    const LayerCase& c = GetParam();
    w.Build(R"({"name": "Post", "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]})");
    Obj("/Post")->layer = c.layer;
    RaycastHit hit;
    EXPECT_EQ(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, c.mask, hit), c.found);
    EXPECT_EQ(physics.RaycastAll({0, 0, 0}, {0, 0, 1}, 100, c.mask).size(), c.found ? 1u : 0u);
    EXPECT_EQ(physics.OverlapSphere({0, 0, 5}, 1, c.mask).size(), c.found ? 1u : 0u);
}

// The shift is done on an unsigned value to keep it out of a signed int's sign bit. The cast
// yields the int with only bit 31 set, which is negative, so mask tests must not rely on a mask
// being above zero.
constexpr int kTop = static_cast<int>(1u << 31);

INSTANTIATE_TEST_SUITE_P(Ends, LayerMasks,
                         ::testing::Values(LayerCase{0, 1, true}, LayerCase{0, ~1, false}, LayerCase{31, kTop, true},
                                           LayerCase{31, ~kTop, false}, LayerCase{31, kAllLayers, true},
                                           LayerCase{17, 1 << 17, true}, LayerCase{17, 0, false}));

TEST_F(PhysicsTest, IgnoringTheTopLayerAgainstLayerZeroKeepsOtherPairsColliding) {
    physics.IgnoreLayerCollision(31, 0);
    // The pair was set as (31, 0) and is read as (0, 31): the order of the two layers must not
    // matter.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(0, 31));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(31, 30));
    w.Build(R"({"objects": [
      {"name": "Floor", "layer": 0, "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]},
      {"name": "Ghost", "layer": 31, "position": [-2, 2, 0], "components": [{"type": "SphereCollider", "radius": 0.5},
        {"type": "Rigidbody"}]},
      {"name": "Rock", "layer": 30, "position": [2, 2, 0], "components": [{"type": "SphereCollider", "radius": 0.5},
        {"type": "Rigidbody"}]}
    ]})");
    Steps(60);
    // In 1.2 s of free fall the Ghost drops about 7 m, from y = 2 to about -5. The Rock stops with
    // its centre at the floor's top plus its radius, 0.5 + 0.5 = 1.
    EXPECT_LT(Obj("/Ghost")->transform().position().y, -1.0f);
    EXPECT_NEAR(Obj("/Rock")->transform().position().y, 1.0f, 0.05f);
}

}  // namespace
}  // namespace sk::test
