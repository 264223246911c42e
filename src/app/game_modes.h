#pragma once
// The modes of the game as its menu scene declares them: how many levels each has, the scene
// that plays them and what unlocks them. The command line reads them to refuse a mode or level
// the game does not have, and to set up a player who may play a mode.
#include <string>
#include <vector>

namespace sk {

class World;

struct GameMode {
    int number = 0;
    std::string name;  // the mode record's ModeName
    int levels = 0;    // NumberOfLevelsInMode
    int scene = -1;    // the gameplay scene of its mode button; -1 when no button offers it
    // Locked until mode `prerequisite` has unlocked level `unlockLevel`; 0 when never locked.
    int prerequisite = 0;
    int unlockLevel = 0;
};

// The modes of the menu scene the world has open, in number order.
std::vector<GameMode> ReadGameModes(World& world);

// Refusal of a mode number the game does not have, naming the ones it has; empty when it has it.
std::string UnknownMode(const std::vector<GameMode>& modes, int mode);

// The progress a player who may play `mode` has stored at least, as (mode, last unlocked level)
// pairs: the prerequisite modes' levels that unlock it, following prerequisites of those.
std::vector<std::pair<int, int>> ProgressToUnlock(const std::vector<GameMode>& modes, int mode);

// Why level `level` of `mode` cannot be played with `lastUnlocked` as the mode's last unlocked
// level (no such level, or locked, naming what unlocks it); empty when it can.
std::string LevelRefusal(const std::vector<GameMode>& modes, int mode, int level, int lastUnlocked);

}  // namespace sk
