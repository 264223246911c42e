#pragma once

namespace sk {

class TypeRegistry;

// The HUD and outcome of a level, and the level commands.
void RegisterLevelFlowTypes(TypeRegistry& r);
// The loading screen and the simple scene loader.
void RegisterSceneLoadingTypes(TypeRegistry& r);

}  // namespace sk
