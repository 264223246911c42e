/*
 * Turns the menu scene's data container and mode buttons into a plain list of modes, then answers
 * questions from that list alone. ReadGameModes is the one step that touches the world; the other
 * functions take its result, in which a mode's number is also its index. An empty list means
 * nothing is known, so no mode or level is refused.
 */
#include "app/game_modes.h"

#include <cstdlib>

#include "core/kdr_data_container_from_menu.h"
#include "level_select/mode_selection.h"
#include "platform/engine/world.h"

namespace sk {

std::vector<GameMode> ReadGameModes(World& world) {
    std::vector<GameMode> modes;
    auto containers = world.FindObjectsOfType<KDR_DataContainerFromMenu>(true);
    if (containers.empty()) return modes;
    const KDR_DataContainerFromMenu& c = *containers.front();
    for (size_t m = 0; m < c.modeDatas.size(); ++m) {
        GameMode g;
        g.number = static_cast<int>(m);
        g.name = c.modeDatas[m].ModeName;
        g.levels = c.modeDatas[m].NumberOfLevelsInMode;
        modes.push_back(g);
    }
    for (const KDR_ModeSeletion_Button* b : world.FindObjectsOfType<KDR_ModeSeletion_Button>(true)) {
        // A button may carry a number that no mode record has; it is skipped, since the number is
        // used as an index.
        if (b->ModeUniqueNumber < 0 || static_cast<size_t>(b->ModeUniqueNumber) >= modes.size()) continue;
        GameMode& g = modes[static_cast<size_t>(b->ModeUniqueNumber)];
        g.scene = b->ModeSceneNumberInBuiltSetting;
        // A threshold of 1 or less leaves unlockLevel at 0, which the functions below read as
        // never locked.
        if (b->IsLockedByDefault && b->HowManyLevelsUnlockThis > 1) {
            g.prerequisite = b->PreQuieredModeIndex;
            g.unlockLevel = b->HowManyLevelsUnlockThis;
        }
    }
    return modes;
}

std::string UnknownMode(const std::vector<GameMode>& modes, int mode) {
    // Content without a menu's data container declares no modes to judge by.
    if (modes.empty() || (mode >= 0 && static_cast<size_t>(mode) < modes.size())) return {};
    std::string list;
    for (const GameMode& g : modes)
        list += (list.empty() ? "" : ", ") + std::to_string(g.number) + " (\"" + g.name + "\")";
    // Below the range the suggestion is 0, above it the last mode: with three modes, 9 suggests 2.
    const int nearest = mode < 0 ? 0 : static_cast<int>(modes.size()) - 1;
    return "mode " + std::to_string(mode) + " is not a mode of the game (did you mean " + std::to_string(nearest) +
           "?); it has " + std::to_string(modes.size()) + ": " + list;
}

// Walks from the mode back through its prerequisites. If mode 2 needs level 5 of mode 1, and mode
// 1 needs level 10 of mode 0, the result is (1, 5), (0, 10).
std::vector<std::pair<int, int>> ProgressToUnlock(const std::vector<GameMode>& modes, int mode) {
    std::vector<std::pair<int, int>> progress;
    // Prerequisites form a chain; a loop in it is cut after as many steps as there are modes.
    for (size_t hops = 0; hops < modes.size() && mode >= 0 && static_cast<size_t>(mode) < modes.size(); ++hops) {
        const GameMode& g = modes[static_cast<size_t>(mode)];
        if (g.unlockLevel <= 0) break;
        progress.emplace_back(g.prerequisite, g.unlockLevel);
        mode = g.prerequisite;
    }
    return progress;
}

std::string LevelRefusal(const std::vector<GameMode>& modes, int mode, int level, int lastUnlocked) {
    // Past this line the list is not empty and mode is a valid index. With an empty list, unknown
    // is empty too and nothing is refused.
    if (std::string unknown = UnknownMode(modes, mode); !unknown.empty() || modes.empty()) return unknown;
    const GameMode& g = modes[static_cast<size_t>(mode)];
    const std::string which = "level " + std::to_string(level) + " of mode " + std::to_string(mode);
    if (level < 1 || level > g.levels)
        return which + " is not a level: mode " + std::to_string(mode) + " has levels 1 to " + std::to_string(g.levels);
    if (level <= lastUnlocked) return {};
    std::string why = which + " is locked: passing level " + std::to_string(level - 1) + " of mode " +
                      std::to_string(mode) + " unlocks it (the last unlocked one is level " +
                      std::to_string(lastUnlocked) + ")";
    if (g.unlockLevel > 0)
        why += "; the mode itself unlocks at level " + std::to_string(g.unlockLevel) + " of mode " +
               std::to_string(g.prerequisite);
    return why;
}

}  // namespace sk
