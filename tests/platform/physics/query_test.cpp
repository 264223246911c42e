/*
 * Checks rays, sphere overlaps and pointer presses against small scenes whose answers can be
 * worked out by hand, then against random crowds where each collider is tested in turn. The small
 * scenes are built from JSON and queried straight away, while the crowds are made object by object
 * and stepped before the first query. A later change to a pose, size, layer or trigger flag
 * reaches the queries only through Steps or SyncTransforms, so each test syncs between a change
 * and the answer it expects. Expected lists are kept in creation order, which is also sequence
 * order, so comparing them checks the order of finds as well as their content.
 */
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "physics_fixture.h"
#include "platform/engine/random.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/shape_geometry.h"
#include "platform/physics/sphere_collider.h"

namespace sk::test {
namespace {

// Keeps order and duplicates, so a comparison of names also checks the order of a result. Every
// pointer is dereferenced, so the list must hold no null.
std::vector<std::string> Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->name());
    return out;
}

// Along +z: a layer-3 sphere, a layer-4 trigger, a layer-4 sphere and a layer-4 box.
constexpr const char* kLane = R"({"objects": [
  {"name": "Near", "layer": 3, "position": [0, 0, 5], "components": [{"type": "SphereCollider", "radius": 1}]},
  {"name": "Mist", "layer": 4, "position": [0, 0, 8], "components": [{"type": "SphereCollider", "radius": 1, "isTrigger": true}]},
  {"name": "Mid", "layer": 4, "position": [0, 0, 10], "components": [{"type": "SphereCollider", "radius": 1}]},
  {"name": "Far", "layer": 4, "position": [0, 0, 15], "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]}
]})";

TEST_F(PhysicsTest, RayStopsAtTheNearestColliderOfItsMaskAndPassesOtherLayersAndTriggers) {
    w.Build(kLane);
    RaycastHit hit;
    // Mist's surface is met first, at 8 - 1 = 7, and it shares layer 4, but a trigger is passed
    // unless asked for. The hit is therefore Mid, at 10 - 1 = 9.
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, 1 << 4, hit));
    EXPECT_EQ(hit.collider->name(), "Mid");
    EXPECT_NEAR(hit.distance, 9, 1e-4);
    EXPECT_NEAR(hit.point.z, 9, 1e-4);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4);

    // With every layer in the mask, the layer-3 sphere is nearest, at 5 - 1 = 4.
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, hit));
    EXPECT_EQ(hit.collider->name(), "Near");
    EXPECT_NEAR(hit.distance, 4, 1e-4);

    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, 1 << 4, hit, true));
    EXPECT_EQ(hit.collider->name(), "Mist") << "triggers only when asked for";

    // Mist, at 7, is within 8.5, so this also fails if a trigger is let through.
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 8.5f, 1 << 4, hit)) << "Mid lies beyond maxDistance";
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, 1 << 7, hit));
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 0}, 100, kAllLayers, hit)) << "no direction, no ray";

    // A ray from inside Near does not hit Near; an unnormalised direction is fine.
    ASSERT_TRUE(physics.Raycast({0, 0, 5}, {0, 0, 7}, 100, kAllLayers, hit));
    // The ray starts at Near's centre, z = 5, and meets Mid's surface at z = 9. The distance is 4
    // in world units, not a multiple of the direction's length of 7.
    EXPECT_EQ(hit.collider->name(), "Mid");
    EXPECT_NEAR(hit.distance, 4, 1e-4);

    // Results come sorted by distance: Mid at 9, then the front face of Far at 15 - 1 = 14.
    auto all = physics.RaycastAll({0, 0, 0}, {0, 0, 1}, 100, 1 << 4);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->name(), "Mid");
    EXPECT_EQ(all[1].collider->name(), "Far");
    EXPECT_NEAR(all[1].distance, 14, 1e-4);
    // All layers with triggers included gives Near, Mist, Mid and Far.
    EXPECT_EQ(physics.RaycastAll({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, true).size(), 4u);
}

