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
    r.DeclareEventArg("KDR_EventRaser.RaseEventViaString");

    // The physics layers the game's content and code use.
    r.DeclareLayer(8, "Vehicle");      // the player's car and its wheels
    r.DeclareLayer(9, "Wall");         // walls and barriers: block sight, shots and movement
    r.DeclareLayer(10, "SpawnPoint");  // where enemies may appear
    r.DeclareLayer(11, "Player");
    r.DeclareLayer(12, "Enemy");    // enemies, and the places chasing cars start from
    r.DeclareLayer(13, "HitZone");  // an enemy's body and head, what shots damage
    r.DeclareLayer(14, "Pickup");

    // Records.
    SK_RECORD(r, WaveSetup);
    SK_RECORD(r, LevelInfoForShootingGames);
    SK_RECORD(r, LevelInfoForChaseCars);
    SK_RECORD(r, KDR_LevelInfo);
    SK_RECORD(r, ModeData);
    SK_RECORD(r, ModeBaseLevelInfo);
    SK_RECORD(r, Property);
    SK_RECORD(r, PlayerSelectable);
    SK_RECORD(r, GamesData);
    SK_RECORD(r, KDR_CrossPromotionData);
    SK_RECORD(r, ObjectToPool);

    // Behaviours.
    SK_COMPONENT(r, KDR_EventManager).About("The event bus of the scene; each scene that uses events has exactly one.");
    SK_COMPONENT(r, KDR_EventRaser);
    SK_COMPONENT(r, KDR_DataContainerFromMenu);
    SK_COMPONENT(r, KDR_ScriptableLevelHolder);
    SK_COMPONENT(r, KDR_ObjectPoolingManager);
    SK_COMPONENT(r, KDR_Notification);
}

}  // namespace sk
