#pragma once
// The base collider: its layer, trigger flag and membership of the physics world.
#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/watched.h"
#include "platform/physics/shape_desc.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class PhysicsWorld;
class Rigidbody;
class Rigidbody2D;
class RigidbodyBase;
struct PhysicsBody;

// Base of the shapes that take part in physics. It is in the physics world while it is enabled
// and its object is active in hierarchy; the plain base has no shape and never collides.
class Collider : public Behaviour {
public:
    // What the shape is made of tells the physics world when written (see Watched).
    Watched<bool> isTrigger{transformSlot(), false};
    Watched<Vector3> center{transformSlot(), {}};

    Collider();
    ~Collider() override;

    // Creation order; query results and contact calls are ordered by it.
    uint64_t sequence() const { return sequence_; }
    // The shape in world units for the object's lossy scale.
    virtual ShapeDesc WorldShape(Vector3 scale) const;

    // The enabled rigid body this collider moves with (on its object or a parent), if any.
    RigidbodyBase* attachedBody() const;
    Rigidbody* attachedRigidbody() const;
    Rigidbody2D* attachedRigidbody2D() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Collider>& t);

private:
    friend class PhysicsWorld;
    uint64_t sequence_;
    PhysicsWorld* physics_ = nullptr;
    PhysicsBody* body_ = nullptr;
};

}  // namespace sk
