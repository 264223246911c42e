#pragma once
// Inside the physics service: one Bullet body per collider, the contact pairs, query scratch.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/block_pool.h"
#include "platform/physics/collider.h"
#include "platform/physics/moving_bodies_world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/query_index.h"
#include "platform/physics/ray_grid.h"
#include "platform/physics/rigidbody_base.h"

namespace sk {

class World;

// A collider as Bullet knows it. Static colliders (no rigid body) are fixed objects moved only
// when their transform moves; kinematic ones follow their transform with a velocity Bullet
// derives; the lowest-sequence collider on a dynamic body's own object carries its mass, and the
// body's other colliders follow it kinematically.
// A cache line's worth, aligned to one: the first 64 bytes hold all a query reads of a sphere.
struct alignas(64) PhysicsBody {
    Collider* collider = nullptr;
    GameObject* go = nullptr;
    uint64_t seq = 0;
    // What queries filter on, kept here so they need not reach the object or the collider.
    uint32_t layerBit = 0;  // 1 << the object's layer; 0 for a layer outside 0-31
    bool trigger = false;
    Vector3 origin;  // the shape's pose in the world
    ShapeDesc shape;
    Quaternion rotation;

    Vector3 scale;
    int layer = 0;
    BodyKind kind = BodyKind::Static;
    RigidbodyBase* rb = nullptr;
    bool primary = false;

    Vector3 pos;  // the object's pose when last pushed or written back
    Quaternion rot;
    Vector3 velocity;  // dynamic: the velocity going into the current step
    float mass = 0;

    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btRigidBody> object;
    bool inWorld = false;
    bool dirty = true;
    bool outOfRange = false;  // warned once while it stays out of reach
    // Its place in the query index's entries or loose list, or -1.
    int32_t indexEntry = -1, indexLoose = -1;
    // The index's build during which it last moved (0: never).
    uint32_t indexMovedIn = 0;

    // A body without a rigid body rests between changes: the sync passes it by until its
    // transform is queued on the physics world's change list (moved, or its layer or collider
    // fields written). Listed: among the bodies the next sync visits.
    bool resting = false;
    bool listed = false;
    uint8_t fieldsKind = 0;  // which collider type the shape's fields come from; 0: another

    // Made and freed with every collider that comes and goes: from the block pool.
    static void* operator new(std::size_t size) { return block_pool::Take(size, alignof(PhysicsBody)); }
    static void operator delete(void* p, std::size_t size) noexcept { block_pool::Give(p, size, alignof(PhysicsBody)); }
};

// Two touching colliders, lower sequence first; a trigger pair and a solid pair are distinct.
struct PairKey {
    uint64_t lo = 0, hi = 0;
    bool trigger = false;
    auto operator<=>(const PairKey&) const = default;
};

struct Touch {
    PairKey key;
    Vector3 point;
    Vector3 normal;  // from hi towards lo
    float separation = 0;
    Vector3 relVelocity;  // hi's velocity minus lo's
};

struct PairState {
    enum class Phase { Entering, Touching, Exiting };
    Touch touch;
    Phase phase = Phase::Entering;
    bool told[2] = {false, false};  // whether lo / hi had its enter call
};

struct ContactEvent {
    enum class Kind { Enter, Stay, Exit };
    PairKey key;
    Kind kind;
};

// Bullet computes no contact points for trigger pairs; their overlap is tested exactly instead.
class TriggerAwareDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

// Broadphase pairs: never two static colliders, never two colliders of one object or one body,
// and only layers the matrix lets collide.
struct LayerPairFilter : btOverlapFilterCallback {
    const std::array<uint32_t, 32>* matrix = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Bullet's default pools hold 4,096 contact manifolds and as many contact algorithms, and
// writing their free lists touches some 5 MB in every new world (a tenth of a forked balance
// run); a world here has a few dozen contacts, and past the pools Bullet takes its blocks from
// the allocator like any other.
btDefaultCollisionConstructionInfo SmallCollisionPools();

struct PhysicsWorld::Impl {
    explicit Impl(World& w);
    ~Impl();

    World& world;
    btDefaultCollisionConfiguration config{SmallCollisionPools()};
    TriggerAwareDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    MovingBodiesWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    LayerPairFilter filter;

    Vector3 gravity{0, -9.81f, 0};
    std::array<uint32_t, 32> layerMatrix;
    bool refilter = false;
    // Steps until the broadphase trees are rebuilt after many bodies arrived at once.
    int optimizeIn = 0;

    std::vector<std::unique_ptr<PhysicsBody>> bodies;  // by sequence
    std::vector<PhysicsBody*> dirty;
    // The world's change list of transforms with bodies, what it handed over last, and the
    // bodies each sync visits: the moving ones (in sequence order) and those woken since.
    int changeList;
    std::vector<Transform*> changed;
    std::vector<PhysicsBody*> moving, woken, syncing;
    std::vector<RigidbodyBase*> rigidbodies;  // in order of enabling

    std::vector<Touch> touches;
    std::vector<PairState> pairs, nextPairs;  // by key
    std::vector<ContactEvent> events;
    // Query scratch, kept to allocate nothing per query: nodes still to visit in a ray walk
    // (with the distance the ray enters them), this and the next level of a box walk and the
    // leaves it met, and overlap finds with their places by sequence (and room to sort them).
    std::vector<std::pair<const btDbvtNode*, float>> rayStack;
    std::vector<const btDbvtNode*> boxLevel, boxNext;
    std::vector<const btBroadphaseProxy*> boxLeaves;
    std::vector<PhysicsWorld::OverlapFind> overlapFound;
    std::vector<uint64_t> overlapOrder, overlapScratch, overlapBits;
    std::vector<uint32_t> overlapRanks;
    QueryIndex index;
    // Boxes of the query index still to visit (with the distance a ray enters them).
    std::vector<const IndexBox*> indexStack;
    std::vector<std::pair<const IndexBox*, float>> indexRayStack;
    // The resting colliders around the last overlap's centre, for rays cast from there.
    RayGrid rayGrid;

    // ---- bodies (physics_world.cpp)
    PhysicsBody* FindBody(uint64_t seq) const;
    void MarkDirty(PhysicsBody& b);
    void Wake(PhysicsBody& b);
    void MarkCollidersDirty(GameObject& go, bool withChildren);
    void FlushDirty();
    void RebalanceTrees();
    void Build(PhysicsBody& b);
    bool Handleable(PhysicsBody& b);
    void RemoveFromWorld(PhysicsBody& b);
    void PushPose(PhysicsBody& b, Vector3 pos, Quaternion rot);
    void SyncPoses();
    void SyncBody(PhysicsBody& b, const Transform::Pose& pose);
    void IntegrateBodies(float dt);
    void ReadBackBodies(float dt);
    void EraseBody(PhysicsBody& b);

    // ---- contacts (physics_contacts.cpp)
    void GatherTouches();
    void UpdatePairs();
    void DispatchEvents();
    // Drops the pairs of a leaving collider; with notify, the staying sides get their exits.
    void EndPairs(uint64_t seq, Collider* leaving, bool notify);
    PairState* FindPair(const PairKey& key);
};

}  // namespace sk
