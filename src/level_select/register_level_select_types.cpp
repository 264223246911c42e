#include "level_select/register_level_select_types.h"

#include "level_select/level_list.h"
#include "level_select/mission_display.h"
#include "level_select/mode_selection.h"
#include "platform/reflect/type_registry.h"

namespace sk {

void RegisterLevelSelectTypes(TypeRegistry& r) {
    r.DeclareScreen("Menu", "LevelSelection");
    r.DeclareScreen("Menu", "ModesScreen");
    r.DeclareScreen("Menu", "Loading");
    r.DeclareScreen("Menu", "Notification");

    // Modes.
    r.Component<KDR_ModeSeletion_Button>("KDR_ModeSeletion_Button");
    r.Component<KDR_ModesSelection>("KDR_ModesSelection");

    // Levels.
    r.Component<LevelList>("LevelList");
    r.Component<LevelListButton>("LevelListButton");

    // Missions and stars.
    r.Component<KDR_MissionStarsStatus>("KDR_MissionStarsStatus");
    r.Component<KDR_MissionStatementText>("KDR_MissionStatementText");
    r.Component<KDR_MissionStatmentsAndProgress>("KDR_MissionStatmentsAndProgress");
}

}  // namespace sk
