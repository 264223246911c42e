/*
 * Exposes the icon settings to the type registry and turns the authored offset and side into one
 * signed distance from the bar's line.
 */
#include "guidance/element_profile.h"

namespace sk {

void ElementProfile::Describe(TypeBuilder<ElementProfile>& t) {
    t.About("How one element looks on the progress map bar.");
    t.Field("nonCollectedProfile", &ElementProfile::nonCollectedProfile)
        .Doc("Name of the icon's sprite.")
        .Field("CollectedProfile", &ElementProfile::CollectedProfile)
        .Doc("Name of a second sprite; the game does not use it.")
        .Field("YOffset", &ElementProfile::YOffset)
        .Doc("Vertical distance of the icon from the bar's line.", Unit::Pixels)
        .Field("iconSize", &ElementProfile::iconSize)
        .Doc("Which icon template to use.")
        .Field("iconPosition", &ElementProfile::iconPosition)
        .Doc("Where the icon sits relative to the bar's line.");
}

// YOffset is a magnitude and iconPosition gives its sign: the default 5 yields 5 for above and -5
// for below, so a negative YOffset swaps the two sides.
float ElementProfile::VerticalOffset() const {
    switch (iconPosition) {
        case IconPosition::above: return static_cast<float>(YOffset);
        case IconPosition::below: return -static_cast<float>(YOffset);
        case IconPosition::center:
        default: return 0;
    }
}

}  // namespace sk
