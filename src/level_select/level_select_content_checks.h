#pragma once
// The content checks of the modes, their level assets and the level layouts.

namespace sk {

class TypeRegistry;

void AddLevelSelectContentChecks(TypeRegistry& r);

}  // namespace sk
