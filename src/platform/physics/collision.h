#pragma once
// What a collision call receives: the other collider and the contact points.
#include "platform/engine/math.h"

namespace sk {

class Collider;
class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point;
    // Points from the other collider towards the one receiving the call.
    Vector3 normal;
    // Negative while the shapes overlap.
    float separation = 0;
};

// Handed to OnCollisionEnter: the other side of a contact that has just begun.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    // The other body's velocity minus this one's, as they met (before the contact was solved).
    Vector3 relativeVelocity;
    ContactPoint contact;

    Transform* transform() const;
};

}  // namespace sk
