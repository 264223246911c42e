#pragma once
// Registers the level flow subsystem's types, names and content checks.

namespace sk {

class TypeRegistry;

// The HUD and outcome of a level, the level commands, the loading screen and the scene loader.
void RegisterLevelFlowTypes(TypeRegistry& r);

}  // namespace sk
