/*
 * Checks that a collider at rest follows a change to anything its pose, shape or visibility to
 * queries depends on. A table pairs each change with the distance at which a ray along +z should
 * then hit. The one parameterised test builds a holder with a target child, lets it rest, confirms
 * that the ray hits, applies the change, advances one step and casts again. The ray reads the
 * result from the physics side, so a changed transform or field that was not carried over shows up
 * as the old distance.
 */
#include <cctype>
#include <functional>
#include <string>

#include "physics_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace sk::test {
namespace {

// A collider that has rested for a few steps, then one thing it depends on changes: the next
// step's sync must rebuild or move it, whichever way the change came.
struct SyncCase {
    const char* name;
    const char* components;  // of /Holder/Target, which sits at z = 10
    std::function<void(GameObject& holder, GameObject& target)> change;
    float distance;  // where a ray from the origin along +z hits it after the change; < 0: missed
};

// Every layer but 9, so that moving the target to layer 9 takes it out of the ray's reach.
constexpr int kSyncMask = ~(1 << 9);

// Dereferences without a check, so the case's components must include a C. It serves the Rigidbody
// as well as the colliders.
template <class C>
C& Col(GameObject& go) {
    return *go.GetComponent<C>();
}

// The distances are the target's z less its half extent along z: a sphere of radius 0.5 moved to z
// = 20 is hit at 19.5. In each entry that still expects a hit, the new distance differs from the
// one before the change, so a stale shape cannot pass.
const SyncCase kSyncCases[] = {
    {"its own position", R"({"type": "SphereCollider"})",
     [](GameObject&, GameObject& t) {
         t.transform().set_position({0, 0, 20});
     },
     19.5f},
    {"its own rotation", R"({"type": "BoxCollider", "size": [1, 1, 4]})",
     [](GameObject&, GameObject& t) {
         // A quarter turn about y swings the 4 m side from z to x, so the near face moves from 8
         // to 9.5.
         t.transform().set_eulerAngles({0, 90, 0});
     },
     9.5f},
    {"its own scale", R"({"type": "SphereCollider"})",
     [](GameObject&, GameObject& t) {
         // The scale multiplies the radius: 0.5 * 4 = 2, and 10 - 2 = 8.
         t.transform().set_localScale({4, 4, 4});
     },
     8},
    {"its parent's position", R"({"type": "SphereCollider"})",
     [](GameObject& h, GameObject&) {
         h.transform().set_position({0, 0, 14});
     },
     13.5f},
    {"its parent's scale", R"({"type": "SphereCollider"})",
     [](GameObject& h, GameObject&) {
         h.transform().set_localScale({2, 2, 2});
     },
     9},
    {"a sphere's radius", R"({"type": "SphereCollider"})",
     [](GameObject&, GameObject& t) { Col<SphereCollider>(t).radius = 3; }, 7},
    {"a collider's center", R"({"type": "SphereCollider"})",
     [](GameObject&, GameObject& t) {
         // The centre offset shifts the sphere to z = 8 while the object stays at 10, and 8 - 0.5
         // = 7.5.
         Col<SphereCollider>(t).center = {0, 0, -2};
     },
     7.5f},
    {"a box's size", R"({"type": "BoxCollider"})",
     [](GameObject&, GameObject& t) {
         Col<BoxCollider>(t).size = {1, 1, 6};
     },
     7},
    {"a capsule's height", R"({"type": "CapsuleCollider", "direction": 2})",
     [](GameObject&, GameObject& t) { Col<CapsuleCollider>(t).height = 6; }, 7},
    {"a capsule's direction", R"({"type": "CapsuleCollider", "height": 6, "direction": 2})",
     [](GameObject&, GameObject& t) { Col<CapsuleCollider>(t).direction = 1; }, 9.5f},
    {"the trigger flag", R"({"type": "SphereCollider"})",
     [](GameObject&, GameObject& t) { Col<SphereCollider>(t).isTrigger = true; }, -1},
    {"the object's layer", R"({"type": "SphereCollider"})", [](GameObject&, GameObject& t) { t.layer = 9; }, -1},
    {"a layer outside 0-31", R"({"type": "SphereCollider"})", [](GameObject&, GameObject& t) { t.layer = 40; }, -1},
    {"the collider disabled", R"({"type": "SphereCollider"})",
     [](GameObject&, GameObject& t) { Col<SphereCollider>(t).set_enabled(false); }, -1},
    {"the parent deactivated", R"({"type": "SphereCollider"})", [](GameObject& h, GameObject&) { h.SetActive(false); },
     -1},
    {"a kinematic body added, then moved", R"({"type": "SphereCollider"})",
     [](GameObject&, GameObject& t) {
         // The body is added and the object moved before the same step, so that step has to handle
         // both changes at once.
         t.AddComponent<Rigidbody>()->isKinematic = true;
         t.transform().set_position({0, 0, 30});
     },
     29.5f},
    {"a kinematic body turned dynamic",
     R"({"type": "Rigidbody", "isKinematic": true, "useGravity": false}, {"type": "SphereCollider"})",
     [](GameObject&, GameObject& t) {
         auto& rb = Col<Rigidbody>(t);
         rb.isKinematic = false;
         // One step at 100 m/s carries the sphere 2 m, from z = 10 to 12, so the ray meets it at
         // 11.5.
         rb.set_velocity({0, 0, 100});
     },
     11.5f},
};

class PoseSyncTest : public PhysicsTest, public ::testing::WithParamInterface<SyncCase> {};

TEST_P(PoseSyncTest, ARestingColliderFollowsTheChangeAtTheNextStep) {
    const SyncCase& c = GetParam();
    w.Build(
        std::string(R"({"name": "Holder", "position": [0, 0, 10], "children": [{"name": "Target", "components": [)") +
        c.components + "]}]}");
    GameObject& holder = *Obj("/Holder");
    GameObject& target = *Obj("/Holder/Target");
    Steps(3);
    RaycastHit hit;
    // Without this hit, the entries that expect a miss would pass even if the target had never
    // been reachable.
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, kSyncMask, hit)) << "before the change";
    c.change(holder, target);
    Steps(1);
    const bool hits = physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, kSyncMask, hit);
    if (c.distance < 0) {
        EXPECT_FALSE(hits) << "hit at " << hit.distance;
    } else {
        ASSERT_TRUE(hits);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3);
    }
    // Resting again after the change, and still where the change left it.
    Steps(2);
    // Only hit or miss is compared here, because the body turned dynamic keeps flying and its
    // distance goes on growing.
    EXPECT_EQ(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, kSyncMask, hit), hits);
}

INSTANTIATE_TEST_SUITE_P(EachInput, PoseSyncTest, ::testing::ValuesIn(kSyncCases),
                         [](const ::testing::TestParamInfo<SyncCase>& info) {
                             // GoogleTest accepts no spaces or punctuation in parameter names, so
                             // only letters and digits are kept: "a box's size" becomes
                             // "aboxssize". Names in the table must still differ after this.
                             std::string n;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
                             return n;
                         });

}  // namespace
}  // namespace sk::test
