#pragma once
// Exact geometry of the collider shapes, for queries and trigger overlap tests. The shape stands
// at origin, turned by rotation; distances are in world units.
#include "platform/physics/shape_desc.h"

namespace sk {

// Signed distance from p to the shape's surface: negative inside.
float PointDistance(const ShapeDesc& s, Vector3 origin, Quaternion rotation, Vector3 p);

// Where a ray (unit direction) enters the shape within maxDistance. A ray that starts inside the
// shape does not hit it.
bool RayShape(const ShapeDesc& s, Vector3 origin, Quaternion rotation, Vector3 rayOrigin, Vector3 dir,
              float maxDistance, float& distance, Vector3& normal);

}  // namespace sk
