#include "level_select/mode_content_checks.h"

#include <filesystem>
#include <set>
#include <string>

#include "core/kdr_data_container_from_menu.h"
#include "core/level_info.h"
#include "level_flow/kdr_level_manager.h"
#include "level_select/mode_selection.h"
#include "platform/content/content_check.h"
#include "platform/reflect/type_registry.h"

namespace sk {

namespace {

// A level is played only as an entry of a mode's list: an asset no list names is one no player
// can reach (most likely a list that was not extended with it).
void CheckEveryLevelIsListed(ContentChecker& c) {
    std::set<const KDR_LevelInfo*> listed;
    for (auto [container, at] : c.Components<KDR_DataContainerFromMenu>())
        for (const auto& mode : container->modeBaseLevelInfos)
            for (const auto& level : mode.LevelInfo) listed.insert(level.get());
    for (auto [level, at] : c.Assets<KDR_LevelInfo>()) {
        if (listed.count(level)) continue;
        const std::filesystem::path file(at->file);
        const std::string name =
            (file.parent_path().filename() / file.stem()).generic_string();  // "mode1/level6" of levels/mode1/level6
        c.Error(*at, "",
                "level asset \"" + name +
                    "\" is in no mode's list (modeBaseLevelInfos[M].LevelInfo of the data container): no "
                    "player can reach it");
    }
}

// The scene a mode's button loads plays that mode's levels: without a level manager none starts.
void CheckModeScenesPlayLevels(ContentChecker& c) {
    std::set<int> scenesWithManager;
    bool managerInTemplate = false;
    for (auto [manager, at] : c.Components<KDR_Level_Manager>()) {
        const int scene = c.SceneOf(*at);
        if (scene < 0) managerInTemplate = true;  // placed somewhere: cannot tell which scene
        scenesWithManager.insert(scene);
    }
    if (managerInTemplate) return;
    for (auto [button, at] : c.Components<KDR_ModeSeletion_Button>()) {
        const int scene = button->ModeSceneNumberInBuiltSetting;
        if (scene < 0 || scene >= c.sceneCount() || scenesWithManager.count(scene)) continue;
        c.Error(*at, "ModeSceneNumberInBuiltSetting",
                "mode " + std::to_string(button->ModeUniqueNumber) + " loads scene " + std::to_string(scene) + " (\"" +
                    c.sceneName(scene) + "\"), which holds no KDR_Level_Manager: none of its levels can start");
    }
}

}  // namespace

void AddModeContentChecks(TypeRegistry& r) {
    r.AddContentCheck("every level asset is in a mode's list", CheckEveryLevelIsListed);
    r.AddContentCheck("a mode's scene plays levels", CheckModeScenesPlayLevels);
}

}  // namespace sk
