/*
 * Joins colliders to the physics world and turns their authored fields into shapes in world units.
 * Enabling a collider registers it with its world's PhysicsWorld, and disabling or destroying it
 * takes it out through the physics_ pointer. Each WorldShape applies the object's scale to the
 * fields as they stand at the call, while the Describe functions set out the same fields for
 * reading and report values out of range. The shape code still guards against bad values itself,
 * since a field can also be written directly.
 */
#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_impl.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/sphere_collider.h"

namespace sk {

namespace {
// Sizes and offsets content may give a shape: what the physics engine handles without its
// bounds overflowing.
bool WithinWorld(Vector3 v) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused along
    // with infinities and values too large.
    for (float x : {v.x, v.y, v.z})
        if (!(std::fabs(x) <= kMaxWorldCoordinate)) return false;
    return true;
}
// NaN fails both comparisons, so it is refused too; zero is accepted.
bool SizeWithinWorld(float x) { return x >= 0 && x <= kMaxWorldCoordinate; }
std::string OutsideWorld() {
    return "is beyond the " + std::to_string(static_cast<int>(kMaxWorldCoordinate)) +
           " units the physics engine handles on each axis";
}
std::string NotASize() {
    return "a size from 0 to " + std::to_string(static_cast<int>(kMaxWorldCoordinate)) + " units";
}
}  // namespace

namespace {
// Process-wide, so colliders of any world keep their creation order.
uint64_t g_nextColliderSequence = 1;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float AxisOf(Vector3 v, int a) { return a == 0 ? v.x : a == 1 ? v.y : v.z; }
}  // namespace

// The number is taken once at construction, so disabling and enabling a collider again does not
// change its place in the order.
Collider::Collider() : sequence_(g_nextColliderSequence++) {}

Collider::~Collider() {
    // Reached with physics_ still set, the world would otherwise keep a pointer to a destroyed
    // collider.
    if (physics_) physics_->Forget(*this);
}

ShapeDesc Collider::WorldShape(Vector3) const { return {}; }

void Collider::OnEnable() {
    // An object outside any world registers nothing, which leaves physics_ null and makes the
    // later disable do nothing.
    if (World* w = gameObject().world()) w->Get<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    if (physics_) physics_->Unregister(*this);
}

// Null both without a physics body and with a body that has no rigid body behind it; the two casts
// below pass that null on.
RigidbodyBase* Collider::attachedBody() const { return body_ ? body_->rb : nullptr; }
Rigidbody* Collider::attachedRigidbody() const { return dynamic_cast<Rigidbody*>(attachedBody()); }
Rigidbody2D* Collider::attachedRigidbody2D() const { return dynamic_cast<Rigidbody2D*>(attachedBody()); }

void Collider::Describe(TypeBuilder<Collider>& t) {
    t.About("Base of the shapes that take part in physics; the plain base has no shape.");
    t.Field("isTrigger", &Collider::isTrigger)
        .Doc("Reports objects entering, staying in and leaving instead of colliding with them.")
        .Field("center", &Collider::center)
        .Doc("Centre of the shape relative to the object, in its local space.", Unit::Metres)
        .Check([](const Collider& c, ReadContext& ctx) {
            if (!WithinWorld(c.center)) ctx.FieldError("center", OutsideWorld());
        });
}

ShapeDesc SphereCollider::WorldShape(Vector3 scale) const {
    Vector3 s = Abs(scale);
    ShapeDesc d;
    d.kind = ShapeKind::Sphere;
    // The offset takes the signed scale, so a mirrored object mirrors its centre, while the radius
    // uses magnitudes. With scale (-2, 1, 3), centre (1, 0, 0) and radius 0.5, the sphere sits at
    // (-2, 0, 0) with radius 1.5.
    d.center = Vector3::Scale(scale, center);
    d.radius = std::max(radius.get(), 0.0f) * std::max(s.x, std::max(s.y, s.z));
    return d;
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
    t.About("A sphere shape for physics; the object's largest scale scales the radius.");
    t.Base<Collider>()
        .Field("radius", &SphereCollider::radius)
        .Doc("Radius of the sphere at scale 1.", Unit::Metres)
        .Check([](const SphereCollider& c, ReadContext& ctx) {
            if (!SizeWithinWorld(c.radius)) ctx.FieldError("radius", NotASize());
        });
}

ShapeDesc BoxCollider::WorldShape(Vector3 scale) const {
    ShapeDesc d;
    d.kind = ShapeKind::Box;
    d.center = Vector3::Scale(scale, center);
    // Signs are dropped from both size and scale so that no extent is negative. Size (2, 4, 6) at
    // scale (1, -0.5, 2) gives half extents (1, 1, 6).
    d.halfExtents = Vector3::Scale(Abs(scale), Abs(size)) * 0.5f;
    return d;
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.About("A box shape for physics, turned with the object and scaled per axis.");
    t.Base<Collider>()
        .Field("size", &BoxCollider::size)
        .Doc("Full size of the box along each local axis at scale 1.", Unit::Metres)
        .Check([](const BoxCollider& c, ReadContext& ctx) {
            if (!SizeWithinWorld(c.size.get().x) || !SizeWithinWorld(c.size.get().y) ||
                !SizeWithinWorld(c.size.get().z))
                ctx.FieldError("size", NotASize());
        });
}

ShapeDesc CapsuleCollider::WorldShape(Vector3 scale) const {
    // A direction outside 0 to 2 falls to the nearest axis, so 5 is treated as z.
    int axis = std::clamp(direction.get(), 0, 2);
    Vector3 s = Abs(scale);
    float across = 0;
    // The round section stays a circle, so the larger of the two scales across the axis sets its
    // radius.
    for (int a = 0; a < 3; ++a)
        if (a != axis) across = std::max(across, AxisOf(s, a));
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.axis = axis;
    d.center = Vector3::Scale(scale, center);
    d.radius = std::max(radius.get(), 0.0f) * across;
    // Half the scaled height less one cap. Radius 0.5 and height 2 along y at scale (1, 3, 2) give
    // radius 1 and half segment 3 - 1 = 2; at scale (4, 1, 1) the radius is 2, 1 - 2 is raised to
    // 0 and a sphere is left.
    d.halfSegment = std::max(0.0f, 0.5f * std::max(height.get(), 0.0f) * AxisOf(s, axis) - d.radius);
    return d;
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
    t.About("A capsule shape for physics along one local axis.");
    t.Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Doc("Radius of the capsule's round caps and body.", Unit::Metres)
        .Field("height", &CapsuleCollider::height)
        .Doc("Full length along the axis, both caps included; below twice the radius it is a sphere.", Unit::Metres)
        .Field("direction", &CapsuleCollider::direction)
        .Doc("Axis the capsule lies along: 0 x, 1 y, 2 z.")
        .Check([](const CapsuleCollider& c, ReadContext& ctx) {
            if (!SizeWithinWorld(c.radius)) ctx.FieldError("radius", NotASize());
            if (!SizeWithinWorld(c.height)) ctx.FieldError("height", NotASize());
            if (c.direction < 0 || c.direction > 2)
                ctx.FieldError("direction", "the axis is 0 (x), 1 (y) or 2 (z), not " + std::to_string(c.direction));
        });
}

// Null when there is no object, as the two accessors below are for a hit without a collider.
Transform* Collision::transform() const { return gameObject ? &gameObject->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace sk
