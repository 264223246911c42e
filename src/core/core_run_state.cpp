/*
 * Connects core's static accessors to the state of the current world, so a new world starts with
 * its own constants and manager references.
 */
#include "core/core_run_state.h"

#include "core/kdr_data_container_from_menu.h"
#include "core/kdr_notification.h"
#include "core/kdr_object_pooling_manager.h"
#include "core/kdr_scriptable_level_holder.h"
#include "platform/engine/world.h"

namespace sk {

namespace {
// Looked up on each call: a reference kept by a caller stays with the world that was current then.
CoreRunState& Current() { return World::Current().Run<CoreRunState>(); }
}  // namespace

KDR_ConstantsValues& KDR_Constants::values() { return Current().constants; }
Ref<KDR_DataContainerFromMenu>& KDR_DataContainerFromMenu::instance() { return Current().dataContainerFromMenu; }
Ref<KDR_Notification>& KDR_Notification::instance() { return Current().notification; }
Ref<KDR_ObjectPoolingManager>& KDR_ObjectPoolingManager::instance() { return Current().objectPoolingManager; }
Ref<KDR_ScriptableLevelHolder>& KDR_ScriptableLevelHolder::instance() { return Current().scriptableLevelHolder; }

}  // namespace sk
