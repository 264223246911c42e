/*
 * Tells the type registry which events, screens, data records and behaviours belong to the
 * services, each under a fixed text name.
 */
#include "services/register_services_types.h"

#include "platform/reflect/type_registry.h"
#include "services/analytics_bootstrap.h"
#include "services/kdr_advertisement.h"
#include "services/kdr_cross_promo_ui.h"
#include "services/kdr_rate_us_pop_up.h"
#include "services/kdr_supper_offer_for_vehical.h"
#include "services/kdr_text_collection_scriptable.h"
#include "services/kdr_banner_ads_placements.h"

namespace sk {

void RegisterServicesTypes(TypeRegistry& r) {
    // Names are matched as text: the rating popup raises "RateUsDone" and hides "GamePlay" with
    // "RateUs", so a new spelling here needs the same change there.
    r.DeclareEvent("REWARDED_VIDEO_COMPLETED");
    r.DeclareEvent("REWARDED_VIDEO_SKIPPED");
    r.DeclareEvent("RateUsDone");
    r.DeclareScreen("GamePlay", "InterstialAd");
    r.DeclareScreen("GamePlay", "RateUs");

    // This struct does not derive from Behaviour, so it is registered as a record, not a
    // component.
    r.Record<KDR_TextCollectionScriptable>("KDR_TextCollectionScriptable");

    r.Component<KDR_Advertisement>("KDR_Advertisement");
    r.Component<KDR_BannerAdsPlacements>("KDR_BannerAdsPlacements");
    r.Component<KDR_CrossPromoUI>("KDR_CrossPromoUI");
    r.Component<KDR_SupperOfferForVehical>("KDR_SupperOfferForVehical");
    r.Component<KDR_RateUsPopUp>("KDR_RateUsPopUp");
    r.Component<KDR_Rate_Us_PopUp>("KDR_Rate_Us_PopUp");
    r.Component<AnalyticsBootstrap>("AnalyticsBootstrap");
    r.Component<KDR_EngineAnalytics>("KDR_EngineAnalytics");
}

}  // namespace sk
