#pragma once
// The player's camera: pitch from the look axis, and the weapons' owner.
#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class PlayerController;
class PlayerInput;
class WeaponList;

// On the main camera (a child of the player): pitches the camera from the look axis and tells
// weapons which player and weapon list they belong to.
class CameraControl : public Behaviour {
public:
    static constexpr float kMaxPitch = 80;

    Ref<GameObject> playerObj;
    Ref<GameObject> weaponObj;  // carries the WeaponList
    float lookSpeed = 180;      // degrees of pitch per second at full look axis

    float pitch() const { return pitch_; }
    PlayerInput* input() const;
    PlayerController* player() const;
    WeaponList* weaponList() const;

    void Awake() override;
    void Update() override;

    static void Describe(TypeBuilder<CameraControl>& t);

private:
    float pitch_ = 0;
};

}  // namespace sk
