#pragma once
// Exact geometry of the collider shapes, for queries and trigger overlap tests. The shape stands
// at origin, turned by rotation; distances are in world units.
#include <algorithm>
#include <cmath>

#include "platform/physics/shape_desc.h"

namespace sk {

// Signed distance from p to the shape's surface: negative inside.
float PointDistance(const ShapeDesc& s, Vector3 origin, Quaternion rotation, Vector3 p);

// Where a ray (unit direction) enters the shape within maxDistance. A ray that starts inside the
// shape does not hit it.
bool RayShape(const ShapeDesc& s, Vector3 origin, Quaternion rotation, Vector3 rayOrigin, Vector3 dir,
              float maxDistance, float& distance, Vector3& normal);

// Entry distance into a sphere at c for a ray starting outside it; false when it misses.
// kWithin: for a nearest-hit search with a hit at maxT already, false as well, before the square
// root, when the entry surely lies beyond maxT (a ray's line passes through many spheres behind
// its nearest hit); otherwise t is the same to the bit. The margin, a hundred-thousandth of the
// distance along the ray, is far above the rounding of either side, so no entry at or before
// maxT is ever turned away.
template <bool kWithin = false>
inline bool RaySphere(Vector3 c, float r, Vector3 ro, Vector3 d, float& t, float maxT = 0) {
    Vector3 oc = ro - c;
    float b = Vector3::Dot(oc, d);
    float cc = oc.sqrMagnitude() - r * r;
    if (cc > 0 && b > 0) return false;  // outside and moving away
    float disc = b * b - cc;
    if (disc < 0) return false;
    if constexpr (kWithin) {
        // The entry is -b less the root; it lies beyond maxT when -b - maxT, less the margin,
        // exceeds the root.
        const float beyond = (-b - maxT) - 1e-5f * -b;
        if (beyond > 0 && beyond * beyond > disc * 1.0001f) return false;
    }
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

// RayShape's distance for a sphere (false for a ray starting inside it), without the normal: for
// walks that test many spheres and need the normal of one.
inline bool RaySphereShape(Vector3 c, float r, Vector3 ro, Vector3 d, float& t) {
    // The commonest query shape: its inside test needs no square root.
    Vector3 oc = ro - c;
    if (oc.sqrMagnitude() < r * r) return false;
    return RaySphere(c, r, ro, d, t);
}

// RaySphereShape for a nearest-hit search that has a hit at maxT already (RaySphere's kWithin).
inline bool RaySphereShapeWithin(Vector3 c, float r, Vector3 ro, Vector3 d, float maxT, float& t) {
    Vector3 oc = ro - c;
    if (oc.sqrMagnitude() < r * r) return false;
    return RaySphere<true>(c, r, ro, d, t, maxT);
}

// The outward normal, not yet of unit length, where that ray enters the sphere at distance t.
inline Vector3 SphereEntryNormal(Vector3 c, float r, Vector3 ro, Vector3 d, float t) { return (ro + d * t - c) / r; }

}  // namespace sk
