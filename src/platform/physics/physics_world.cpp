#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/bullet_memory.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_impl.h"
#include "platform/physics/sphere_collider.h"

namespace sk {

namespace {

// Floor for radii and half extents, so a collider scaled to zero still gives Bullet a shape with
// some volume.
constexpr float kMinSize = 1e-4f;
constexpr float kBoxMargin = 0.04f;
constexpr size_t kBulkBuild = 32;
// Bullet moves a proxy that has not moved to its fixed tree after this many steps.
constexpr int kFixedTreeDelay = 3;

PhysicsBody* BodyOf(const btCollisionObject* o) { return static_cast<PhysicsBody*>(o->getUserPointer()); }

// Layer 3 gives 8. A layer outside 0-31 gives 0, which matches no mask and avoids an undefined
// shift.
uint32_t LayerBit(int layer) { return layer >= 0 && layer <= 31 ? 1u << layer : 0u; }

// The live rigid body a collider on go moves with: on go itself or the nearest parent.
RigidbodyBase* AttachedBody(GameObject& go) {
    // A destroyed or disabled body is passed over and the climb goes on, so a collider can attach
    // to a body further up instead.
    for (Transform* t = &go.transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* rb = c->As<RigidbodyBase>(); rb && !rb->destroyed() && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

// The collider types whose fields are all the shape is made from; a type derived from them may
// have more, so it is not one of them and its bodies are checked in full every step.
enum FieldsKind : uint8_t { kOtherFields, kSphereFields, kBoxFields, kCapsuleFields };

uint8_t FieldsKindOf(const Collider& c) {
    const std::type_info& t = typeid(c);
    if (t == typeid(SphereCollider)) return kSphereFields;
    if (t == typeid(BoxCollider)) return kBoxFields;
    if (t == typeid(CapsuleCollider)) return kCapsuleFields;
    return kOtherFields;
}

// Whether the comparisons of the next sync hold for what it stored: a NaN in a pose or a shape
// never compares equal, so such a body is rebuilt or pushed again every step and never rests.
bool Reflexive(const PhysicsBody& b) {
    return b.scale == b.scale && b.shape == b.shape && b.pos == b.pos && b.rot == b.rot;
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& s) {
    switch (s.kind) {
        case ShapeKind::Sphere: return std::make_unique<btSphereShape>(std::max(s.radius, kMinSize));
        case ShapeKind::Box: {
            Vector3 h{std::max(s.halfExtents.x, kMinSize), std::max(s.halfExtents.y, kMinSize),
                      std::max(s.halfExtents.z, kMinSize)};
            // Half extents of (1, 1, 0.05) get a margin of 0.025, half the smallest; half extents
            // of 0.5 on each axis keep the full 0.04.
            auto box = std::make_unique<btBoxShape>(ToBt(h));
            // Bullet rounds a box's corners by its margin; keep that small against thin boxes.
            box->setMargin(std::min(kBoxMargin, 0.5f * std::min(h.x, std::min(h.y, h.z))));
            return box;
        }
        case ShapeKind::Capsule: {
            // Bullet's length runs between the centres of the two end caps, not tip to tip: radius
            // 0.5 and halfSegment 0.5 pass 1, for a total height of 2.
            float r = std::max(s.radius, kMinSize), len = 2 * s.halfSegment;
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, len);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, len);
            return std::make_unique<btCapsuleShape>(r, len);
        }
        case ShapeKind::None: break;
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- Bullet hooks

bool TriggerAwareDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    // Refusing the pair here keeps triggers out of Bullet's contact generation, so the solver has
    // nothing to push apart. The broadphase pair remains, because LayerPairFilter does not look at
    // the trigger flag.
    if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
    return btCollisionDispatcher::needsCollision(a, b);
}

bool LayerPairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const PhysicsBody* a = BodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const PhysicsBody* b = BodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return false;
    if (a->kind == BodyKind::Static && b->kind == BodyKind::Static) return false;
    // Colliders on one object, or moving with one rigid body, overlap by design; letting them
    // collide would make the body push against itself.
    if (a->go == b->go || (a->rb && a->rb == b->rb)) return false;
    // Row a, bit b. Testing one direction is enough because IgnoreLayerCollision writes both rows
    // alike.
    return ((*matrix)[static_cast<size_t>(a->layer)] >> b->layer) & 1u;
}

// ---------------------------------------------------------------- Impl

btDefaultCollisionConstructionInfo SmallCollisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 128;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
    return info;
}

PhysicsWorld::Impl::Impl(World& w) : world(w), changeList(w.OpenChangeList()) {
    layerMatrix.fill(0xffffffffu);
    filter.matrix = &layerMatrix;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Gravity, drag and forces are integrated here, so Bullet's own stay off.
    dynamics.setGravity(btVector3(0, 0, 0));
    // Only moving bodies refresh their bounds each step; static ones do when they are moved.
    dynamics.setForceUpdateAllAabbs(false);
    // Bullet re-balances a hundredth of its tree of resting objects each step after any object
    // came to rest (the whole tree in a hundred steps), which with thousands of static colliders
    // outweighs the rest of the step; one leaf a step keeps the tree tidy at the cost of one.
    broadphase.m_fupdates = 0;
    // New pairs of moved objects are found once a step, tree against tree, instead of one tree
    // walk per object moved (colliders without a body that game code moves every step).
    broadphase.m_deferedcollide = true;
}

PhysicsWorld::Impl::~Impl() {
    // Objects leave the dynamics world while it and they are both still alive; member destruction
    // starts only after this body.
    for (auto& b : bodies) RemoveFromWorld(*b);
}

PhysicsBody* PhysicsWorld::Impl::FindBody(uint64_t seq) const {
    // Binary search, valid only while bodies stays sorted by seq; an unknown seq yields null.
    auto it = std::lower_bound(bodies.begin(), bodies.end(), seq,
                               [](const std::unique_ptr<PhysicsBody>& b, uint64_t s) { return b->seq < s; });
    return it != bodies.end() && (*it)->seq == seq ? it->get() : nullptr;
}

void PhysicsWorld::Impl::MarkDirty(PhysicsBody& b) {
    // The flag keeps a body from being queued again while it waits for its rebuild.
    if (b.dirty) return;
    b.dirty = true;
    dirty.push_back(&b);
}

void PhysicsWorld::Impl::MarkCollidersDirty(GameObject& go, bool withChildren) {
    for (auto& c : go.components())
        if (auto* col = c->As<Collider>(); col && col->body_) MarkDirty(*col->body_);
    if (withChildren)
        for (Transform* child : go.transform().children()) MarkCollidersDirty(child->gameObject(), true);
}

void PhysicsWorld::Impl::FlushDirty() {
    // Building never calls game code, so the list cannot change under the loop.
    size_t built = 0;
    for (size_t i = 0; i < dirty.size(); ++i)
        if (dirty[i]->dirty) {
            Build(*dirty[i]);
            ++built;
        }
    dirty.clear();
    // Bullet grows its trees one insertion at a time, which leaves them lopsided after a scene
    // load; rebuild them now, and again once the resting bodies have moved to the fixed tree.
    if (built >= kBulkBuild) {
        RebalanceTrees();
        optimizeIn = kFixedTreeDelay;
    }
}

// Bullet's own rebuild splits top-down to groups of 128 leaves and pairs each group bottom-up,
// a cost that grows with the cube of the group: 10,000 static walls took some 50 ms a rebuild.
// Groups of 16 make as good a tree for a fraction of that.
void PhysicsWorld::Impl::RebalanceTrees() {
    for (btDbvt& tree : broadphase.m_sets) tree.optimizeTopDown(16);
}

void PhysicsWorld::Impl::RemoveFromWorld(PhysicsBody& b) {
    index.Left(b);
    if (b.inWorld) dynamics.removeRigidBody(b.object.get());
    b.inWorld = false;
    b.object.reset();
    b.btShape.reset();
}

namespace {
bool Finite(Vector3 v, float limit) {
    // NaN fails each comparison and infinity exceeds the limit, so both are rejected along with
    // values that are merely too large.
    return std::fabs(v.x) <= limit && std::fabs(v.y) <= limit && std::fabs(v.z) <= limit;
}
}  // namespace

// A body moved or scaled past what the engine's bounds can hold (content is checked, game code
// may still compose a parent's scale with a child's offset) leaves the physics world with a
// warning, rather than corrupting it.
bool PhysicsWorld::Impl::Handleable(PhysicsBody& b) {
    const float limit = kMaxWorldCoordinate * 100;
    const ShapeDesc& d = b.shape;
    const bool ok = Finite(b.origin, limit) && Finite(d.halfExtents, limit) && std::fabs(d.radius) <= limit &&
                    std::fabs(d.halfSegment) <= limit && std::isfinite(b.rotation.x) && std::isfinite(b.rotation.y) &&
                    std::isfinite(b.rotation.z) && std::isfinite(b.rotation.w);
    if (!ok && !b.outOfRange)
        Log::Warning("physics: " + b.go->path() +
                     " is beyond the physics world's reach; it takes no part in physics there");
    // Remembering the state limits the warning to the moment a body goes out of range, not each
    // attempt while it stays there.
    b.outOfRange = !ok;
    return ok;
}

void PhysicsWorld::Impl::Build(PhysicsBody& b) {
    b.dirty = false;
    b.resting = false;
    Wake(b);
    b.fieldsKind = FieldsKindOf(*b.collider);
    RemoveFromWorld(b);
    Transform& t = b.go->transform();
    t.Watch(changeList);
    b.scale = t.lossyScale();
    b.shape = b.collider->WorldShape(b.scale);
    b.trigger = b.collider->isTrigger;
    b.layer = b.go->layer & 31;
    b.layerBit = LayerBit(b.go->layer);
    b.pos = t.position();
    b.rot = t.rotation();
    b.origin = b.pos + b.rot * b.shape.center;
    b.rotation = b.rot;

    // Which body it moves with, and whether it carries that body's mass.
    if (b.rb && b.rb->primary_ == &b) b.rb->primary_ = nullptr;
    b.rb = AttachedBody(*b.go);
    b.primary = false;
    if (b.rb && &b.rb->gameObject() == b.go && b.shape.kind != ShapeKind::None) {
        b.primary = true;
        for (auto& c : b.go->components()) {
            auto* other = c->As<Collider>();
            if (other && other != b.collider && other->body_ && other->sequence() < b.seq &&
                other->WorldShape(b.scale).kind != ShapeKind::None)
                b.primary = false;
        }
    }
    if (b.primary) b.rb->primary_ = &b;
    BodyKind k = b.rb ? b.rb->kind() : BodyKind::Static;
    b.kind = (k == BodyKind::Dynamic && !b.primary) ? BodyKind::Kinematic : k;

    if (b.shape.kind == ShapeKind::None) return;
    if (!Handleable(b)) return;
    b.btShape = MakeShape(b.shape);
    b.mass = b.kind == BodyKind::Dynamic ? std::max(b.rb->bodyMass(), 1e-7f) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (b.kind == BodyKind::Dynamic) b.btShape->calculateLocalInertia(b.mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, b.btShape.get(), inertia);
    info.m_startWorldTransform = ToBt(b.origin, b.rotation);
    b.object = std::make_unique<btRigidBody>(info);
    btRigidBody& o = *b.object;
    o.setUserPointer(&b);
    o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    o.setGravity(btVector3(0, 0, 0));
    int flags = o.getCollisionFlags();
    if (b.kind == BodyKind::Kinematic)
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    if (b.rb && b.rb->planar() && b.kind == BodyKind::Dynamic) {
        o.setLinearFactor(btVector3(1, 1, 0));
        o.setAngularFactor(btVector3(0, 0, 1));
    }
    dynamics.addRigidBody(&o, -1, -1);
    // Moving bodies never sleep: contacts and triggers stay current without wake-up rules.
    // Static ones rest, so Bullet skips their bounds until they are moved.
    o.setActivationState(b.kind == BodyKind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    b.inWorld = true;
    index.Changed(b);
}

void PhysicsWorld::Impl::PushPose(PhysicsBody& b, Vector3 pos, Quaternion rot) {
    b.pos = pos;
    b.rot = rot;
    b.origin = pos + rot * b.shape.center;
    b.rotation = rot;
    if (!b.inWorld) return;
    if (!Handleable(b)) {
        RemoveFromWorld(b);
        return;
    }
    index.Moved(b);
    btTransform tr = ToBt(b.origin, b.rotation);
    btRigidBody& o = *b.object;
    o.setWorldTransform(tr);
    if (b.kind == BodyKind::Dynamic) {
        // Teleported by game code: no swept motion between the old and new pose.
        o.setInterpolationWorldTransform(tr);
    } else if (b.kind == BodyKind::Static) {
        dynamics.updateSingleAabb(&o);
    }
}

void PhysicsWorld::Impl::Wake(PhysicsBody& b) {
    if (b.listed) return;
    b.listed = true;
    woken.push_back(&b);
}

void PhysicsWorld::Impl::SyncPoses() {
    FlushDirty();
    if (refilter) {
        refilter = false;
        for (auto& b : bodies) Build(*b);
    }
    // The resting bodies whose object moved or whose layer or collider fields were written
    // since the last sync join the moving ones; the others would come out of a sync unchanged.
    world.TakeChanges(changeList, changed);
    for (Transform* t : changed) {
        t->worldPose();  // read, so its next change is queued again
        for (auto& c : t->gameObject().components())
            if (auto* col = c->As<Collider>(); col && col->body_) Wake(*col->body_);
    }
    // In sequence order, as a walk of every body would visit them.
    std::sort(woken.begin(), woken.end(), [](const PhysicsBody* a, const PhysicsBody* b) { return a->seq < b->seq; });
    syncing.resize(moving.size() + woken.size());
    std::merge(moving.begin(), moving.end(), woken.begin(), woken.end(), syncing.begin(),
               [](const PhysicsBody* a, const PhysicsBody* b) { return a->seq < b->seq; });
    woken.clear();
    moving.clear();
    // Every body's object, transform and collider live elsewhere on the heap: with hundreds of
    // bodies the loop waits on those loads, so they are asked for a few bodies ahead.
    const size_t n = syncing.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + 8 < n) __builtin_prefetch(syncing[i + 8]);
        if (i + 4 < n) {
            const PhysicsBody& ahead = *syncing[i + 4];
            __builtin_prefetch(ahead.go);
            __builtin_prefetch(ahead.collider);
        }
        if (i + 2 < n) syncing[i + 2]->go->transform().PrefetchPose();
        PhysicsBody& b = *syncing[i];
        SyncBody(b, b.collider->transform().worldPose());
        // Nothing but its pose, its layer and its collider's fields changes a body without a
        // rigid body, and each of those queues its transform when written: it rests until then.
        // (A NaN in a pose or a shape never compares equal, so such a body is synced every step.)
        b.resting = !b.rb && b.fieldsKind != kOtherFields && Reflexive(b);
        if (b.resting) b.listed = false;
        else moving.push_back(&b);
    }
    syncing.clear();
}

