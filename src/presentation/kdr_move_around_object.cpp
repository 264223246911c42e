/*
 * Orbits the target with the angles that the FingerTurn base smooths. Each physics step advances
 * the turn, applies it as local rotation and then places the object behind the target.
 */
#include "presentation/kdr_move_around_object.h"

namespace sk {

void KDR_MoveAroundObject::Describe(TypeBuilder<KDR_MoveAroundObject>& t) {
    t.About("Carries a camera round a target under the player's finger, and circles slowly once it is lifted.");
    t.Field("_target", &KDR_MoveAroundObject::_target)
        .Doc("The point circled.")
        .Field("_distanceFromTarget", &KDR_MoveAroundObject::_distanceFromTarget)
        .Doc("Distance from the target.", Unit::Metres);
    DescribeFingerTurn(t);
    t.Field("RotateReverse", &KDR_MoveAroundObject::RotateReverse).Doc("Reverses the idle direction.");
}

void KDR_MoveAroundObject::FixedUpdate() {
    TurnStep(false, RotateReverse);
    // Rotation goes first because the position below reads forward() from it: facing {0, 0, 1} at
    // distance 3 gives target minus {0, 0, 3}.
    transform().set_localRotation(Quaternion::Euler(currentRotation()));
    // Without a target the camera still turns, it just has nothing to circle.
    if (Transform* target = _target.get())
        transform().set_position(target->position() - transform().forward() * _distanceFromTarget);
}

}  // namespace sk
