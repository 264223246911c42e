#pragma once
// The content checks of the modes and their level assets.

namespace sk {

class TypeRegistry;

// What the modes, their level assets and the scenes their buttons load owe each other.
void AddModeContentChecks(TypeRegistry& r);

}  // namespace sk
