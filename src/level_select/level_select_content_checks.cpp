/*
 * Registers two content checks that hold the authored levels against the modes. The first gathers
 * the levels named in the modes' lists and reports level assets missing from them. The second
 * works out how many levels a fixed layout can offer and lets LevelProgress::LevelsOutsideAMode
 * compare that count with the modes of the data container in the same file. Findings are reported
 * as errors at the site of the asset or component.
 */
#include "level_select/level_select_content_checks.h"

#include <filesystem>
#include <set>
#include <string>

#include "core/kdr_data_container_from_menu.h"
#include "core/level_info.h"
#include "level_select/kdr_give_numbering_to_level.h"
#include "level_select/kdr_level_menu_two.h"
#include "level_select/kdr_level_selection_four.h"
#include "level_select/kdr_level_ui.h"
#include "level_select/level_progress.h"
#include "level_select/mode_selection.h"
#include "platform/content/content_check.h"
#include "platform/engine/transform.h"
#include "platform/reflect/type_registry.h"

namespace sk {

namespace {

// A level is played only as an entry of a mode's list: an asset no list names is one no player
// can reach (most likely a list that was not extended with it).
void CheckEveryLevelIsListed(ContentChecker& c) {
    // Levels are compared by address. The lists of all containers are pooled, so being named once
    // anywhere is enough; an unset entry adds a null pointer, which matches no loaded asset.
    std::set<const KDR_LevelInfo*> listed;
    for (auto [container, at] : c.Components<KDR_DataContainerFromMenu>())
        for (const auto& mode : container->modeBaseLevelInfos)
            for (const auto& level : mode.LevelInfo) listed.insert(level.get());
    for (auto [level, at] : c.Assets<KDR_LevelInfo>()) {
        if (listed.count(level)) continue;
        const std::filesystem::path file(at->file);
        // File names can repeat between mode folders, so the folder is kept in the name.
        const std::string name =
            (file.parent_path().filename() / file.stem()).generic_string();  // "mode1/level6" of levels/mode1/level6
        c.Error(*at, "",
                "level asset \"" + name +
                    "\" is in no mode's list (modeBaseLevelInfos[M].LevelInfo of the data container): no "
                    "player can reach it");
    }
}

}  // namespace

void AddLevelSelectContentChecks(TypeRegistry& r) {
    r.AddContentCheck("every level asset is in a mode's list", CheckEveryLevelIsListed);
    // A layout with a fixed number of levels serves every mode of its scene's data container:
    // it must not offer a level index a mode does not have.
    r.AddContentCheck("level layouts stay within the modes", [](ContentChecker& c) {
        // Pairs a layout with the first container found in its own file, since another scene's
        // container may hold other modes.
        auto containerOf = [&](const ContentChecker::Site& at) -> const KDR_DataContainerFromMenu* {
            for (auto [container, site] : c.Components<KDR_DataContainerFromMenu>())
                if (site->file == at.file) return container;
            return nullptr;
        };
        // A layout whose file has no container is passed over without an error; an empty message
        // means that the layout fits every mode.
        auto check = [&](const ContentChecker::Site& at, int levels, const char* field, const std::string& what) {
            if (const KDR_DataContainerFromMenu* container = containerOf(at)) {
                std::string outside = LevelProgress::LevelsOutsideAMode(*container, levels, what);
                if (!outside.empty()) c.Error(at, field, outside);
            }
        };
        for (auto [list, at] : c.Components<KDR_LevelSelectionFour>()) {
            // Without manual buttons the list has no fixed number of levels to check.
            const int n = static_cast<int>(list->LevelButtonManualInScrolView.size());
            if (n > 0)
                check(*at, n, "LevelButtonManualInScrolView",
                      "the " + std::to_string(n) + " buttons of the manual list");
        }
        for (auto [grid, at] : c.Components<KDR_GiveNumberingToLevel>())
            check(*at, grid->MaximumNumbersOfLevels, "MaximumNumbersOfLevels",
                  "MaximumNumbersOfLevels " + std::to_string(grid->MaximumNumbersOfLevels) + " would");
        for (auto [grid, at] : c.Components<GiveNumberingToLevels>()) {
            // Counts the children, not the button components, because GiveNumberingToLevels::Awake
            // numbers by child position: 20 children reach index 19.
            const int n = grid->transform().childCount();
            check(*at, n, "children", "the " + std::to_string(n) + " buttons of the grid");
        }
        for (auto [menu, at] : c.Components<KDR_LevelMenuTwo>()) {
            const auto& envs = menu->kDR_LevelMenuTwoEnvieroments;
            // The button count of the first environment is taken for all of them: 3 environments
            // with 10 buttons in the first make 30 levels. An empty list or an unset first entry
            // gives p = 0, so the product is 0 and front() is not called on an empty list.
            const size_t p = envs.empty() || !envs.front() ? 0 : envs.front()->kDR_LevelMenuTwoButtons.size();
            check(*at, static_cast<int>(envs.size() * p), "kDR_LevelMenuTwoEnvieroments",
                  std::to_string(envs.size()) + " environments of " + std::to_string(p) + " levels");
        }
    });
}

}  // namespace sk
