#include "core/player_selectable.h"

#include <cstdint>

namespace sk {

void Property::Describe(TypeBuilder<Property>& t) { t.Field("HavingValue", &Property::HavingValue); }

void PlayerSelectable::Describe(TypeBuilder<PlayerSelectable>& t) {
    using P = PlayerSelectable;
    t.Field("SelectableName", &P::SelectableName)
        .Field("SelectablePrice", &P::SelectablePrice)
        // Below 0 a purchase would pay the player.
        .Range(0, INT32_MAX, "coins")
        .Field("AvailableForAppInstallOffer", &P::AvailableForAppInstallOffer)
        .Field("OnlyAvailableForAppInstallOffer", &P::OnlyAvailableForAppInstallOffer)
        .Field("SelectableSpriteToShowInLevelSelection", &P::SelectableSpriteToShowInLevelSelection)
        // The menu places the first template as the entry's showcase model.
        .Field("SlectableTemplate", &P::SlectableTemplate)
        .Templates()
        .NonEmpty()
        .Field("SelectableProperty", &P::SelectableProperty);
}

}  // namespace sk
