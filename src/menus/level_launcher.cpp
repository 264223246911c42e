/*
 * Picks a level and hands it to the loading screen. Start, if AutoStart is set, calls
 * StartNextLevel, which chooses between the fixed Level and the saved progress and passes the
 * result to StartLevel. That method puts the choice into the KDR_Constants globals, which must be
 * filled before "Loading" is shown.
 */
#include "menus/level_launcher.h"

#include <algorithm>

#include "core/kdr_constants.h"
#include "core/kdr_data_container_from_menu.h"
#include "core/progress_keys.h"
#include "platform/engine/world.h"
#include "platform/save/save_store.h"
#include "platform/screens/screen_manager.h"

namespace sk {

void LevelLauncher::Describe(TypeBuilder<LevelLauncher>& t) {
    t.Field("Mode", &LevelLauncher::Mode)
        .Field("GameplaySceneIndex", &LevelLauncher::GameplaySceneIndex)
        .Field("Level", &LevelLauncher::Level)
        .Field("AutoStart", &LevelLauncher::AutoStart)
        .Op("StartNextLevel", &LevelLauncher::StartNextLevel)
        .Op("StartLevel", &LevelLauncher::StartLevel);
}

void LevelLauncher::Start() {
    // Stands where the menu will: the menu clears testMode when it is created.
    KDR_Constants::testMode = false;
    if (AutoStart) StartNextLevel();
}

void LevelLauncher::StartNextLevel() {
    int unlocked = World::Current().store().LoadInt(ProgressKeys::LastUnlockLevelKey(Mode), KDR_Constants::InitiallyUnlockedLevel);
    StartLevel(Level > 0 ? Level : unlocked);
}

void LevelLauncher::StartLevel(int level) {
    // Stays 0 without a container or with a Mode outside its list. The level then has no upper
    // limit and is merely raised to at least 1. In a mode of 10 levels, 11 becomes 10.
    int total = 0;
    if (auto* c = KDR_DataContainerFromMenu::instance.get();
        c && Mode >= 0 && Mode < static_cast<int>(c->modeDatas.size()))
        total = c->modeDatas[static_cast<size_t>(Mode)].NumberOfLevelsInMode;
    // After the mode's last level the player replays it, as a level list would offer.
    if (total > 0) level = std::clamp(level, 1, total);
    KDR_Constants::ModesNumber = Mode;
    KDR_Constants::CurrentlySelectedLevel = std::max(1, level);
    KDR_Constants::TotalLevelsInMode = total;
    KDR_Constants::ModeSceneIndex = GameplaySceneIndex;
    ScreenManager::ShowScreen("Menu", "Loading");
}


}  // namespace sk
