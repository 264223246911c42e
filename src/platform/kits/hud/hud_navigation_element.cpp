#include "platform/kits/hud/hud_navigation_element.h"

#include <nlohmann/json.hpp>

#include "platform/engine/world.h"
#include "platform/trace/trace_field.h"

namespace sk {

void HudNavigationElement::HideFromRadar() {
    hideOnRadar = true;
    if (Trace& trace = World::Current().trace(); trace.enabled("hud", "hide_marker"))
        trace.Emit("hud", {{"op", "hide_marker"}, {"object", gameObject().path()}});
}

void HudNavigationElement::Describe(TypeBuilder<HudNavigationElement>& t) {
    t.Field("hideOnRadar", &HudNavigationElement::hideOnRadar)
        .Field("hideIndicator", &HudNavigationElement::hideIndicator)
        .Op("HideFromRadar", &HudNavigationElement::HideFromRadar);
}

}  // namespace sk
