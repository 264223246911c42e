#include "platform/kits/shooter/ground_move.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"

namespace sk {

namespace {

// Walls met more obliquely than this (cosine between the move and the wall's normal) are only
// noticed once close; a plain ray cannot see far along a wall it grazes.
constexpr float kMinCos = 0.25f;

}  // namespace

Vector3 BlockedMove(Vector3 from, Vector3 delta, float radius, int wallMask) {
    if (wallMask == 0) return from + delta;
    PhysicsWorld& physics = World::Current().Get<PhysicsWorld>();
    Vector3 pos = from;
    Vector3 rest = delta;
    // Two tries: the move itself, then the slide along the wall it met.
    for (int attempt = 0; attempt < 2; ++attempt) {
        float len = rest.magnitude();
        if (len < 1e-6f) break;
        Vector3 dir = rest / len;
        RaycastHit hit;
        if (!physics.Raycast(pos, dir, len + radius / kMinCos, wallMask, hit)) {
            pos += rest;
            break;
        }
        Vector3 n = Flat(hit.normal);
        float cos = -Vector3::Dot(dir, n);
        if (cos <= 1e-4f) {  // running along the wall, not into it
            pos += rest;
            break;
        }
        // Travel that keeps the body radius away from the wall's plane.
        float allowed = std::max(0.0f, (hit.distance * cos - radius) / cos);
        if (allowed >= len) {
            pos += rest;
            break;
        }
        pos += dir * allowed;
        Vector3 left = dir * (len - allowed);
        rest = left - n * Vector3::Dot(left, n);
    }
    return pos;
}

}  // namespace sk
