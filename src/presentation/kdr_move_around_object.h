#pragma once
// Carries a camera round a target under the player's finger, looking at it from a fixed
// distance, and keeps it circling slowly once the finger is lifted.
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "presentation/finger_turn.h"

namespace sk {

class KDR_MoveAroundObject : public FingerTurn {
public:
    Ref<Transform> _target;
    float _distanceFromTarget = 3;
    bool RotateReverse = true;

    void FixedUpdate() override;

    static void Describe(TypeBuilder<KDR_MoveAroundObject>& t);
};

}  // namespace sk
