#pragma once
// Registers the menu subsystem's types, names and content checks.

namespace sk {

class TypeRegistry;

// The menu scene's behaviours.
void RegisterMenusTypes(TypeRegistry& r);

}  // namespace sk
