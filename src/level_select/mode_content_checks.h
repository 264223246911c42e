#pragma once

namespace sk {

class TypeRegistry;

// What the modes, their level assets and the scenes their buttons load owe each other.
void AddModeContentChecks(TypeRegistry& r);

}  // namespace sk
