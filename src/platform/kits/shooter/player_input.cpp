/*
 * Holds one frame's axes and fire button as plain fields, filled from the device in Update unless
 * a bot has set driven.
 */
#include "platform/kits/shooter/player_input.h"

#include "platform/engine/input.h"

namespace sk {

void PlayerInput::Update() {
    // Returning before any read keeps what the bot wrote; otherwise the device would overwrite it
    // each frame.
    if (driven) return;
    moveX = Input::GetAxis("Horizontal");
    moveY = Input::GetAxis("Vertical");
    lookX = Input::GetAxis("Mouse X");
    lookY = Input::GetAxis("Mouse Y");
    // An axis at exactly 0.5 does not count as held.
    fireHeld = Input::GetAxis("Fire1") > 0.5f;
}

// Leaves driven as it is, so without a bot the next Update fills the fields from the device again.
void PlayerInput::ZeroAxes() {
    lookX = lookY = moveX = moveY = 0;
    fireHeld = false;
}

void PlayerInput::Describe(TypeBuilder<PlayerInput>& t) {
    t.About("The player's input of this frame, read from the device or written by a bot.");
    t.Field("lookX", &PlayerInput::lookX)
        .Doc("Sideways look axis, -1 to 1.")
        .Field("lookY", &PlayerInput::lookY)
        .Doc("Up-down look axis, -1 to 1.")
        .Field("moveX", &PlayerInput::moveX)
        .Doc("Sideways move axis, -1 to 1.")
        .Field("moveY", &PlayerInput::moveY)
        .Doc("Forward-backward move axis, -1 to 1.")
        .Field("fireHeld", &PlayerInput::fireHeld)
        .Doc("The fire button is held.")
        .Field("driven", &PlayerInput::driven)
        .Doc("A bot writes the axes; the device is not read.")
        .Op("ZeroAxes", &PlayerInput::ZeroAxes);
}

}  // namespace sk
