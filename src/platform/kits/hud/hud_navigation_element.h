#pragma once
// A marker the HUD shows on its radar and as an edge indicator.
#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

// A marker on an object that the HUD shows on its radar and as an edge indicator.
class HudNavigationElement : public Behaviour {
public:
    bool hideOnRadar = false;
    bool hideIndicator = false;

    void HideFromRadar();
    // Shown while the marker is live and not hidden from the radar.
    bool showOnRadar() const { return !hideOnRadar && isActiveAndEnabled(); }

    static void Describe(TypeBuilder<HudNavigationElement>& t);
};

}  // namespace sk
