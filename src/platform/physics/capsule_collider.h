#pragma once
// The capsule collider.
#include "platform/physics/collider.h"

namespace sk {

// A capsule along one local axis (direction 0/1/2 = x/y/z); height counts both caps, so a
// height below twice the radius leaves a sphere.
class CapsuleCollider : public Collider {
public:
    Watched<float> radius{transformSlot(), 0.5f};
    Watched<float> height{transformSlot(), 2.0f};
    Watched<int> direction{transformSlot(), 1};

    ShapeDesc WorldShape(Vector3 scale) const override;
    static void Describe(TypeBuilder<CapsuleCollider>& t);
};

}  // namespace sk
