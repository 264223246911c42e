/*
 * Gives the managers' static instance() names a slot in the current world's run state. They return
 * references, so KDR_Rate_Us_PopUp::Start can assign itself through one.
 */
#include "services/services_run_state.h"

#include "services/analytics_bootstrap.h"
#include "services/kdr_advertisement.h"
#include "services/kdr_rate_us_pop_up.h"
#include "platform/engine/world.h"

namespace sk {

namespace {
// Looked up on each call, so the accessors follow a change of world.
ServicesRunState& Current() { return World::Current().Run<ServicesRunState>(); }
}  // namespace

Ref<KDR_Advertisement>& KDR_Advertisement::instance() { return Current().advertisement; }
Ref<KDR_Rate_Us_PopUp>& KDR_Rate_Us_PopUp::instance() { return Current().rateUsPopUp; }
Ref<KDR_EngineAnalytics>& KDR_EngineAnalytics::instance() { return Current().engineAnalytics; }

}  // namespace sk
