#pragma once
// The sphere collider.
#include "platform/physics/collider.h"

namespace sk {

// A sphere around center; the object's largest scale component scales the radius.
class SphereCollider : public Collider {
public:
    Watched<float> radius{transformSlot(), 0.5f};

    ShapeDesc WorldShape(Vector3 scale) const override;
    static void Describe(TypeBuilder<SphereCollider>& t);
};

}  // namespace sk
