/*
 * Gives the level layouts one way to read the chosen mode's progress and to choose a level. The
 * mode number in KDR_Constants picks both the stored progress and the mode record, so it has to be
 * set before these functions are called.
 */
#include "level_select/level_progress.h"

#include "core/kdr_constants.h"
#include "core/kdr_data_container_from_menu.h"
#include "core/progress_keys.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/save/save_store.h"
#include "platform/screens/screen_manager.h"
#include "platform/ui/button.h"

namespace sk::LevelProgress {

int LastUnlockLevel() {
    return ProgressKeys::LoadLastUnlockLevel(World::Current().store(), KDR_Constants::ModesNumber());
}

// The result points into the container's own list: it must not be kept beyond the container's life
// or a change of that list.
const ModeData* CurrentMode(const char* who) {
    auto* c = KDR_DataContainerFromMenu::instance().get();
    const int mode = KDR_Constants::ModesNumber();
    if (!c || mode < 0 || static_cast<size_t>(mode) >= c->modeDatas.size()) {
        Log::Warning(std::string(who) + ": no mode " + std::to_string(mode) + " to show the levels of");
        return nullptr;
    }
    return &c->modeDatas[static_cast<size_t>(mode)];
}

int LevelsInMode(const char* who) {
    const ModeData* m = CurrentMode(who);
    return m ? m->NumberOfLevelsInMode : 0;
}

void ChooseLevel(int level, const char* next) {
    // Stored before the next screen is shown, so code that runs during the showing already reads
    // the new level.
    KDR_Constants::CurrentlySelectedLevel() = level;
    ScreenManager::ShowScreen("Menu", next);
    ScreenManager::HideScreen("Menu", "LevelSelection");
}

// Takes a count and reports an index: 20 buttons against a mode of 15 levels reach index 19,
// outside 0 to 14. The first mode that is too short ends the search, so a call reports one mode at
// most.
std::string LevelsOutsideAMode(const KDR_DataContainerFromMenu& container, int levels, const std::string& what) {
    for (size_t m = 0; m < container.modeDatas.size(); ++m) {
        const int inMode = container.modeDatas[m].NumberOfLevelsInMode;
        if (levels > inMode)
            return what + " reach level index " + std::to_string(levels - 1) + ", outside mode " + std::to_string(m) +
                   " (\"" + container.modeDatas[m].ModeName + "\"), whose levels are 0 to " +
                   std::to_string(inMode - 1);
    }
    return {};
}

void SetInteractable(GameObject& button, bool on) {
    if (auto* b = button.GetComponent<Button>()) b->interactable = on;
}

}  // namespace sk::LevelProgress