void PhysicsWorld::Impl::SyncBody(PhysicsBody& b, const Transform::Pose& pose) {
    const Vector3 scale = pose.scale;
    BodyKind k = b.rb ? b.rb->kind() : BodyKind::Static;
    if (k == BodyKind::Dynamic && !b.primary) k = BodyKind::Kinematic;
    if (k != b.kind || b.collider->isTrigger != b.trigger || (b.go->layer & 31) != b.layer || !(scale == b.scale) ||
        !(b.collider->WorldShape(scale) == b.shape)) {
        Build(b);
        return;
    }
    if (const uint32_t bit = LayerBit(b.go->layer); bit != b.layerBit) {
        b.layerBit = bit;
        index.Changed(b);
    }
    if (!b.inWorld) return;
    if (b.kind == BodyKind::Dynamic) {
        float m = std::max(b.rb->bodyMass(), 1e-7f);
        if (m != b.mass) {
            b.mass = m;
            btVector3 inertia;
            b.btShape->calculateLocalInertia(m, inertia);
            b.object->setMassProps(m, inertia);
            b.object->updateInertiaTensor();
        }
    }
    if (!(pose.position == b.pos) || !(pose.rotation == b.rot)) PushPose(b, pose.position, pose.rotation);
}

void PhysicsWorld::Impl::IntegrateBodies(float dt) {
    for (RigidbodyBase* rb : rigidbodies) {
        if (rb->kind() != BodyKind::Dynamic) {
            // Cleared even when unused, so acceleration gathered before a switch to kinematic does
            // not kick in when the body turns Dynamic again.
            rb->pendingAcceleration_ = {};
            continue;
        }
        // From rest, with gravity -9.81 in y, a factor of 1 and dt 0.02, v.y becomes -0.1962
        // before drag.
        Vector3 v = rb->velocity_ + (rb->pendingAcceleration_ + gravity * rb->gravityFactor()) * dt;
        rb->pendingAcceleration_ = {};
        // Drag as a rate: stable for any value, unlike a per-step factor.
        v *= 1.0f / (1.0f + std::max(rb->linearDrag(), 0.0f) * dt);
        Vector3 w = rb->angularVelocity_ * (1.0f / (1.0f + std::max(rb->bodyAngularDrag(), 0.0f) * dt));
        if (rb->planar()) {
            v.z = 0;
            w = {0, 0, w.z};
        }
        rb->velocity_ = v;
        rb->angularVelocity_ = w;
        // The component's velocity is the master copy before the step; Bullet's is overwritten
        // here and copied back after solving.
        if (PhysicsBody* b = rb->primary_; b && b->inWorld) {
            b->velocity = v;
            b->object->setLinearVelocity(ToBt(v));
            b->object->setAngularVelocity(ToBt(w));
        } else {
            // Without a collider the body still falls and drifts; it has nothing to hit.
            Transform& t = rb->transform();
            t.set_position(t.position() + v * dt);
        }
    }
}

