/*
 * Hides a marker from the radar at run time and publishes that as an observation, and describes
 * the marker's fields and operation to the reflection layer.
 */
#include "platform/kits/hud/hud_navigation_element.h"

#include "platform/engine/world.h"

namespace sk {

void HudNavigationElement::HideFromRadar() {
    hideOnRadar = true;
    // Wants is asked first so that the object's path is built only for an observation somebody
    // takes.
    if (Observations& seen = World::Current().observations(); seen.Wants<observed::MarkerHidden>())
        seen.Publish(observed::MarkerHidden{gameObject().path()});
}

void HudNavigationElement::Describe(TypeBuilder<HudNavigationElement>& t) {
    t.About("A marker on an object for the HUD's radar and edge indicator.");
    t.Field("hideOnRadar", &HudNavigationElement::hideOnRadar)
        .Doc("The object is left off the radar.")
        .Field("hideIndicator", &HudNavigationElement::hideIndicator)
        .Doc("The object gets no edge indicator.")
        .Op("HideFromRadar", &HudNavigationElement::HideFromRadar);
}

}  // namespace sk
