/*
 * Switches a fixed set of banner backgrounds off together and exposes the same objects as bindable
 * fields. Awake runs HideAll, so whatever active state the backgrounds were authored with is
 * overridden before a banner needs one.
 */
#include "services/kdr_banner_ads_placements.h"

#include "platform/engine/game_object.h"

namespace sk {

void KDR_BannerAdsPlacements::HideAll() {
    // The list holds addresses of the Ref members, so r needs two dereferences: *r is the Ref,
    // tested for an assigned object, and (*r)-> reaches that object.
    for (const auto* r : {&TopLeftBanner, &TopRightBanner, &BottomIAB, &MediumRectBottomRight, &MediumRectBottomLeft})
        if (*r) (*r)->SetActive(false);
}

void KDR_BannerAdsPlacements::Describe(TypeBuilder<KDR_BannerAdsPlacements>& t) {
    t.About("Plain backgrounds shown where the banners appear; hidden until a banner needs one.");
    using P = KDR_BannerAdsPlacements;
    t.Field("TopLeftBanner", &P::TopLeftBanner)
        .Doc("Background of the top-left banner.")
        .Field("TopRightBanner", &P::TopRightBanner)
        .Doc("Background of the top-right banner.")
        .Field("BottomIAB", &P::BottomIAB)
        .Doc("Background of the bottom IAB banner.")
        .Field("MediumRectBottomRight", &P::MediumRectBottomRight)
        .Doc("Background of the bottom-right medium rectangle.")
        .Field("MediumRectBottomLeft", &P::MediumRectBottomLeft)
        .Doc("Background of the bottom-left medium rectangle.");
}

}  // namespace sk