void PhysicsWorld::Impl::ReadBackBodies(float dt) {
    for (RigidbodyBase* rb : rigidbodies) {
        PhysicsBody* b = rb->primary_;
        // Bodies without a live primary were already moved in IntegrateBodies, so there is nothing
        // to read.
        if (!b || !b->inWorld) continue;
        btRigidBody& o = *b->object;
        // A kinematic body's transform drives Bullet, so only velocities come back and the pose is
        // left alone.
        if (b->kind == BodyKind::Kinematic) {
            rb->velocity_ = FromBt(o.getLinearVelocity());
            rb->angularVelocity_ = FromBt(o.getAngularVelocity());
            continue;
        }
        if (b->kind != BodyKind::Dynamic) continue;
        rb->velocity_ = FromBt(o.getLinearVelocity());
        rb->angularVelocity_ = FromBt(o.getAngularVelocity());
        const btTransform& tr = o.getWorldTransform();
        b->origin = FromBt(tr.getOrigin());
        b->rotation = FromBt(tr.getRotation());
        Transform& t = b->go->transform();
        t.set_rotation(b->rotation);
        // Undoes the centre offset Build applied: with centre (0, 1, 0), no rotation and an origin
        // at y = 3, the transform lands at y = 2.
        t.set_position(b->origin - b->rotation * b->shape.center);
        // What the transform reads back, so the next sync sees no change of its own making.
        b->pos = t.position();
        b->rot = t.rotation();
    }
    (void)dt;
}

