#pragma once
// What every level selection layout reads: the chosen mode's stored progress and level count,
// and how a level is chosen. A level is unlocked when its number is at most the stored last
// unlocked level of the mode.
#include <string>

namespace sk {

class GameObject;
class KDR_DataContainerFromMenu;
struct ModeData;

namespace LevelProgress {

// "LAST_UNLOCK_LEVEL" + ModesNumber, default InitiallyUnlockedLevel.
int LastUnlockLevel();
// The record of the chosen mode, or nullptr (logged) without a data container or when
// ModesNumber lies outside the modes.
const ModeData* CurrentMode(const char* who);
// NumberOfLevelsInMode of the chosen mode; 0 when there is no such mode.
int LevelsInMode(const char* who);
// CurrentlySelectedLevel = level, then the screen `next` instead of "LevelSelection" ("Menu").
void ChooseLevel(int level, const char* next);
// For content checks: a message when a layout that can choose levels up to `levels` (counted
// from 1) would choose past the levels of one of the container's modes (the same level
// selection serves every mode); empty when it fits.
std::string LevelsOutsideAMode(const KDR_DataContainerFromMenu& container, int levels, const std::string& what);

// The interactable flag of the object's Button, if it has one.
void SetInteractable(GameObject& button, bool on);

}  // namespace LevelProgress
}  // namespace sk
