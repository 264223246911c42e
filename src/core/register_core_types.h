#pragma once
// Registers the core subsystem's records, components and run values.

namespace sk {

class TypeRegistry;

// Global state, progress, event bus, level and catalogue data, pool and notifications.
void RegisterCoreTypes(TypeRegistry& r);

}  // namespace sk
