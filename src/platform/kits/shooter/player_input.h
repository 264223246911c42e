#pragma once
// The player's input of the frame, from the engine's axes or a bot.
#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

// The player's input of the frame. While enabled it reads the engine's axes each Update, unless
// a bot drives it and writes the fields itself. The controller, camera and weapons read these
// fields whether or not it is enabled: switching it off freezes them, ZeroAxes clears them.
class PlayerInput : public Behaviour {
public:
    float lookX = 0;
    float lookY = 0;
    float moveX = 0;
    float moveY = 0;
    bool fireHeld = false;
    bool driven = false;

    void Update() override;
    // Clears the move and look axes and the fire button (Fire1 is an axis too).
    void ZeroAxes();

    static void Describe(TypeBuilder<PlayerInput>& t);
};

}  // namespace sk
