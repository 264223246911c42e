#include "presentation/finger_turn.h"

#include <algorithm>

#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace sk {

namespace {
// Drags smaller than this are jitter and leave the idle direction as it was.
constexpr float kClearDrag = 0.03f;
}  // namespace

void FingerTurn::OnPointerDown() {
    Log::Info("Its Calling here");
    isFingerDown = true;
}

void FingerTurn::OnPointerUp() { isFingerDown = false; }

void FingerTurn::TurnStep(bool mirrored, bool reverseIdle) {
    const float dx = Input::GetAxis("Mouse X") * _mouseSensitivity;
    mouseX = mirrored ? -dx : dx;
    // Clockwise follows the yaw the drag produces, so the mirrored turn flips the test with it.
    if (mouseX > kClearDrag) CloackWiseMoment = true;
    else if (mouseX < -kClearDrag) CloackWiseMoment = false;

    const bool down = Input::GetMouseButton(0);
    if (down && !pointerWasDown_) isFingerDown = true;
    if (!down && pointerWasDown_) isFingerDown = false;
    pointerWasDown_ = down;

    if (mouseX == 0 && !isFingerDown) {
        const bool positive = reverseIdle ? CloackWiseMoment : !CloackWiseMoment;
        mouseX = positive ? MovementSpeed : -MovementSpeed;
    }
    mouseY = Input::GetAxis("Mouse Y") * _mouseSensitivity;

    _rotationY += mouseX;
    _rotationX = std::clamp(_rotationX + mouseY, _rotationXMinMax.x, _rotationXMinMax.y);
    _currentRotation = SmoothDamp(_currentRotation, Vector3{_rotationX, _rotationY, 0}, _smoothVelocity, _smoothTime,
                                  Time::fixedDeltaTime());
}

}  // namespace sk
