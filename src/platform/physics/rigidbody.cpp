/*
 * Ties rigid bodies to the physics world and turns forces into changes of motion. A body registers
 * with its world's PhysicsWorld when enabled and unregisters when disabled or destroyed. Both
 * AddForce methods first drop calls on bodies that forces must not move, then scale by mass where
 * the mode asks for it, and either change velocity_ at once or add to pendingAcceleration_. The
 * Describe functions list the authored settings for the type registry; velocity is not among them.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace sk {

// The derived class is already gone here, so Unregister must not call kind(), bodyMass() or the
// other pure virtuals on this path.
RigidbodyBase::~RigidbodyBase() {
    if (physics_) physics_->Unregister(*this);
}

void RigidbodyBase::OnEnable() {
    if (World* w = gameObject().world()) w->Get<PhysicsWorld>().Register(*this);
}

void RigidbodyBase::OnDisable() {
    if (physics_) physics_->Unregister(*this);
}

float RigidbodyBase::safeMass() const { return std::max(bodyMass(), 1e-7f); }
// Kept apart from velocity_ because the length of the step is not known here.
void RigidbodyBase::AddAcceleration(Vector3 a) { pendingAcceleration_ += a; }
void RigidbodyBase::AddVelocity(Vector3 dv) { velocity_ += dv; }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic) return;
    // With mass 2 and force 10, Force adds 5 to the pending acceleration and Impulse adds 5 to the
    // velocity, while Acceleration and VelocityChange add the full 10.
    switch (mode) {
        case ForceMode::Force: AddAcceleration(force / safeMass()); break;
        case ForceMode::Acceleration: AddAcceleration(force); break;
        case ForceMode::Impulse: AddVelocity(force / safeMass()); break;
        case ForceMode::VelocityChange: AddVelocity(force); break;
    }
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
    t.About("A body moved by the physics simulation, or by its transform when kinematic.");
    t.Field("mass", &Rigidbody::mass)
        .Doc("Mass of the body.", Unit::Kilograms)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Doc("Moved by its transform, not by forces; pushes other bodies without being pushed.")
        .Field("useGravity", &Rigidbody::useGravity)
        .Doc("Gravity pulls the body down.")
        .Field("drag", &Rigidbody::drag)
        .Doc("Slowing of the body's motion; 0 keeps its speed.")
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Doc("Slowing of the body's turning; 0 keeps it spinning.");
}

BodyKind Rigidbody2D::kind() const {
    switch (bodyType) {
        case RigidbodyType2D::Kinematic: return BodyKind::Kinematic;
        case RigidbodyType2D::Static: return BodyKind::Static;
        case RigidbodyType2D::Dynamic: break;
    }
    // Dynamic, and any value outside the enum, ends here.
    return BodyKind::Dynamic;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (bodyType != RigidbodyType2D::Dynamic) return;
    // A zero z keeps the push in the body's plane.
    Vector3 f{force.x, force.y, 0};
    if (mode == ForceMode2D::Impulse) AddVelocity(f / safeMass());
    else AddAcceleration(f / safeMass());
}

void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& t) {
    t.About("A body moved by physics in the x/y plane: it keeps its z and turns about z only.");
    t.Field("mass", &Rigidbody2D::mass)
        .Doc("Mass of the body.", Unit::Kilograms)
        .Field("bodyType", &Rigidbody2D::bodyType)
        .Doc("Dynamic bodies move by forces, kinematic ones by their transform, static ones never.")
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Doc("Multiplier of the gravity that pulls the body.")
        .Field("drag", &Rigidbody2D::drag)
        .Doc("Slowing of the body's motion; 0 keeps its speed.")
        .Field("angularDrag", &Rigidbody2D::angularDrag)
        .Doc("Slowing of the body's turning; 0 keeps it spinning.");
}

}  // namespace sk
