#pragma once
// The 3D rigid body and its force modes.
#include <string>
#include <vector>

#include "platform/physics/rigidbody_base.h"
#include "platform/reflect/type_registry.h"

namespace sk {

// How AddForce changes velocity over one fixed step of dt: Force by F·dt/m, Acceleration by F·dt,
// Impulse by F/m, VelocityChange by F.
enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };
inline std::vector<std::string> EnumNames(ForceMode) { return {"Force", "Impulse", "Acceleration", "VelocityChange"}; }

// A body moved by the simulation (or, when kinematic, by its transform).
class Rigidbody : public RigidbodyBase {
public:
    float mass = 1;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0;
    float angularDrag = 0.05f;

    Vector3 velocity() const { return velocity_; }
    void set_velocity(Vector3 v) { velocity_ = v; }
    Vector3 angularVelocity() const { return angularVelocity_; }
    void set_angularVelocity(Vector3 w) { angularVelocity_ = w; }
    // Ignored on a kinematic body.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    BodyKind kind() const override { return isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic; }
    float bodyMass() const override { return mass; }
    float gravityFactor() const override { return useGravity ? 1.0f : 0.0f; }
    float linearDrag() const override { return drag; }
    float bodyAngularDrag() const override { return angularDrag; }
    bool planar() const override { return false; }

    static void Describe(TypeBuilder<Rigidbody>& t);
};

}  // namespace sk