// The box, 2 deep, and the sphere of radius 1 share a centre at z = 5, so both are entered at z =
// 4. The object named Second is listed first and so has the lower sequence, which means that
// sorting by name would fail here.
TEST_F(PhysicsTest, RaycastAllBreaksDistanceTiesBySequence) {
    w.Build(R"({"objects": [
      {"name": "Second", "position": [0, 0, 5], "components": [{"type": "BoxCollider", "size": [4, 4, 2]}]},
      {"name": "First", "position": [0, 0, 5], "components": [{"type": "SphereCollider", "radius": 1}]}
    ]})");
    auto all = physics.RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->name(), "Second");
    // Exact equality matters: the sequence decides only between equal distances, so a rounding
    // difference would leave the tie rule untested.
    EXPECT_EQ(all[0].distance, all[1].distance);
    RaycastHit hit;
    // The single-hit search must break the tie as the sorted list does.
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "Second");
}

// One row of the table below. The distance and normal are those of a ray from the origin along +z.
struct ShapeCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* object;  // one object placed around z = 10
    float distance;
    // Outward unit normal at the entry point. For CapsuleSideGrazed the axis lies 0.3 to the side
    // of the ray and the radius is 0.5, so the entry is sqrt(0.25 - 0.09) = 0.4 before z = 10, and
    // the normal is (-0.3, 0, -0.4) / 0.5 = (-0.6, 0, -0.8).
    Vector3 normal;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShapeCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class RayShapes : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(RayShapes, RayMeetsTheScaledTurnedShapeAtItsSurface) {
    w.Build(GetParam().object);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, hit));
    EXPECT_NEAR(hit.distance, GetParam().distance, 1e-3);
    // The ray leaves the origin along unit +z, so the hit's z equals its distance and one expected
    // number serves both checks.
    EXPECT_NEAR(hit.point.z, GetParam().distance, 1e-3);
    EXPECT_NEAR(hit.normal.x, GetParam().normal.x, 1e-3);
    EXPECT_NEAR(hit.normal.y, GetParam().normal.y, 1e-3);
    EXPECT_NEAR(hit.normal.z, GetParam().normal.z, 1e-3);
}

