#pragma once
// The services' events by id: a rewarded video's outcome and the rate-us answer. Declared by
// passing these constants in register_services_types.cpp.
#include "platform/reflect/event_id.h"

namespace sk::ServicesEvents {

inline const EventId RateUsDone{"RateUsDone"};
inline const EventId REWARDED_VIDEO_COMPLETED{"REWARDED_VIDEO_COMPLETED"};
inline const EventId REWARDED_VIDEO_SKIPPED{"REWARDED_VIDEO_SKIPPED"};

}  // namespace sk::ServicesEvents
