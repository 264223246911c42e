#include "presentation/kdr_move_around_object.h"

namespace sk {

void KDR_MoveAroundObject::Describe(TypeBuilder<KDR_MoveAroundObject>& t) {
    t.Field("_target", &KDR_MoveAroundObject::_target)
        .Field("_distanceFromTarget", &KDR_MoveAroundObject::_distanceFromTarget);
    DescribeFingerTurn(t);
    t.Field("RotateReverse", &KDR_MoveAroundObject::RotateReverse);
}

void KDR_MoveAroundObject::FixedUpdate() {
    TurnStep(false, RotateReverse);
    transform().set_localRotation(Quaternion::Euler(currentRotation()));
    // Without a target the camera still turns, it just has nothing to circle.
    if (Transform* target = _target.get())
        transform().set_position(target->position() - transform().forward() * _distanceFromTarget);
}

}  // namespace sk
