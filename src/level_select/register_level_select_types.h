#pragma once
// Registers the level selection subsystem's types, screens and content checks.

namespace sk {

class TypeRegistry;

void RegisterLevelSelectTypes(TypeRegistry& r);

}  // namespace sk