void PhysicsWorld::Impl::EraseBody(PhysicsBody& b) {
    RemoveFromWorld(b);
    std::erase(dirty, &b);
    if (b.listed) {
        std::erase(moving, &b);
        std::erase(woken, &b);
    }
    if (b.rb && b.rb->primary_ == &b) b.rb->primary_ = nullptr;
    // Found by its sequence, as the list is ordered: a scan reaching into every body made
    // clearing a scene of thousands of colliders quadratic in cache misses.
    auto it = std::lower_bound(bodies.begin(), bodies.end(), b.seq,
                               [](const std::unique_ptr<PhysicsBody>& p, uint64_t s) { return p->seq < s; });
    if (it != bodies.end() && it->get() == &b) bodies.erase(it);
}

// ---------------------------------------------------------------- service

namespace {
void NoProfileZone(const char*) {}
void NoProfileZoneEnd() {}

std::unique_ptr<PhysicsWorld::Impl> MakeImpl(World& world) {
    UseBulletBlockPool();  // before the first Bullet object of the world
    // Bullet times every phase of its step (two clock reads each) for a profile nothing reads.
    btSetCustomEnterProfileZoneFunc(&NoProfileZone);
    btSetCustomLeaveProfileZoneFunc(&NoProfileZoneEnd);
    return std::make_unique<PhysicsWorld::Impl>(world);
}
}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : Service(world), impl_(MakeImpl(world)) {}

