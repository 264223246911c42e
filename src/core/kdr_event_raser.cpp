/*
 * Passes an event name from an authored binding on to KDR_EventManager::TriggerEvent and makes
 * that call bindable by name.
 */
#include "core/kdr_event_raser.h"

#include "core/kdr_event_manager.h"

namespace sk {

void KDR_EventRaser::RaseEventViaString(std::string EventName) { KDR_EventManager::TriggerEvent(EventName); }

void KDR_EventRaser::Describe(TypeBuilder<KDR_EventRaser>& t) {
    t.Op("RaseEventViaString", &KDR_EventRaser::RaseEventViaString);
}

}  // namespace sk
