#include "platform/kits/hud/hud_navigation_element.h"

#include "platform/engine/world.h"

namespace sk {

void HudNavigationElement::HideFromRadar() {
    hideOnRadar = true;
    if (Observations& seen = World::Current().observations(); seen.Wants<observed::MarkerHidden>())
        seen.Publish(observed::MarkerHidden{gameObject().path()});
}

void HudNavigationElement::Describe(TypeBuilder<HudNavigationElement>& t) {
    t.Field("hideOnRadar", &HudNavigationElement::hideOnRadar)
        .Field("hideIndicator", &HudNavigationElement::hideIndicator)
        .Op("HideFromRadar", &HudNavigationElement::HideFromRadar);
}

}  // namespace sk
