#include "level_flow/level_flow_content_checks.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/kdr_data_container_from_menu.h"
#include "level_flow/driving_content_checks.h"
#include "level_flow/kdr_game_play_common_functions.h"
#include "level_flow/kdr_level_manager.h"
#include "level_select/mode_selection.h"
#include "menus/kdr_menu_manager.h"
#include "platform/content/content_check.h"
#include "platform/reflect/type_registry.h"

namespace sk {

namespace {

// Build indices of scenes a command loads, and the menu the level's Home returns to.
void CheckSceneIndices(ContentChecker& c) {
    const int scenes = c.sceneCount();
    std::set<int> menuScenes;
    bool menuInTemplate = false;
    for (auto [menu, at] : c.Components<KDR_MenuManager>()) {
        const int scene = c.SceneOf(*at);
        if (scene < 0) menuInTemplate = true;  // placed somewhere: cannot tell which scene
        menuScenes.insert(scene);
    }
    for (auto [commands, at] : c.Components<KDR_GamePlayCommonFunctions>()) {
        const int menu = commands->MenuScenIndex;
        if (menu < 0 || menu >= scenes)
            c.Error(
                *at, "MenuScenIndex",
                "no scene with build index " + std::to_string(menu) + " (there are " + std::to_string(scenes) + ")");
        else if (!menuInTemplate && !menuScenes.count(menu))
            c.Error(*at, "MenuScenIndex",
                    "scene " + std::to_string(menu) + " (\"" + c.sceneName(menu) +
                        "\") holds no KDR_MenuManager: Home would leave the level for a scene without the menu");
    }
}

// Each level of a mode is played on the scenery template of its number, in the scene that the
// mode's button loads; a level without it cannot start.
void CheckModeScenery(ContentChecker& c) {
    std::map<int, size_t> levelsOfScene;  // build index -> the most levels of a mode played there
    for (auto [container, at] : c.Components<KDR_DataContainerFromMenu>())
        for (auto [button, where] : c.Components<KDR_ModeSeletion_Button>()) {
            const int mode = button->ModeUniqueNumber;
            if (mode < 0 || mode >= static_cast<int>(container->modeBaseLevelInfos.size())) continue;
            size_t& n = levelsOfScene[button->ModeSceneNumberInBuiltSetting];
            n = std::max(n, container->modeBaseLevelInfos[static_cast<size_t>(mode)].LevelInfo.size());
        }
    struct Scenery {
        const ContentChecker::Site* at;
        size_t levels;
        std::vector<std::string> missing;
    };
    std::vector<Scenery> sceneries;
    std::set<std::string> present;  // every level's scenery that exists, whatever its mode
    for (auto [manager, at] : c.Components<KDR_Level_Manager>()) {
        if (!manager->LoadFromResources) continue;
        const std::string stem = std::filesystem::path(at->file).stem().string();
        size_t levels = 0;
        for (int i = 0; i < c.sceneCount(); ++i)
            if (c.sceneName(i) == stem)
                if (auto it = levelsOfScene.find(i); it != levelsOfScene.end()) levels = it->second;
        Scenery s{at, levels, {}};
        for (size_t level = 1; level <= levels; ++level) {
            const std::string path =
                KDR_Level_Manager::SceneryPath(manager->ResourceFolderName, static_cast<int>(level));
            if (c.HasTemplate(path)) present.insert(path);
            else s.missing.push_back(path);
        }
        if (!s.missing.empty()) sceneries.push_back(std::move(s));
    }
    // Another level's scenery is no hint: only a template no level uses can be the one meant.
    std::vector<std::string> unused;
    for (const auto& name : c.TemplateNames())
        if (!present.count(name)) unused.push_back(name);
    for (const Scenery& s : sceneries) {
        const auto& missing = s.missing;
        std::string list;
        for (size_t k = 0; k < missing.size() && k < 4; ++k) list += (k ? ", \"" : "\"") + missing[k] + "\"";
        if (missing.size() > 4) list += " and " + std::to_string(missing.size() - 4) + " more";
        const std::string hint = NearestName(missing.front(), unused);
        c.Error(*s.at, "ResourceFolderName",
                std::to_string(missing.size()) + " of the " + std::to_string(s.levels) +
                    " levels have no scenery template: " + list +
                    (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)"));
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

void AddLevelFlowContentChecks(TypeRegistry& r) {
    r.AddContentCheck("scene indices of the level commands", CheckSceneIndices);
    AddDrivingContentChecks(r);
    r.AddContentCheck("every level of a mode has its scenery in the mode's scene", CheckModeScenery);
    r.AddContentCheck("a mode's scene plays levels", CheckModeScenesPlayLevels);
}

}  // namespace sk
