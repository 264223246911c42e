#pragma once
// Registers every type of the runtime and the game, subsystem by subsystem.

namespace sk {

class TypeRegistry;

// Registers every component and record type of the runtime and the game, once per world.
void RegisterAllTypes(TypeRegistry& registry);

}  // namespace sk
