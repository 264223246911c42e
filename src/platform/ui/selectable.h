#pragma once
// The base of what a player can tap.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/ui/ui_press.h"

namespace sk {

template <class T>
class TypeBuilder;

// What a player can tap: a button, a toggle, a slider.
class Selectable : public Behaviour {
public:
    bool interactable = true;

    // Its own flag and the canvas groups over it.
    bool IsInteractable() const;
    // Why a tap on it now would be refused, or empty when it would be taken.
    std::string RefusalReason() const;
    UiPressResult CheckTap() const;
    void SetInteractable(bool on) { interactable = on; }

    template <class T>
    static void DescribeSelectable(TypeBuilder<T>& t) {
        t.template Field<bool>("interactable", &T::interactable)
            .Doc("The control reacts to the player.")
            .template Op<bool>("SetInteractable", &T::SetInteractable);
    }
};

}  // namespace sk
