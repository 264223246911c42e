#pragma once
// The box collider.
#include "platform/physics/collider.h"

namespace sk {

// A box of the given full size around center, turned with the object and scaled per axis.
class BoxCollider : public Collider {
public:
    Watched<Vector3> size{transformSlot(), Vector3::one()};

    ShapeDesc WorldShape(Vector3 scale) const override;
    static void Describe(TypeBuilder<BoxCollider>& t);
};

}  // namespace sk
