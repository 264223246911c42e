#pragma once
// The level flow's events by id: the countdown's end, a level's finish, pause and resume, and
// the start button. Declared by passing these constants in register_level_flow_types.cpp.
#include "platform/reflect/event_id.h"

namespace sk::LevelFlowEvents {

inline const EventId TimmerComplete{"TimmerComplete"};
inline const EventId GameFinished{"GameFinished"};
inline const EventId GAME_PAUSED{"GAME_PAUSED"};
inline const EventId GAME_RESUMED{"GAME_RESUMED"};
inline const EventId START_GAME_NOW{"START_GAME_NOW"};
inline const EventId FinishPointReached{"FinishPointReached"};

}  // namespace sk::LevelFlowEvents
