/*
 * Backs the guidance managers' static accessors with slots in the current world's run state, so an
 * instance belongs to one run and is looked up anew on each call.
 */
#include "guidance/guidance_run_state.h"

#include "guidance/kdr_arrow_manager.h"
#include "guidance/kdr_high_light_manager.h"
#include "guidance/map_heads_up_ui.h"
#include "platform/engine/world.h"

namespace sk {

namespace {
GuidanceRunState& Current() { return World::Current().Run<GuidanceRunState>(); }
}  // namespace

Ref<MapHeadsUpUI>& MapHeadsUpUI::instance() { return Current().mapHeadsUpUI; }
Ref<KDR_HighLightManager>& KDR_HighLightManager::instance() { return Current().highLightManager; }
Ref<KDR_ArrowManager>& KDR_ArrowManager::insance() { return Current().arrowManager; }

}  // namespace sk
