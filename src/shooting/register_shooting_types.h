#pragma once

namespace sk {

class TypeRegistry;

// The wave: spawner, spawn points, sensor, enemies and pickups.
void RegisterWaveTypes(TypeRegistry& r);
// The shooting level manager, its weapons and missions.
void RegisterShootingLevelTypes(TypeRegistry& r);

}  // namespace sk
