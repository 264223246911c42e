#pragma once
// Switches an object on or off from a binding.
#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

// Lets content switch an object on or off from a binding (a button that opens a panel).
// The switch stays callable while its object is off.
class ActiveSwitch : public Behaviour {
public:
    void SetActive(bool active) { gameObject().SetActive(active); }
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

    static void Describe(TypeBuilder<ActiveSwitch>& t) {
        t.About("Lets a binding switch its object on or off, also while the object is off.");
        t.Op("SetActive", &ActiveSwitch::SetActive).Op("Show", &ActiveSwitch::Show).Op("Hide", &ActiveSwitch::Hide);
    }
};

}  // namespace sk