// ScaledSphere takes the largest axis scale: 0.5 * 4 = 2, so 10 - 2 = 8. OffsetCentre scales its
// centre too: 10 - 2 = 8, less a radius of 1, is 7. TurnedBox brings its 4-long side onto z: 10 -
// 2 = 8. BoxUnderParentScale sits at 4 * 3 = 12 with a depth of 2 * 3 = 6, so 12 - 3 = 9. A
// capsule's height includes its caps: along the ray it is entered at 10 - 4 / 2 = 8, across it at
// 10 - 0.5 = 9.5.
INSTANTIATE_TEST_SUITE_P(Shapes, RayShapes,
                         ::testing::Values(ShapeCase{"ScaledSphere",
                                                     R"({"name": "S", "position": [0, 0, 10], "scale": [4, 1, 1],
                   "components": [{"type": "SphereCollider", "radius": 0.5}]})",
                                                     8,
                                                     {0, 0, -1}},
                                           ShapeCase{"OffsetCentre",
                                                     R"({"name": "S", "position": [0, 0, 10], "scale": [2, 2, 2],
                   "components": [{"type": "SphereCollider", "radius": 0.5, "center": [0, 0, -1]}]})",
                                                     7,
                                                     {0, 0, -1}},
                                           ShapeCase{"TurnedBox",
                                                     R"({"name": "B", "position": [0, 0, 10], "rotation": [0, 90, 0],
                   "components": [{"type": "BoxCollider", "size": [4, 2, 2]}]})",
                                                     8,
                                                     {0, 0, -1}},
                                           ShapeCase{"BoxUnderParentScale",
                                                     R"({"name": "P", "scale": [1, 1, 3], "children": [
                   {"name": "B", "position": [0, 0, 4], "components": [{"type": "BoxCollider", "size": [1, 1, 2]}]}]})",
                                                     9,
                                                     {0, 0, -1}},
                                           ShapeCase{"CapsuleAlongRay",
                                                     R"({"name": "C", "position": [0, 0, 10],
                   "components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 4, "direction": 2}]})",
                                                     8,
                                                     {0, 0, -1}},
                                           ShapeCase{"CapsuleAcrossRay",
                                                     R"({"name": "C", "position": [0, 0, 10],
                   "components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 4, "direction": 0}]})",
                                                     9.5f,
                                                     {0, 0, -1}},
                                           ShapeCase{"CapsuleSideGrazed",
                                                     R"({"name": "C", "position": [0.3, 0, 10],
                   "components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 4, "direction": 1}]})",
                                                     10 - 0.4f,
                                                     {-0.6f, 0, -0.8f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Distances from the origin to the surfaces: Crate 3.4 - 1 = 2.4, Ball 3 - 1 = 2, Pole 3 - 0.6 =
// 2.4 and Outside 4 - 1 = 3. Zone, Asleep and Off sit at the origin, so only their trigger, active
// and enabled states can keep them out.
TEST_F(PhysicsTest, OverlapSphereRespectsTheMaskSkipsTriggersAndOrdersBySequence) {
    w.Build(R"({"objects": [
      {"name": "Crate", "layer": 2, "position": [0, 0, 3.4], "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]},
      {"name": "Ball", "layer": 1, "position": [3, 0, 0], "components": [{"type": "SphereCollider", "radius": 1}]},
      {"name": "Pole", "layer": 1, "position": [0, 0, -3], "components": [
        {"type": "CapsuleCollider", "radius": 0.6, "height": 10, "direction": 0}]},
      {"name": "Outside", "layer": 1, "position": [-4, 0, 0], "components": [{"type": "SphereCollider", "radius": 1}]},
      {"name": "Zone", "layer": 1, "components": [{"type": "SphereCollider", "isTrigger": true}]},
      {"name": "Asleep", "layer": 1, "active": false, "components": [{"type": "SphereCollider"}]},
      {"name": "Off", "layer": 1, "components": [{"type": "SphereCollider", "enabled": false}]}
    ]})");
    // Crate comes before the nearer Ball, so the order is by sequence and not by distance.
    EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 2.5f)), (std::vector<std::string>{"Crate", "Ball", "Pole"}));
    EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 2.5f, 1 << 1)), (std::vector<std::string>{"Ball", "Pole"}));
    EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 2.5f, 1 << 2)), (std::vector<std::string>{"Crate"}));
    // Asking for triggers adds Zone, but the inactive and the disabled collider stay out.
    EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 2.5f, (1 << 1) | (1 << 2), true)),
              (std::vector<std::string>{"Crate", "Ball", "Pole", "Zone"}));
    EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 2.3f, 1 << 2).empty()) << "the crate's near face is 2.4 away";

    // A reused result vector is cleared and refilled.
    std::vector<Collider*> found{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    // The return value is the number found. The vector must shrink to it as well, since Names
    // would dereference any null left behind.
    EXPECT_EQ(physics.OverlapSphereNonAlloc({0, 0, 0}, 2.5f, found, 1 << 2), 1);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"Crate"}));

    // Activation needs no step before the query sees it, unlike a move. Zone and Off also lie at
    // the origin, and are still left out as a trigger and a disabled collider.
    Obj("/Asleep")->SetActive(true);
    EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 0.1f, 1 << 1)), (std::vector<std::string>{"Asleep"}));
}

