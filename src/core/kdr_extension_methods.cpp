#include "core/kdr_extension_methods.h"

#include "platform/engine/random.h"

namespace sk {

void KDR_ExtensionMethods::AddRandom2Dforce(Rigidbody2D& rb, Vector2 min, Vector2 max, ForceMode2D forceMode2D) {
    rb.set_isKinematic(false);
    // One statement per draw: the order of the draws is part of a run's repeatability.
    float x = Random::Range(min.x, max.x);
    float y = Random::Range(min.y, max.y);
    rb.AddForce(Vector2{x, y}, forceMode2D);
}

void KDR_ExtensionMethods::AddRandom3Dforce(Rigidbody& rb, Vector3 min, Vector3 max, ForceMode forceMode) {
    rb.isKinematic = false;
    float x = Random::Range(min.x, max.x);
    float y = Random::Range(min.y, max.y);
    float z = Random::Range(min.z, max.z);
    rb.AddForce(Vector3{x, y, z}, forceMode);
}

}  // namespace sk
