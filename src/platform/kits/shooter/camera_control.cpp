/*
 * Pitches the camera from the look axis and finds the player's components for itself and for
 * callers. Awake sets pitch_ from the authored rotation, and Update then adds to that stored
 * value. The lookups run anew at every call, so a changed link takes effect at once.
 */
#include "platform/kits/shooter/camera_control.h"

#include <algorithm>

#include "platform/engine/time.h"
#include "platform/kits/shooter/player_controller.h"
#include "platform/kits/shooter/player_input.h"
#include "platform/kits/shooter/weapon_list.h"

namespace sk {

void CameraControl::Awake() {
    // Start from the authored pitch, folded into (-180, 180].
    float x = transform().localEulerAngles().x;
    // An angle of 350 becomes -10; a pitch authored past 80 either way starts at the limit.
    pitch_ = std::clamp(x > 180 ? x - 360 : x, -kMaxPitch, kMaxPitch);
}

PlayerInput* CameraControl::input() const {
    // A linked object decides alone: if it lacks the component, the parents are not searched.
    if (playerObj) return playerObj->GetComponent<PlayerInput>();
    return gameObject().GetComponentInParent<PlayerInput>();
}

PlayerController* CameraControl::player() const {
    if (playerObj) return playerObj->GetComponent<PlayerController>();
    return gameObject().GetComponentInParent<PlayerController>();
}

WeaponList* CameraControl::weaponList() const {
    if (weaponObj) return weaponObj->GetComponent<WeaponList>();
    return gameObject().GetComponentInChildren<WeaponList>(true);
}

void CameraControl::Update() {
    PlayerInput* in = input();
    if (!in || in->lookY == 0) return;
    // Only a dead player freezes the pitch; with no controller found the camera still follows the
    // axis.
    if (PlayerController* p = player(); p && p->dead()) return;
    // Looking up (positive axis) is a negative pitch about the camera's right.
    pitch_ = std::clamp(pitch_ - in->lookY * lookSpeed * Time::deltaTime(), -kMaxPitch, kMaxPitch);
    // Yaw and roll are kept as read, but the pitch comes from pitch_, since an angle read back may
    // be 350 where -10 is meant.
    Vector3 e = transform().localEulerAngles();
    transform().set_localRotation(Quaternion::Euler(pitch_, e.y, e.z));
}

void CameraControl::Describe(TypeBuilder<CameraControl>& t) {
    t.About("On the player's camera: pitches it from the look axis and links the weapons to the player.");
    t.Field("playerObj", &CameraControl::playerObj)
        .Doc("The player object.")
        .Field("weaponObj", &CameraControl::weaponObj)
        .Doc("The object that carries the player's weapon list.")
        .Field("lookSpeed", &CameraControl::lookSpeed)
        .Doc("Pitching speed at full look axis.", Unit::DegreesPerSecond);
}

}  // namespace sk
