#include "level_flow/kdr_level_manager.h"

#include <exception>

#include "core/kdr_constants.h"
#include "level_flow/kdr_game_play_common_functions.h"
#include "platform/content/resources.h"
#include "platform/engine/world.h"
#include "platform/reflect/type_registry.h"

namespace sk {

std::string KDR_Level_Manager::SceneryPath(const std::string& folder, int level) {
    return folder + "/Level (" + std::to_string(level) + ")";
}

void KDR_Level_Manager::Start() {
    // Without the menu (testMode) a scene plays with whatever it holds.
    if (!LoadFromResources || KDR_Constants::testMode) return;
    GameObject* placed = nullptr;
    try {
        if (GameObject* scenery = Resources::Load(SceneryPath(ResourceFolderName, KDR_Constants::CurrentlySelectedLevel)))
            placed = Instantiate(*scenery, Vector3{}, Quaternion::identity());
    } catch (const std::exception&) {
        placed = nullptr;
    }
    if (placed) return;
    if (KDR_GamePlayCommonFunctions* commands = KDR_GamePlayCommonFunctions::instance.get()) commands->HomeScreen();
}

void KDR_Level_Manager::Describe(TypeBuilder<KDR_Level_Manager>& t) {
    t.Field("ResourceFolderName", &KDR_Level_Manager::ResourceFolderName)
        .Field("LoadFromResources", &KDR_Level_Manager::LoadFromResources);
}

}  // namespace sk
