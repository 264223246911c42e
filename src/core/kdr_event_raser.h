#pragma once
// Lets authored bindings (buttons, a countdown's end, component events) raise an event by name.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/reflect/event_id.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class KDR_EventRaser : public Behaviour {
public:
    void RaseEventViaString(std::string EventName);

    static void Describe(TypeBuilder<KDR_EventRaser>& t);

private:
    EventId raised_;  // the name raised last
};

}  // namespace sk
