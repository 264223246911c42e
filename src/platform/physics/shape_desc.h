#pragma once
// A collider's shape in world units, as the physics world builds and queries it.
#include "platform/engine/math.h"

namespace sk {

enum class ShapeKind { None, Sphere, Box, Capsule };

struct ShapeDesc {
    ShapeKind kind = ShapeKind::None;
    // Offset of the shape's centre from the object's origin, scaled, in the object's frame.
    Vector3 center;
    float radius = 0;       // sphere, capsule
    Vector3 halfExtents;    // box
    float halfSegment = 0;  // capsule: half the distance between its cap centres
    int axis = 1;           // capsule: 0/1/2 = x/y/z
    bool operator==(const ShapeDesc&) const = default;
};

}  // namespace sk
