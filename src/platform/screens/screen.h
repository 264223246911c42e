#pragma once
// The screen: an object shown and hidden as CATEGORY/NAME.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/reflect/binding.h"
#include "platform/reflect/type_registry.h"

namespace sk {

// Marks an object as the screen CATEGORY/NAME; showing it activates the object.
class Screen : public Behaviour {
public:
    std::string Category;
    std::string Name;
    Binding OnShown;
    Binding OnHidden;

    // For content: a button that closes its own panel.
    void Show();
    void Hide();

    static void Describe(TypeBuilder<Screen>& t);
};

}  // namespace sk
