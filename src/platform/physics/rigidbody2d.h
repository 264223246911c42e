#pragma once
// The 2D rigid body and its force modes.
#include <string>
#include <vector>

#include "platform/physics/rigidbody_base.h"
#include "platform/reflect/type_registry.h"

namespace sk {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
inline std::vector<std::string> EnumNames(RigidbodyType2D) { return {"Dynamic", "Kinematic", "Static"}; }

// Force adds F·dt/m to the velocity over a step; Impulse adds F/m at once.
enum class ForceMode2D { Force, Impulse };
inline std::vector<std::string> EnumNames(ForceMode2D) { return {"Force", "Impulse"}; }

// A body in the x/y plane: it keeps its z, and turns about z only. It uses the 3D colliders.
class Rigidbody2D : public RigidbodyBase {
public:
    float mass = 1;
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1;
    float drag = 0;
    float angularDrag = 0.05f;

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    // As a flag over bodyType: true makes it Kinematic, false Dynamic.
    void set_isKinematic(bool k) { bodyType = k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }
    Vector2 velocity() const { return {velocity_.x, velocity_.y}; }
    void set_velocity(Vector2 v) { velocity_ = {v.x, v.y, 0}; }
    // Degrees per second about z.
    float angularVelocity() const { return angularVelocity_.z * kRad2Deg; }
    void set_angularVelocity(float degreesPerSecond) { angularVelocity_ = {0, 0, degreesPerSecond * kDeg2Rad}; }
    // Only a dynamic body takes forces.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    BodyKind kind() const override;
    float bodyMass() const override { return mass; }
    float gravityFactor() const override { return gravityScale; }
    float linearDrag() const override { return drag; }
    float bodyAngularDrag() const override { return angularDrag; }
    bool planar() const override { return true; }

    static void Describe(TypeBuilder<Rigidbody2D>& t);
};

}  // namespace sk
