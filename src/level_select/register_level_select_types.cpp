#include "level_select/register_level_select_types.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "core/kdr_data_container_from_menu.h"
#include "platform/content/content_check.h"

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
#include "level_select/mode_content_checks.h"
#include "level_select/mode_selection.h"
#include "core/kdr_data_container_from_menu.h"
#include "level_select/level_progress.h"
#include "platform/content/content_check.h"
#include "platform/engine/transform.h"
#include "platform/reflect/type_registry.h"

namespace sk {

void RegisterLevelSelectTypes(TypeRegistry& r) {
    AddModeContentChecks(r);
    r.DeclareScreen("Menu", "LevelSelection");
    r.DeclareScreen("Menu", "ModesScreen");
    r.DeclareScreen("Menu", "Loading");
    r.DeclareScreen("Menu", "Notification");
    r.DeclareScreen("Menu", "FinalPlaySubMenu");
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

    // A layout with a fixed number of levels serves every mode of its scene's data container:
    // it must not offer a level index a mode does not have.
    r.AddContentCheck("level layouts stay within the modes", [](ContentChecker& c) {
        auto containerOf = [&](const ContentChecker::Site& at) -> const KDR_DataContainerFromMenu* {
            for (auto [container, site] : c.Components<KDR_DataContainerFromMenu>())
                if (site->file == at.file) return container;
            return nullptr;
        };
        auto check = [&](const ContentChecker::Site& at, int levels, const char* field, const std::string& what) {
            if (const KDR_DataContainerFromMenu* container = containerOf(at)) {
                std::string outside = LevelProgress::LevelsOutsideAMode(*container, levels, what);
                if (!outside.empty()) c.Error(at, field, outside);
            }
        };
        for (auto [list, at] : c.Components<KDR_LevelSelectionFour>()) {
            const int n = static_cast<int>(list->LevelButtonManualInScrolView.size());
            if (n > 0)
                check(*at, n, "LevelButtonManualInScrolView",
                      "the " + std::to_string(n) + " buttons of the manual list");
        }
        for (auto [grid, at] : c.Components<KDR_GiveNumberingToLevel>())
            check(*at, grid->MaximumNumbersOfLevels, "MaximumNumbersOfLevels",
                  "MaximumNumbersOfLevels " + std::to_string(grid->MaximumNumbersOfLevels) + " would");
        for (auto [grid, at] : c.Components<GiveNumberingToLevels>()) {
            const int n = grid->transform().childCount();
            check(*at, n, "children", "the " + std::to_string(n) + " buttons of the grid");
        }
        for (auto [menu, at] : c.Components<KDR_LevelMenuTwo>()) {
            const auto& envs = menu->kDR_LevelMenuTwoEnvieroments;
            const size_t p = envs.empty() || !envs.front() ? 0 : envs.front()->kDR_LevelMenuTwoButtons.size();
            check(*at, static_cast<int>(envs.size() * p), "kDR_LevelMenuTwoEnvieroments",
                  std::to_string(envs.size()) + " environments of " + std::to_string(p) + " levels");
        }
    });
}

}  // namespace sk