TEST_F(PhysicsTest, QueriesSeeMovedAndResizedCollidersAfterTheNextStep) {
    w.Build(R"({"name": "Ball", "position": [0, 0, 10], "components": [{"type": "SphereCollider", "radius": 1}]})");
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    GameObject* ball = Obj("/Ball");
    ball->transform().set_position({0, 0, 20});
    ball->transform().set_localScale({3, 3, 3});
    // The ball has moved and grown, yet the answer is still the old 10 - 1 = 9.
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 9, 1e-4) << "as of the last step";
    Steps(1);
    // After the step the radius is 1 * 3 and the centre is at 20, so the entry is at 17.
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 17, 1e-4);

    ball->GetComponent<SphereCollider>()->radius = 2;
    // SyncTransforms alone, without a step, is enough to pick up the new radius: 2 * 3 = 6, and 20
    // - 6 = 14.
    physics.SyncTransforms();
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 14, 1e-4);

    // Layers and trigger flags, like poses, are those of the last sync.
    ball->layer = 9;
    // The mask leaves out only layer 9, so the ball is still hit for as long as the queries hold
    // its former layer.
    EXPECT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, ~(1 << 9), hit)) << "as of the last sync";
    physics.SyncTransforms();
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, ~(1 << 9), hit));
    ball->layer = 40;
    Steps(1);
    // A mask of -1 has all 32 bits set, so only the layer's own range can exclude the ball.
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, -1, hit)) << "a layer outside 0-31 is in no mask";
    ball->layer = 0;
    ball->GetComponent<SphereCollider>()->isTrigger = true;
    Steps(1);
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, -1, hit, false));
    EXPECT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, -1, hit, true));
}

TEST_F(PhysicsTest, PointerPressAndReleaseReachTheObjectUnderTheRay) {
    w.Build(R"({"objects": [
      {"name": "Button", "position": [0, 0, 5], "components": [{"type": "BoxCollider"}, {"type": "ContactProbe"}]},
      {"name": "Behind", "position": [0, 0, 9], "components": [{"type": "BoxCollider"}, {"type": "ContactProbe"}]}
    ]})");
    EXPECT_EQ(physics.PointerDown({0, 0, 0}, {0, 0, 1}), Obj("/Button"));
    EXPECT_EQ(ContactLog(), (std::vector<std::string>{"Button.down"}));
    physics.PointerUp();
    // The first release ends the press, so a second one has nothing to notify and the log must not
    // grow.
    physics.PointerUp();
    EXPECT_EQ(ContactLog(), (std::vector<std::string>{"Button.down", "Button.up"}));

    EXPECT_EQ(physics.PointerDown({0, 5, 0}, {0, 0, 1}), nullptr);
    physics.PointerUp();
    EXPECT_EQ(ContactLog().size(), 2u) << "a miss presses nothing";

    // The press is still held when its object is destroyed, and the step comes between the
    // destruction and the release. The release must therefore cope with a target that is gone.
    physics.PointerDown({0, 0, 0}, {0, 0, 1});
    w.world.Destroy(Obj("/Button"));
    Steps(1);
    physics.PointerUp();
    EXPECT_EQ(ContactLog().back(), "Button.down") << "a destroyed object gets no release";
}

TEST_F(PhysicsTest, PointerPassesThroughTriggersAsEveryQueryDoesByDefault) {
    w.Build(R"({"objects": [
      {"name": "Zone", "position": [0, 0, 3], "components": [{"type": "SphereCollider", "isTrigger": true}, {"type": "ContactProbe"}]},
      {"name": "Button", "position": [0, 0, 5], "components": [{"type": "BoxCollider"}, {"type": "ContactProbe"}]}
    ]})");
    EXPECT_EQ(physics.PointerDown({0, 0, 0}, {0, 0, 1}), Obj("/Button"));
    physics.PointerUp();
    EXPECT_EQ(ContactLog(), (std::vector<std::string>{"Button.down", "Button.up"}));

    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "Button");
    // Zone's centre is 1 from the query point, inside the radius of 1.2, so only its trigger flag
    // keeps it out.
    EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 4}, 1.2f)), (std::vector<std::string>{"Button"}));
    EXPECT_EQ(physics.RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 1u);
    EXPECT_EQ(physics.RaycastAll({0, 0, 0}, {0, 0, 1}, kInfiniteDistance, kAllLayers, true).size(), 2u);
}

