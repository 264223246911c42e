/*
 * Describes the catalogue entry and its displayed property to the type registry, field by field,
 * with help text and limits. Each modifier in a chain applies to the Field call before it, so
 * moving one changes which member it limits. An entry holds a list of Property records, which is
 * why that type has a description of its own.
 */
#include "core/player_selectable.h"

#include <cstdint>

namespace sk {

void Property::Describe(TypeBuilder<Property>& t) {
    t.About("One displayed property of a catalogue entry.");
    t.Field("HavingValue", &Property::HavingValue).Doc("Value of the property, shown as a bar.");
}

void PlayerSelectable::Describe(TypeBuilder<PlayerSelectable>& t) {
    t.About("One entry of the catalogue of characters, vehicles or weapons (index = object number).");
    using P = PlayerSelectable;
    // The names are spelled exactly like the members, SlectableTemplate included. A price of 0
    // lies within the range, so a free entry is accepted.
    t.Field("SelectableName", &P::SelectableName)
        .Doc("Name of the entry shown in the shop.")
        .Field("SelectablePrice", &P::SelectablePrice)
        .Doc("Price of the entry.", Unit::Coins)
        // Below 0 a purchase would pay the player.
        .Range(0, INT32_MAX, "coins")
        .Field("AvailableForAppInstallOffer", &P::AvailableForAppInstallOffer)
        .Doc("The entry can be won by installing a promoted game.")
        .Field("OnlyAvailableForAppInstallOffer", &P::OnlyAvailableForAppInstallOffer)
        .Doc("The entry can only be won by installing a promoted game, not bought.")
        .Field("SelectableSpriteToShowInLevelSelection", &P::SelectableSpriteToShowInLevelSelection)
        .Doc("Name of the sprite that shows the entry in level selection.")
        // The menu places the first template as the entry's showcase model.
        .Field("SlectableTemplate", &P::SlectableTemplate)
        .Doc("Templates of the entry; the first is the model shown in the menu.")
        .Templates()
        .NonEmpty()
        .Field("SelectableProperty", &P::SelectableProperty)
        .Doc("Displayed properties of the entry.");
}

}  // namespace sk
