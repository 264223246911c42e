#pragma once
// What the showcase orbit behaviours share: a finger drag turns a smoothed yaw and a clamped
// pitch, and when the finger is lifted the turn keeps going slowly in the last drag's direction.
#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class FingerTurn : public Behaviour {
public:
    float _mouseSensitivity = 3;
    float _smoothTime = 0.2f;
    // Degrees of yaw per physics step while nobody drags.
    float MovementSpeed = 0;
    Vector2 _rotationXMinMax{-40, 40};
    float mouseX = 0, mouseY = 0;
    bool isFingerDown = false;
    bool CloackWiseMoment = false;

    // A press on the object's own collider holds the turn as a drag does.
    void OnPointerDown() override;
    void OnPointerUp() override;

    float rotationX() const { return _rotationX; }
    float rotationY() const { return _rotationY; }
    Vector3 currentRotation() const { return _currentRotation; }

protected:
    // One physics step of the turn, up to the smoothed rotation. mirrored: the yaw runs
    // against the drag (an object turned in place, rather than a camera carried round it).
    // reverseIdle picks which way the idle turn runs for a clockwise last drag.
    void TurnStep(bool mirrored, bool reverseIdle);

    template <class T>
    static void DescribeFingerTurn(TypeBuilder<T>& t) {
        t.template Field<float>("_mouseSensitivity", &T::_mouseSensitivity)
            .Doc("Multiplier of both pointer axes.")
            .template Field<float>("_smoothTime", &T::_smoothTime)
            .Doc("Smoothing time of the motion.", Unit::Seconds)
            .template Field<float>("MovementSpeed", &T::MovementSpeed)
            .Doc("Idle turn, in degrees of yaw per physics step, while nobody drags.")
            .template Field<Vector2>("_rotationXMinMax", &T::_rotationXMinMax)
            .Doc("Lowest and highest pitch.", Unit::Degrees)
            .template Field<float>("mouseX", &T::mouseX)
            .Doc("Last yaw step; set at run time.")
            .template Field<float>("mouseY", &T::mouseY)
            .Doc("Last pitch step; set at run time.")
            .template Field<bool>("isFingerDown", &T::isFingerDown)
            .Doc("The pointer is held; set at run time.")
            .template Field<bool>("CloackWiseMoment", &T::CloackWiseMoment)
            .Doc("Direction of the last clear sideways drag; set at run time.");
    }

private:
    float _rotationY = 0;
    float _rotationX = 0;
    Vector3 _currentRotation;
    Vector3 _smoothVelocity;
    // The pointer as the previous physics step saw it: a press or release is a change from it,
    // and is caught even when it falls in a frame that runs no physics step.
    bool pointerWasDown_ = false;
};

}  // namespace sk
