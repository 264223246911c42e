#pragma once
// The content checks of the shooting levels.

namespace sk {

class TypeRegistry;

// Whether a wave can be fought at all: spawn points the player's sensor can ever reach.
void AddShootingContentChecks(TypeRegistry& r);

}  // namespace sk
