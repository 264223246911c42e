/*
 * Describes the icon settings to the type registry and turns side and distance into one signed
 * offset. With YOffset 5, above gives 5, below gives -5 and center gives 0; a negative YOffset
 * swaps the sides.
 */
#include "guidance/element_profile.h"

namespace sk {

void ElementProfile::Describe(TypeBuilder<ElementProfile>& t) {
    t.Field("nonCollectedProfile", &ElementProfile::nonCollectedProfile)
        .Field("CollectedProfile", &ElementProfile::CollectedProfile)
        .Field("YOffset", &ElementProfile::YOffset)
        .Field("iconSize", &ElementProfile::iconSize)
        .Field("iconPosition", &ElementProfile::iconPosition);
}

float ElementProfile::VerticalOffset() const {
    switch (iconPosition) {
        case IconPosition::above: return static_cast<float>(YOffset);
        case IconPosition::below: return -static_cast<float>(YOffset);
        case IconPosition::center:
        default: return 0;
    }
}

}  // namespace sk
