/*
 * Enters the collider base, its three shapes and the two rigid body components in the registry the
 * caller passes in, one after another, and keeps no state itself.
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
    SK_COMPONENT(r, Collider);
    SK_COMPONENT(r, SphereCollider);
    SK_COMPONENT(r, BoxCollider);
    SK_COMPONENT(r, CapsuleCollider);
    SK_COMPONENT(r, Rigidbody);
    SK_COMPONENT(r, Rigidbody2D);
}

}  // namespace sk