// Colliders made far apart in sequence (many came and went between them) are still found in
// sequence order, in large finds and small ones.
TEST_F(PhysicsTest, OverlapOrdersFindsBySequenceWhenSequencesAreFarApart) {
    RandomGenerator rng(5);
    std::vector<Collider*> all;
    for (int i = 0; i < 150; ++i) {
        // Each pass uses up sequence numbers, so neighbours in the kept list lie hundreds apart
        // and the whole list spans tens of thousands.
        for (int k = 0; k < 400; ++k) SphereCollider gone;  // takes a sequence and leaves
        GameObject* go = w.world.CreateObject("S" + std::to_string(i));
        go->transform().set_localPosition({rng.Range(-20.0f, 20.0f), 0, rng.Range(-20.0f, 20.0f)});
        all.push_back(go->AddComponent<SphereCollider>());
    }
    Steps(2);
    // Positions reach at most 20 * sqrt(2), about 28.3, from the origin, so radius 100 finds all
    // 150, while radius 4 finds only a few.
    for (float radius : {4.0f, 100.0f}) {
        std::vector<Collider*> want;
        for (Collider* c : all) {
            // A sphere of default radius 0.5 is touched when its centre is within the query radius
            // plus 0.5. Comparing squares avoids the root.
            float reach = radius + 0.5f;
            if (c->transform().position().sqrMagnitude() <= reach * reach) want.push_back(c);
        }
        // The wanted list was filled in creation order and is not sorted, so this comparison also
        // checks the order by sequence.
        EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, radius), want) << "radius " << radius;
    }
}

