/*
 * Copies the engine's axes into the fields that the controller and weapons read, once per Update.
 */
#include "platform/kits/shooter/player_input.h"

#include "platform/engine/input.h"

namespace sk {

void PlayerInput::Update() {
    // The driver's values stay as written, since Update touches no field while this is set.
    if (driven) return;
    moveX = Input::GetAxis("Horizontal");
    moveY = Input::GetAxis("Vertical");
    lookX = Input::GetAxis("Mouse X");
    lookY = Input::GetAxis("Mouse Y");
    fireHeld = Input::GetAxis("Fire1") > 0.5f;
}

// Leaves driven alone; when that is false, the next Update reads the axes afresh.
void PlayerInput::ZeroAxes() {
    lookX = lookY = moveX = moveY = 0;
    fireHeld = false;
}

void PlayerInput::Describe(TypeBuilder<PlayerInput>& t) {
    t.Field("lookX", &PlayerInput::lookX)
        .Field("lookY", &PlayerInput::lookY)
        .Field("moveX", &PlayerInput::moveX)
        .Field("moveY", &PlayerInput::moveY)
        .Field("fireHeld", &PlayerInput::fireHeld)
        .Field("driven", &PlayerInput::driven)
        .Op("ZeroAxes", &PlayerInput::ZeroAxes);
}

}  // namespace sk
