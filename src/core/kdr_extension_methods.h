#pragma once
// Helpers the game's behaviours share: random pushes for loose bodies (debris, pickups, coins).
#include "platform/engine/math.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rigidbody2d.h"

namespace sk {

class KDR_ExtensionMethods {
public:
    // Makes the body dynamic and pushes it once with a force drawn per axis from [min, max]
    // (x, then y), both ends included.
    static void AddRandom2Dforce(Rigidbody2D& rb, Vector2 min, Vector2 max, ForceMode2D forceMode2D);
    // As above in 3D: x, then y, then z.
    static void AddRandom3Dforce(Rigidbody& rb, Vector3 min, Vector3 max, ForceMode forceMode);
};

}  // namespace sk
