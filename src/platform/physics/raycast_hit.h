#pragma once
// What a ray cast hit.
#include "platform/engine/math.h"

namespace sk {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;

    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace sk
