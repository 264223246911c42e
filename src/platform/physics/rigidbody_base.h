#pragma once
// What the physics world reads and writes on either kind of rigid body.
#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"

namespace sk {

class PhysicsWorld;
struct PhysicsBody;

enum class BodyKind { Static, Kinematic, Dynamic };

// What the physics world reads and writes on either kind of rigid body. A body takes part while
// it is enabled and its object is active; its colliders (on its object and its children) then
// move with it. Velocity lives here between steps, so forces added before the first step count.
class RigidbodyBase : public Behaviour {
public:
    ~RigidbodyBase() override;

    virtual BodyKind kind() const = 0;
    virtual float bodyMass() const = 0;
    virtual float gravityFactor() const = 0;
    virtual float linearDrag() const = 0;
    virtual float bodyAngularDrag() const = 0;
    // Moves in the x/y plane only and turns about z only.
    virtual bool planar() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Mass with a floor, so a zero or negative authored mass cannot divide by zero.
    float safeMass() const;
    void AddAcceleration(Vector3 a);
    void AddVelocity(Vector3 dv);

    Vector3 velocity_;
    Vector3 angularVelocity_;  // radians per second

private:
    friend class PhysicsWorld;
    Vector3 pendingAcceleration_;
    PhysicsWorld* physics_ = nullptr;
    PhysicsBody* primary_ = nullptr;  // the collider body that carries the mass
};

}  // namespace sk
