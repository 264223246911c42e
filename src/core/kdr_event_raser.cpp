#include "core/kdr_event_raser.h"

#include "core/kdr_event_manager.h"

namespace sk {

void KDR_EventRaser::RaseEventViaString(std::string EventName) {
    // A binding raises the same authored name each time: its id is kept and made again only
    // when the name changes.
    if (EventName != raised_.name()) raised_ = EventId(EventName);
    KDR_EventManager::TriggerEvent(raised_);
}

void KDR_EventRaser::Describe(TypeBuilder<KDR_EventRaser>& t) {
    t.About("Lets bindings raise an event by name.");
    t.Op("RaseEventViaString", &KDR_EventRaser::RaseEventViaString);
}

}  // namespace sk
