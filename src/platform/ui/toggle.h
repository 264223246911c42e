#pragma once
// The on/off toggle.
#include <string>

#include "platform/reflect/binding.h"
#include "platform/ui/selectable.h"

namespace sk {

template <class T>
class TypeBuilder;

// An on/off switch. onValueChanged runs with the new value as its argument, and only when the
// value changes.
class Toggle : public Selectable {
public:
    Binding onValueChanged;

    bool isOn() const { return isOn_; }
    void set_isOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    // A player's tap that leaves the toggle at `on`, refused and traced as Button::TryPress.
    UiPressResult TrySet(bool on);
    UiPressResult TrySet(bool on, const std::string& path);

    static void Describe(TypeBuilder<Toggle>& t);

private:
    bool isOn_ = false;
};

}  // namespace sk
