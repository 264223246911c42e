#pragma once
// Turns a showcase model in place under the player's finger, and keeps it turning slowly once
// the finger is lifted.
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "presentation/finger_turn.h"

namespace sk {

class KDR_RotateObjectWithFinger : public FingerTurn {
public:
    void Start() override;
    void FixedUpdate() override;

    static void Describe(TypeBuilder<KDR_RotateObjectWithFinger>& t) {
        t.About("Turns a showcase model in place under the player's finger, and slowly once it is lifted.");
        DescribeFingerTurn(t);
    }

private:
    // Always its own object: the model turns about itself.
    Ref<Transform> _target;
};

}  // namespace sk
