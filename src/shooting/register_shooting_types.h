#pragma once

namespace sk {

class TypeRegistry;

// The shooting level: wave, spawn points, sensor, enemies, pickups, the manager and its missions.
void RegisterShootingTypes(TypeRegistry& r);

}  // namespace sk
