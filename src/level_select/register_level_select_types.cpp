/*
 * Makes the level selection known to the type registry in one call: its content checks, the "Menu"
 * screens it declares, the fields tied to those screens, and its components.
 */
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
#include "level_select/level_select_content_checks.h"
#include "level_select/mode_selection.h"
#include "platform/reflect/type_registry.h"

namespace sk {

void RegisterLevelSelectTypes(TypeRegistry& r) {
    AddLevelSelectContentChecks(r);
    // These names are plain text that must match the calls to ScreenManager letter for letter: the
    // mode buttons show "LevelSelection" and "Loading" and hide "ModesScreen". A screen renamed in
    // one place has to be renamed in the other too.
    r.DeclareScreen("Menu", "LevelSelection");
    r.DeclareScreen("Menu", "ModesScreen");
    r.DeclareScreen("Menu", "Loading");
    r.DeclareScreen("Menu", "Notification");
    r.DeclareScreen("Menu", "FinalPlaySubMenu");
    // Each string joins an owner name and a field name with a dot. The compiler cannot tie them to
    // a class member, so renaming a ProceedTo field does not update them.
    r.DeclareScreenField("LevelList.ProceedTo", "Menu");
    r.DeclareScreenField("LevelListButton.ProceedTo", "Menu");
    r.DeclareScreenField("KDR_LevelSelectionFourButton.ProceedTo", "Menu");

    // Modes.
    SK_COMPONENT(r, KDR_ModeSeletion_Button);
    SK_COMPONENT(r, KDR_ModesSelection);

    // Missions and stars.
    SK_COMPONENT(r, KDR_MissionStarsStatus);
    SK_COMPONENT(r, KDR_MissionStatementText);
    SK_COMPONENT(r, KDR_MissionStatmentsAndProgress);

    // The scrolling list.
    SK_COMPONENT(r, KDR_LevelSelectionFourButton);
    SK_COMPONENT(r, KDR_LevelSelectionFour);
    // The paged grids.
    SK_COMPONENT(r, KDR_LevelSelectionThreeButton);
    SK_COMPONENT(r, KDR_LevelSelectionThree);
    SK_COMPONENT(r, KDR_LevelSelectionAll);
    SK_COMPONENT(r, KDR_NewLevelUiSystem);
    SK_COMPONENT(r, KDR_GiveNumberingToLevel);
    SK_COMPONENT(r, KDR_Level_UI);
    SK_COMPONENT(r, GiveNumberingToLevels);
    SK_COMPONENT(r, KDR_RenameLevels);
    // The environment menu.
    SK_COMPONENT(r, KDR_LevelMenuTwoButton);
    SK_COMPONENT(r, KDR_LevelMenuTwoEnvieroment);
    SK_COMPONENT(r, KDR_LevelMenuTwo);
}

}  // namespace sk