PhysicsWorld::~PhysicsWorld() {
    // The world frees objects before services, so this only matters for a world torn down early.
    for (auto& b : impl_->bodies) {
        b->collider->body_ = nullptr;
        b->collider->physics_ = nullptr;
    }
    // With physics_ null, a rigid body's later OnDisable or destructor no longer calls into this
    // freed service.
    for (RigidbodyBase* rb : impl_->rigidbodies) {
        rb->physics_ = nullptr;
        rb->primary_ = nullptr;
    }
}

void PhysicsWorld::FixedStep(float dt) {
    Impl& m = *impl_;
    m.SyncPoses();
    m.IntegrateBodies(dt);
    m.dynamics.stepSimulation(dt, 0, dt);
    if (m.optimizeIn > 0 && --m.optimizeIn == 0) m.RebalanceTrees();
    m.ReadBackBodies(dt);
    m.GatherTouches();
    m.UpdatePairs();
    m.DispatchEvents();
}

void PhysicsWorld::SyncTransforms() { impl_->SyncPoses(); }

int PhysicsWorld::bodyCount() const {
    // Builds pending bodies first, so colliders registered since the last step count; those
    // without a usable shape do not.
    impl_->FlushDirty();
    int n = 0;
    for (auto& b : impl_->bodies) n += b->inWorld;
    return n;
}

Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }
void PhysicsWorld::SetGravity(Vector3 g) { impl_->gravity = g; }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("IgnoreLayerCollision: layers must be 0-31, got " + std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    auto& m = impl_->layerMatrix;
    uint32_t before = m[static_cast<size_t>(a)];
    // Both directions are written to keep the matrix symmetric: ignoring 3 and 5 clears bit 5 in
    // row 3 and bit 3 in row 5. That is also why comparing row a alone detects a change.
    for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
        if (ignore) m[static_cast<size_t>(x)] &= ~(1u << y);
        else m[static_cast<size_t>(x)] |= 1u << y;
    }
    // Bullet keeps the pairs it has; re-entering every body makes the broadphase ask again.
    if (m[static_cast<size_t>(a)] != before) impl_->refilter = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !((impl_->layerMatrix[static_cast<size_t>(a)] >> b) & 1u);
}

