#pragma once
// The physics service on Bullet: colliders, rigid bodies, contacts and queries.
//
// Each fixed step, right after the FixedUpdate calls, the service brings Bullet in line with the
// transforms (pose, scale applied to shape sizes, layer, trigger flag, body kind), steps it, writes
// dynamic bodies back to their transforms and reports contacts.
//
// Queries (OverlapSphere, Raycast, RaycastAll) ignore trigger colliders unless queryTriggers is
// true: a sensor finds solid bodies and a trigger volume never blocks a ray. PointerDown, which
// has no such choice, passes through triggers too.
// They see collider poses as of the last step, or of the collider's entry into the world (use
// SyncTransforms to push moved transforms at once); layers and enabled/active state are read live.
// A ray that starts inside a collider does not hit it. Results are ordered deterministically:
// overlaps by collider sequence (creation order), ray hits by distance, then sequence.
//
// Contacts: triggers report enter/stay/exit, solid pairs report OnCollisionEnter once, to every
// enabled behaviour of both objects, in order of the pair's sequence numbers (lower side first).
// A pair of two static colliders (no rigid body, or a Static 2D body) never reports. When a collider
// leaves the world (disabled, deactivated, destroyed) while inside a trigger, OnTriggerExit is called
// at once, from its OnDisable, on the side that stays; the leaving side gets no call.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/service.h"
#include "platform/physics/raycast_hit.h"

class btActionInterface;
class btRigidBody;

namespace sk {

class Collider;
class GameObject;
class RigidbodyBase;

// Bit n selects layer n.
constexpr int kAllLayers = -1;
constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

class PhysicsWorld : public Service {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    void FixedStep(float fixedDeltaTime) override;

    Vector3 gravity() const;
    void SetGravity(Vector3 g);

    // All pairs of layers collide until told otherwise; queries use their own mask instead.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Colliders touching the sphere, by sequence. The NonAlloc form reuses the caller's vector.
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = kAllLayers,
                                         bool queryTriggers = false);
    int OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results, int layerMask = kAllLayers,
                              bool queryTriggers = false);
    // The same finds with each collider's object and sequence, as the physics world keeps them,
    // for callers that sort finds by object and would otherwise reach into every collider.
    struct OverlapFind {
        Collider* collider;
        GameObject* object;
        uint64_t sequence;
    };
    int OverlapSphereFinds(Vector3 center, float radius, PooledVector<OverlapFind>& results, int layerMask = kAllLayers,
                           bool queryTriggers = false);

    // The nearest collider the ray meets within maxDistance.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit& hit,
                 bool queryTriggers = false);
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfiniteDistance,
                 int layerMask = kAllLayers);
    // Every collider the ray meets, nearest first.
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfiniteDistance,
                                       int layerMask = kAllLayers, bool queryTriggers = false);
    int RaycastAllNonAlloc(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                           std::vector<RaycastHit>& results, bool queryTriggers = false);

    // Casts the ray and calls OnPointerDown on every enabled behaviour of the object hit, which is
    // remembered (and returned) until PointerUp calls OnPointerUp on it.
    GameObject* PointerDown(Vector3 rayOrigin, Vector3 rayDir);
    void PointerUp();

    // Pushes moved, resized or re-layered colliders to Bullet now instead of at the next step.
    void SyncTransforms();
    // Colliders currently in the Bullet world.
    int bodyCount() const;

    // Called by colliders and rigid bodies as they enter and leave.
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(RigidbodyBase& rb);
    void Unregister(RigidbodyBase& rb);
    // The collider's memory is going away without lifecycle calls (world teardown).
    void Forget(Collider& c);

    // For kits built on Bullet's own models (the car's raycast vehicle): an action is updated
    // inside every step, after the bodies moved. The Bullet body carrying rb's mass may be
    // rebuilt when its collider changes, so ask for it afresh each step; nullptr while absent.
    void AddAction(btActionInterface& action);
    void RemoveAction(btActionInterface& action);
    btRigidBody* BulletBody(const RigidbodyBase& rb) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    Ref<GameObject> pressed_;
};

}  // namespace sk
