/*
 * Forwards the two behaviour callbacks to bindings filled in from content, so reactions to
 * switching can be set up without code.
 */
#pragma once
// Turns the object's enable and disable moments into authored calls.
#include "platform/engine/behaviour.h"
#include "platform/reflect/binding.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class KDR_EnableDisableEvents : public Behaviour {
public:
    Binding WhenEnabledEvent;
    Binding WhenDisabledEvent;

    // Nothing limits this to the first time, so the bound calls repeat whenever the object is
    // enabled again.
    void OnEnable() override { WhenEnabledEvent.Invoke(); }
    void OnDisable() override { WhenDisabledEvent.Invoke(); }

    static void Describe(TypeBuilder<KDR_EnableDisableEvents>& t) {
        t.Field("WhenEnabledEvent", &KDR_EnableDisableEvents::WhenEnabledEvent)
            .Field("WhenDisabledEvent", &KDR_EnableDisableEvents::WhenDisabledEvent);
    }
};

}  // namespace sk