// The broadphase walks must find what testing every collider would: a crowd of turned, scaled
// shapes on four layers, some of them triggers, probed with random rays and spheres.
TEST_F(PhysicsTest, TreeWalksAgreeWithTestingEveryCollider) {
    // The fixed seed makes a failing probe number reproducible. Adding or reordering draws changes
    // every scene and probe after them.
    RandomGenerator rng(77);
    std::vector<Collider*> all;
    for (int i = 0; i < 300; ++i) {
        GameObject* go = w.world.CreateObject("C" + std::to_string(i));
        go->layer = rng.Range(0, 4);
        go->transform().set_localPosition({rng.Range(-40.0f, 40.0f), rng.Range(-5.0f, 5.0f), rng.Range(-40.0f, 40.0f)});
        go->transform().set_localRotation(Quaternion::Euler(rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), 0));
        go->transform().set_localScale({rng.Range(0.5f, 2.0f), rng.Range(0.5f, 2.0f), rng.Range(0.5f, 2.0f)});
        Collider* c = nullptr;
        switch (i % 3) {
            case 0: c = go->AddComponent<SphereCollider>(); break;
            case 1: c = go->AddComponent<BoxCollider>(); break;
            default: c = go->AddComponent<CapsuleCollider>(); break;
        }
        // Shapes repeat every 3 and triggers every 7, so triggers fall on all three kinds of
        // shape.
        c->isTrigger = i % 7 == 0;
        all.push_back(c);
    }
    Steps(5);

    // Reads the current layer and flag, which match what the queries hold because nothing changes
    // after the steps. The shift needs a layer within 0-31, and the unsigned cast keeps a mask of
    // all ones well defined.
    auto accepted = [](Collider* c, int mask, bool triggers) {
        return ((static_cast<uint32_t>(mask) >> c->gameObject().layer) & 1u) && (triggers || !c->isTrigger);
    };
    // Applies only rotation and position to the shape's centre, so WorldShape has to return that
    // centre already scaled.
    auto shapeOf = [](Collider* c, ShapeDesc& s, Vector3& origin, Quaternion& rot) {
        Transform& t = c->transform();
        s = c->WorldShape(t.lossyScale());
        rot = t.rotation();
        origin = t.position() + rot * s.center;
    };
    int rayHits = 0, overlapFinds = 0;
    size_t largestFind = 0;
    for (int probe = 0; probe < 300; ++probe) {
        // The two random bits may coincide, which leaves a mask of one layer.
        int mask = probe % 5 == 0 ? kAllLayers : (1 << rng.Range(0, 4)) | (1 << rng.Range(0, 4));
        bool triggers = probe % 2 == 0;
        Vector3 from{rng.Range(-50.0f, 50.0f), rng.Range(-6.0f, 6.0f), rng.Range(-50.0f, 50.0f)};
        Vector3 dir{rng.Range(-1.0f, 1.0f), rng.Range(-0.2f, 0.2f), rng.Range(-1.0f, 1.0f)};
        float maxDistance = rng.Range(5.0f, 120.0f);

        // Nearest by distance, then by sequence, as the walk promises.
        Collider* want = nullptr;
        float wantT = maxDistance;
        std::vector<Collider*> wantAll;
        for (Collider* c : all) {
            if (!accepted(c, mask, triggers)) continue;
            ShapeDesc s;
            Vector3 origin, n;
            Quaternion rot;
            shapeOf(c, s, origin, rot);
            float t;
            // Limited by maxDistance and not by the best hit so far, because the list of all hits
            // needs the farther ones too. RayShape is given a unit direction, while the queries
            // below get the raw one.
            if (!RayShape(s, origin, rot, from, dir.normalized(), maxDistance, t, n)) continue;
            wantAll.push_back(c);
            // The strict comparison keeps the earlier collider on a tie. As the list is in
            // creation order, that is the one with the lower sequence.
            if (!want || t < wantT) want = c, wantT = t;
        }
        RaycastHit hit;
        bool got = physics.Raycast(from, dir, maxDistance, mask, hit, triggers);
        // Stops the test on a mismatch, since the hit's collider could not be relied on below.
        ASSERT_EQ(got, want != nullptr) << "probe " << probe;
        if (got) {
            EXPECT_EQ(hit.collider, want) << "probe " << probe;
            EXPECT_NEAR(hit.distance, wantT, 1e-4) << "probe " << probe;
            ++rayHits;
        }
        auto hits = physics.RaycastAll(from, dir, maxDistance, mask, triggers);
        std::vector<Collider*> gotAll;
        for (auto& h : hits) gotAll.push_back(h.collider);
        // Sorting both lists by address compares them as sets, so the order by distance is not
        // checked here.
        std::sort(gotAll.begin(), gotAll.end());
        std::sort(wantAll.begin(), wantAll.end());
        EXPECT_EQ(gotAll, wantAll) << "probe " << probe;

        // Every tenth sphere is large, for finds of a hundred and more.
        float radius = probe % 10 == 0 ? rng.Range(25.0f, 60.0f) : rng.Range(0.5f, 15.0f);
        std::vector<Collider*> wantNear;
        for (Collider* c : all) {
            ShapeDesc s;
            Vector3 origin;
            Quaternion rot;
            shapeOf(c, s, origin, rot);
            if (accepted(c, mask, triggers) && PointDistance(s, origin, rot, from) <= radius) wantNear.push_back(c);
        }
        // Not sorted first: the wanted list is in sequence order, and the query must return the
        // same order.
        EXPECT_EQ(physics.OverlapSphere(from, radius, mask, triggers), wantNear) << "probe " << probe;
        overlapFinds += static_cast<int>(wantNear.size());
        largestFind = std::max(largestFind, wantNear.size());
    }
    // Probes divisible by 10 also get all layers and triggers from the rules above, so their large
    // spheres filter nothing out and can reach a hundred finds.
    EXPECT_GE(largestFind, 100u) << "large finds are ordered by another sort than small ones";
    // Without these minimums, probes that met nothing would agree on empty answers and the test
    // would pass without comparing a hit.
    EXPECT_GT(rayHits, 20) << "the probes must meet something to prove anything";
    EXPECT_GT(overlapFinds, 100);
}

}  // namespace
}  // namespace sk::test
