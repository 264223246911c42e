#pragma once

namespace sk {

class TypeRegistry;

// The HUD and outcome of a level, the level commands, the loading screen and the scene loader.
void RegisterLevelFlowTypes(TypeRegistry& r);

}  // namespace sk