void PhysicsWorld::Register(Collider& c) {
    Impl& m = *impl_;
    if (c.body_) return;
    auto body = std::make_unique<PhysicsBody>();
    body->collider = &c;
    body->go = &c.gameObject();
    body->seq = c.sequence();
    PhysicsBody* raw = body.get();
    // Inserting at the sorted position keeps FindBody's binary search valid, even when an older
    // collider is enabled after newer ones.
    auto it = std::upper_bound(m.bodies.begin(), m.bodies.end(), raw->seq,
                               [](uint64_t s, const std::unique_ptr<PhysicsBody>& b) { return s < b->seq; });
    m.bodies.insert(it, std::move(body));
    m.dirty.push_back(raw);
    c.body_ = raw;
    c.physics_ = this;
    // Another collider may now carry (or stop carrying) the body's mass.
    if (RigidbodyBase* rb = AttachedBody(c.gameObject())) m.MarkCollidersDirty(rb->gameObject(), false);
}

void PhysicsWorld::Unregister(Collider& c) {
    Impl& m = *impl_;
    PhysicsBody* b = c.body_;
    if (!b) return;
    // Both values are saved because EraseBody frees b. The rigid body's remaining colliders are
    // then rebuilt, so another can take over as primary.
    uint64_t seq = b->seq;
    RigidbodyBase* rb = b->rb;
    c.body_ = nullptr;
    m.EraseBody(*b);
    if (rb) m.MarkCollidersDirty(rb->gameObject(), false);
    m.EndPairs(seq, &c, true);
}

