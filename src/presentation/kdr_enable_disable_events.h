/*
 * Forwards the enable and disable callbacks to two bindings, which Describe exposes as fields so
 * that content can fill them in. No state is kept between the two.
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

    // Runs at each enabling, not just the first, so the authored calls have to bear being
    // repeated.
    void OnEnable() override { WhenEnabledEvent.Invoke(); }
    void OnDisable() override { WhenDisabledEvent.Invoke(); }

    static void Describe(TypeBuilder<KDR_EnableDisableEvents>& t) {
        t.About("Turns the object's enable and disable moments into calls.");
        t.Field("WhenEnabledEvent", &KDR_EnableDisableEvents::WhenEnabledEvent)
            .Doc("Calls made when the object is enabled.")
            .Field("WhenDisabledEvent", &KDR_EnableDisableEvents::WhenDisabledEvent)
            .Doc("Calls made when the object is disabled.");
    }
};

}  // namespace sk
