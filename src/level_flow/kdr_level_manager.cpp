/*
 * Finds the selected level's scenery by its path and places it at the origin with no rotation. A
 * missing template and a placement that throws end the same way: the reason is recorded, then the
 * player is sent to the home screen. The record lives in the current world's run state rather than
 * in this object, so a later attempt at the same level can find it.
 */
#include "level_flow/kdr_level_manager.h"

#include <exception>

#include "core/kdr_constants.h"
#include "level_flow/kdr_game_play_common_functions.h"
#include "platform/content/resources.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/reflect/type_registry.h"

namespace sk {

std::string KDR_Level_Manager::SceneryPath(const std::string& folder, int level) {
    return folder + "/Level (" + std::to_string(level) + ")";
}

void KDR_Level_Manager::Start() {
    // Without the menu (testMode) a scene plays with whatever it holds.
    if (!LoadFromResources || KDR_Constants::testMode()) return;
    const std::string path = SceneryPath(ResourceFolderName, KDR_Constants::CurrentlySelectedLevel());
    GameObject* placed = nullptr;
    // This reason stands when nothing was placed and nothing was thrown; the catch below replaces
    // it with the exception's own text.
    std::string why = "no scenery template \"" + path + "\"";
    try {
        if (GameObject* scenery = Resources::Load(path))
            placed = Instantiate(*scenery, Vector3{}, Quaternion::identity());
    } catch (const std::exception& e) {
        placed = nullptr;
        why = "the scenery template \"" + path + "\" could not be placed: " + e.what();
    }
    if (placed) return;
    // Reporting comes first and doesn't depend on the commands object, so the failure is recorded
    // even when there is none to go home with.
    ReportCannotStart(why);
    if (KDR_GamePlayCommonFunctions* commands = KDR_GamePlayCommonFunctions::instance().get()) commands->HomeScreen();
}

void KDR_Level_Manager::ReportCannotStart(const std::string& why) {
    const int mode = KDR_Constants::ModesNumber();
    const int level = KDR_Constants::CurrentlySelectedLevel();
    // The whole text serves as the key for spotting repeats, so the same level failing for a
    // different reason is reported again.
    const std::string message =
        "level " + std::to_string(level) + " of mode " + std::to_string(mode) + " cannot start: " + why;
    // Once per level and run: going home and choosing the level again must not repeat it.
    for (const std::string& known : LevelsThatCannotStart())
        if (known == message) return;
    LevelsThatCannotStart().push_back(message);
    Log::Warning("KDR_Level_Manager: " + message);
    world().observations().Publish(observed::LevelCannotStart{mode, level, why});
}

void KDR_Level_Manager::Describe(TypeBuilder<KDR_Level_Manager>& t) {
    t.About("Loads the chosen level's scenery template into the scene.");
    t.Field("ResourceFolderName", &KDR_Level_Manager::ResourceFolderName)
        .Doc("Folder of the level scenery templates; level n is \"Level (n)\" in it.")
        .Field("LoadFromResources", &KDR_Level_Manager::LoadFromResources)
        .Doc("This scene loads its scenery from that folder.");
}

}  // namespace sk
