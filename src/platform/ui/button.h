#pragma once
// The button and its click binding.
#include <string>

#include "platform/reflect/binding.h"
#include "platform/ui/selectable.h"

namespace sk {

template <class T>
class TypeBuilder;

class Button : public Selectable {
public:
    Binding onClick;

    // A player's tap: refused when destroyed, inactive, disabled or not interactable (its own
    // flag or a CanvasGroup's); an accepted tap runs onClick once. Traced either way.
    bool Press() { return TryPress().accepted; }
    UiPressResult TryPress();
    // As TryPress, tracing the path the tap was aimed at.
    UiPressResult TryPress(const std::string& path);

    static void Describe(TypeBuilder<Button>& t);
};

}  // namespace sk
