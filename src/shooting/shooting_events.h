#pragma once
// The shooting level's events by id, for the code that raises or hears them on every spawn and
// kill. Declared by passing these constants in register_shooting_types.cpp.
#include "platform/reflect/event_id.h"

namespace sk::ShootingEvents {

inline const EventId START_SPAWNING{"START_SPAWNING"};
inline const EventId AI_SPAWN{"AI_SPAWN"};
inline const EventId AI_KILLED{"AI_KILLED"};
inline const EventId ALL_AI_SPAWNED{"ALL_AI_SPAWNED"};
inline const EventId ALL_AI_KILLED{"ALL_AI_KILLED"};

}  // namespace sk::ShootingEvents
