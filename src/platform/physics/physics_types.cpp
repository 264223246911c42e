/*
 * Registers the collider shapes and both rigid body components with the type registry, each under
 * a string equal to its class name; the one function here adds entries to the registry passed in.
 */
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/sphere_collider.h"
#include "platform/register_platform_types.h"

namespace sk {

void RegisterPhysicsTypes(TypeRegistry& r) {
    // The base first: the shapes inherit its fields.
    r.Component<Collider>("Collider");
    r.Component<SphereCollider>("SphereCollider");
    r.Component<BoxCollider>("BoxCollider");
    r.Component<CapsuleCollider>("CapsuleCollider");
    r.Component<Rigidbody>("Rigidbody");
    r.Component<Rigidbody2D>("Rigidbody2D");
}

}  // namespace sk
