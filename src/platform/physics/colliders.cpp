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
// Process-wide, so colliders of any world keep their creation order.
uint64_t g_nextColliderSequence = 1;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float AxisOf(Vector3 v, int a) { return a == 0 ? v.x : a == 1 ? v.y : v.z; }
}  // namespace

Collider::Collider() : sequence_(g_nextColliderSequence++) {}

Collider::~Collider() {
    if (physics_) physics_->Forget(*this);
}

ShapeDesc Collider::WorldShape(Vector3) const { return {}; }

void Collider::OnEnable() {
    if (World* w = gameObject().world()) w->Get<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    if (physics_) physics_->Unregister(*this);
}

RigidbodyBase* Collider::attachedBody() const { return body_ ? body_->rb : nullptr; }
Rigidbody* Collider::attachedRigidbody() const { return dynamic_cast<Rigidbody*>(attachedBody()); }
Rigidbody2D* Collider::attachedRigidbody2D() const { return dynamic_cast<Rigidbody2D*>(attachedBody()); }

void Collider::Describe(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

ShapeDesc SphereCollider::WorldShape(Vector3 scale) const {
    Vector3 s = Abs(scale);
    ShapeDesc d;
    d.kind = ShapeKind::Sphere;
    d.center = Vector3::Scale(scale, center);
    d.radius = std::max(radius, 0.0f) * std::max(s.x, std::max(s.y, s.z));
    return d;
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>().Field("radius", &SphereCollider::radius);
}

ShapeDesc BoxCollider::WorldShape(Vector3 scale) const {
    ShapeDesc d;
    d.kind = ShapeKind::Box;
    d.center = Vector3::Scale(scale, center);
    d.halfExtents = Vector3::Scale(Abs(scale), Abs(size)) * 0.5f;
    return d;
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) { t.Base<Collider>().Field("size", &BoxCollider::size); }

ShapeDesc CapsuleCollider::WorldShape(Vector3 scale) const {
    int axis = std::clamp(direction, 0, 2);
    Vector3 s = Abs(scale);
    float across = 0;
    for (int a = 0; a < 3; ++a)
        if (a != axis) across = std::max(across, AxisOf(s, a));
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.axis = axis;
    d.center = Vector3::Scale(scale, center);
    d.radius = std::max(radius, 0.0f) * across;
    d.halfSegment = std::max(0.0f, 0.5f * std::max(height, 0.0f) * AxisOf(s, axis) - d.radius);
    return d;
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
    t.Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

Transform* Collision::transform() const { return gameObject ? &gameObject->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace sk
