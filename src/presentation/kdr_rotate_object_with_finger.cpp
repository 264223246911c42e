/*
 * Turns its own object each physics step by FingerTurn's smoothed angles, against the drag.
 */
#include "presentation/kdr_rotate_object_with_finger.h"

namespace sk {

void KDR_RotateObjectWithFinger::Start() { _target = &transform(); }

void KDR_RotateObjectWithFinger::FixedUpdate() {
    TurnStep(true, true);
    transform().set_localRotation(Quaternion::Euler(currentRotation()));
}

}  // namespace sk
