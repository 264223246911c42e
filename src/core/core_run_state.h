#pragma once
// What core keeps for one run of the game: the state one scene hands to the next and core's
// managers' instances. The world owns one (World::Run<CoreRunState>()); the static names of
// KDR_Constants and the classes' `instance` reach the current world's.
#include "core/kdr_constants.h"
#include "platform/engine/object.h"

namespace sk {

class KDR_DataContainerFromMenu;
class KDR_Notification;
class KDR_ObjectPoolingManager;
class KDR_ScriptableLevelHolder;

struct CoreRunState {
    KDR_ConstantsValues constants;
    Ref<KDR_DataContainerFromMenu> dataContainerFromMenu;
    Ref<KDR_Notification> notification;
    Ref<KDR_ObjectPoolingManager> objectPoolingManager;
    Ref<KDR_ScriptableLevelHolder> scriptableLevelHolder;
};

}  // namespace sk
