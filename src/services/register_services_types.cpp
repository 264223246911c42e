#include "services/register_services_types.h"

#include "platform/reflect/type_registry.h"
#include "services/kdr_advertisement.h"
#include "services/kdr_banner_ads_placements.h"

namespace sk {

void RegisterServicesTypes(TypeRegistry& r) {
    r.DeclareEvent("REWARDED_VIDEO_COMPLETED");
    r.DeclareEvent("REWARDED_VIDEO_SKIPPED");
    r.DeclareScreen("GamePlay", "InterstialAd");

    r.Component<KDR_Advertisement>("KDR_Advertisement");
    r.Component<KDR_BannerAdsPlacements>("KDR_BannerAdsPlacements");
}

}  // namespace sk
