#pragma once
// The presentation's events by id, raised from content (tips shown, the showcase coming into
// and out of view). Declared by passing these constants in register_presentation_types.cpp.
#include "platform/reflect/event_id.h"

namespace sk::PresentationEvents {

inline const EventId TIPS_SHOWN{"TIPS_SHOWN"};
inline const EventId SHOWCASE_VISIBLE{"SHOWCASE_VISIBLE"};
inline const EventId SHOWCASE_HIDDEN{"SHOWCASE_HIDDEN"};

}  // namespace sk::PresentationEvents
