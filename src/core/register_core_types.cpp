/*
 * Enters the core names, the run value, the records and the behaviours in the given TypeRegistry.
 * The names are plain text, so the compiler does not notice when one of them no longer agrees with
 * its use elsewhere. "Menu" and "Notification", for example, must match what KDR_Notification
 * passes to ScreenManager.
 */
#include "core/register_core_types.h"

#include "core/cross_promotion_data.h"
#include "core/kdr_constants.h"
#include "core/kdr_data_container_from_menu.h"
#include "core/kdr_event_manager.h"
#include "core/kdr_event_raser.h"
#include "core/kdr_notification.h"
#include "core/kdr_object_pooling_manager.h"
#include "core/kdr_scriptable_level_holder.h"
#include "core/level_info.h"
#include "core/mode_data.h"
#include "core/player_selectable.h"
#include "platform/reflect/type_registry.h"

namespace sk {

void RegisterCoreTypes(TypeRegistry& r) {
    // Names joined by text.
    r.DeclareScreen("Menu", "Notification");
    // Made of the component name registered below, a dot and the name given to t.Op in
    // KDR_EventRaser::Describe.
    r.DeclareEventArg("KDR_EventRaser.RaseEventViaString");

    // Run state.
    r.DeclareRunValue("KDR_Constants", KDR_Constants::values, KDR_Constants::Values{});

    // Records.
    r.Record<WaveSetup>("WaveSetup");
    r.Record<LevelInfoForShootingGames>("LevelInfoForShootingGames");
    r.Record<LevelInfoForChaseCars>("LevelInfoForChaseCars");
    // Follows the three record types it contains, just as PlayerSelectable follows Property.
    r.Record<KDR_LevelInfo>("KDR_LevelInfo");
    r.Record<ModeData>("ModeData");
    r.Record<ModeBaseLevelInfo>("ModeBaseLevelInfo");
    r.Record<Property>("Property");
    r.Record<PlayerSelectable>("PlayerSelectable");
    r.Record<GamesData>("GamesData");
    r.Record<KDR_CrossPromotionData>("KDR_CrossPromotionData");
    // A record rather than a component, because it is a plain struct stored in the pooling
    // manager's list.
    r.Record<ObjectToPool>("ObjectToPool");

    // Behaviours.
    r.Component<KDR_EventManager>("KDR_EventManager");
    r.Component<KDR_EventRaser>("KDR_EventRaser");
    r.Component<KDR_DataContainerFromMenu>("KDR_DataContainerFromMenu");
    r.Component<KDR_ScriptableLevelHolder>("KDR_ScriptableLevelHolder");
    r.Component<KDR_ObjectPoolingManager>("KDR_ObjectPoolingManager");
    r.Component<KDR_Notification>("KDR_Notification");
}

}  // namespace sk
