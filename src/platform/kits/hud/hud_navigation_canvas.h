#pragma once
// The HUD's radar and indicator canvas.
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class HudNavigationElement;

// The HUD's radar and indicator canvas; the game hides it by switching its object off.
class HudNavigationCanvas : public Behaviour {
public:
    // Every marker of the scene that is active and enabled, in scene order.
    std::vector<HudNavigationElement*> Elements() const;

    static void Describe(TypeBuilder<HudNavigationCanvas>& t) {
        t.About("The HUD's radar and edge-indicator canvas; the game hides it by switching its object off.");
    }
};

}  // namespace sk
