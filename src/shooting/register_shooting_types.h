#pragma once
// Registers the shooting subsystem's types, names and content checks.

namespace sk {

class TypeRegistry;

// The shooting level: wave, spawn points, sensor, enemies, pickups, the manager and its missions.
void RegisterShootingTypes(TypeRegistry& r);

}  // namespace sk