void PhysicsWorld::Forget(Collider& c) {
    PhysicsBody* b = c.body_;
    if (!b) return;
    uint64_t seq = b->seq;
    c.body_ = nullptr;
    impl_->EraseBody(*b);
    // Unlike Unregister, no collider is passed on and no siblings are marked, because the
    // collider's memory is about to go.
    impl_->EndPairs(seq, nullptr, false);
}

void PhysicsWorld::Register(RigidbodyBase& rb) {
    Impl& m = *impl_;
    // A repeated call must not list the body twice, or its velocity would be integrated twice per
    // step.
    if (rb.physics_ == this && std::find(m.rigidbodies.begin(), m.rigidbodies.end(), &rb) != m.rigidbodies.end())
        return;
    rb.physics_ = this;
    rb.primary_ = nullptr;
    m.rigidbodies.push_back(&rb);
    // Colliders on children may now attach to this body, so the whole subtree is rebuilt.
    m.MarkCollidersDirty(rb.gameObject(), true);
}

void PhysicsWorld::Unregister(RigidbodyBase& rb) {
    Impl& m = *impl_;
    if (rb.physics_ != this) return;
    std::erase(m.rigidbodies, &rb);
    rb.physics_ = nullptr;
    rb.primary_ = nullptr;
    // Each body still pointing at rb is detached now, because rb may be freed before the rebuild,
    // which reads that pointer.
    for (auto& b : m.bodies)
        if (b->rb == &rb) {
            b->rb = nullptr;
            b->primary = false;
            m.MarkDirty(*b);
        }
}

void PhysicsWorld::AddAction(btActionInterface& action) { impl_->dynamics.addAction(&action); }

void PhysicsWorld::RemoveAction(btActionInterface& action) { impl_->dynamics.removeAction(&action); }

btRigidBody* PhysicsWorld::BulletBody(const RigidbodyBase& rb) const {
    if (rb.physics_ != this) return nullptr;
    PhysicsBody* b = rb.primary_;
    // Kinematic bodies give null too, even when their object is in the Bullet world.
    return b && b->inWorld && b->kind == BodyKind::Dynamic ? b->object.get() : nullptr;
}

}  // namespace sk
