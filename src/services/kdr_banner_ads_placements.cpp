/*
 * Switches the five background objects off together and registers each under its own name as a
 * field of the behaviour.
 */
#include "services/kdr_banner_ads_placements.h"

#include "platform/engine/game_object.h"

namespace sk {

void KDR_BannerAdsPlacements::HideAll() {
    // The loop holds pointers to the members, so no Ref is copied, and an unassigned background is
    // skipped.
    for (const auto* r : {&TopLeftBanner, &TopRightBanner, &BottomIAB, &MediumRectBottomRight, &MediumRectBottomLeft})
        if (*r) (*r)->SetActive(false);
}

void KDR_BannerAdsPlacements::Describe(TypeBuilder<KDR_BannerAdsPlacements>& t) {
    using P = KDR_BannerAdsPlacements;
    t.Field("TopLeftBanner", &P::TopLeftBanner)
        .Field("TopRightBanner", &P::TopRightBanner)
        .Field("BottomIAB", &P::BottomIAB)
        .Field("MediumRectBottomRight", &P::MediumRectBottomRight)
        .Field("MediumRectBottomLeft", &P::MediumRectBottomLeft);
}

}  // namespace sk
