#pragma once
// Movement on the ground: blocked and sliding moves, flat directions.
#include "platform/engine/math.h"

namespace sk {

// Where a body at `from` ends up when it tries to move by `delta` on the ground: it stops
// `radius` short of the first wall on wallMask and slides along it with what is left of the move.
Vector3 BlockedMove(Vector3 from, Vector3 delta, float radius, int wallMask);

// The direction on the ground plane (y dropped), unit length or zero.
inline Vector3 Flat(Vector3 v) { return Vector3{v.x, 0, v.z}.normalized(); }

}  // namespace sk
