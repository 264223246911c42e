/*
 * Enters the services' events, screens, data record and components into the registry it is given,
 * all in one call.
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
#include "services/services_events.h"

namespace sk {

void RegisterServicesTypes(TypeRegistry& r) {
    // Events are declared through the same constants that the code raising them uses, so the ids
    // cannot drift apart.
    r.DeclareEvent(ServicesEvents::REWARDED_VIDEO_COMPLETED);
    r.DeclareEvent(ServicesEvents::REWARDED_VIDEO_SKIPPED);
    r.DeclareEvent(ServicesEvents::RateUsDone);
    r.DeclareScreen("GamePlay", "InterstialAd");
    // The popup passes this same pair of strings to HideScreen, so a rename has to be made in both
    // places.
    r.DeclareScreen("GamePlay", "RateUs");

    SK_RECORD(r, KDR_TextCollectionScriptable);

    SK_COMPONENT(r, KDR_Advertisement);
    SK_COMPONENT(r, KDR_BannerAdsPlacements);
    SK_COMPONENT(r, KDR_CrossPromoUI);
    SK_COMPONENT(r, KDR_SupperOfferForVehical);
    SK_COMPONENT(r, KDR_RateUsPopUp);
    SK_COMPONENT(r, KDR_Rate_Us_PopUp);
    SK_COMPONENT(r, AnalyticsBootstrap);
    SK_COMPONENT(r, KDR_EngineAnalytics);
}

}  // namespace sk
