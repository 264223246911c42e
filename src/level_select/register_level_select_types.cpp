#include "level_select/register_level_select_types.h"

#include "level_select/kdr_give_numbering_to_level.h"
#include "level_select/kdr_level_menu_two.h"
#include "level_select/kdr_level_selection_four.h"
#include "level_select/kdr_level_selection_four_button.h"
#include "level_select/kdr_level_selection_three.h"
#include "level_select/kdr_level_selection_three_button.h"
#include "level_select/kdr_level_ui.h"
#include "level_select/kdr_new_level_ui_system.h"
#include "level_select/kdr_rename_levels.h"
#include "level_select/mission_display.h"
#include "level_select/mode_selection.h"
#include "platform/reflect/type_registry.h"

namespace sk {

void RegisterLevelSelectTypes(TypeRegistry& r) {
    r.DeclareScreen("Menu", "LevelSelection");
    r.DeclareScreen("Menu", "ModesScreen");
    r.DeclareScreen("Menu", "Loading");
    r.DeclareScreen("Menu", "Notification");
    r.DeclareScreen("Menu", "FinalPlaySubMenu");

    // Modes.
    r.Component<KDR_ModeSeletion_Button>("KDR_ModeSeletion_Button");
    r.Component<KDR_ModesSelection>("KDR_ModesSelection");

    // Missions and stars.
    r.Component<KDR_MissionStarsStatus>("KDR_MissionStarsStatus");
    r.Component<KDR_MissionStatementText>("KDR_MissionStatementText");
    r.Component<KDR_MissionStatmentsAndProgress>("KDR_MissionStatmentsAndProgress");

    // The scrolling list.
    r.Component<KDR_LevelSelectionFourButton>("KDR_LevelSelectionFourButton");
    r.Component<KDR_LevelSelectionFour>("KDR_LevelSelectionFour");
    // The paged grids.
    r.Component<KDR_LevelSelectionThreeButton>("KDR_LevelSelectionThreeButton");
    r.Component<KDR_LevelSelectionThree>("KDR_LevelSelectionThree");
    r.Component<KDR_LevelSelectionAll>("KDR_LevelSelectionAll");
    r.Component<KDR_NewLevelUiSystem>("KDR_NewLevelUiSystem");
    r.Component<KDR_GiveNumberingToLevel>("KDR_GiveNumberingToLevel");
    r.Component<KDR_Level_UI>("KDR_Level_UI");
    r.Component<GiveNumberingToLevels>("GiveNumberingToLevels");
    r.Component<KDR_RenameLevels>("KDR_RenameLevels");
    // The environment menu.
    r.Component<KDR_LevelMenuTwoButton>("KDR_LevelMenuTwoButton");
    r.Component<KDR_LevelMenuTwoEnvieroment>("KDR_LevelMenuTwoEnvieroment");
    r.Component<KDR_LevelMenuTwo>("KDR_LevelMenuTwo");
}

}  // namespace sk
