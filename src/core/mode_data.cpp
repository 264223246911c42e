#include "core/mode_data.h"

namespace sk {

void ModeData::Describe(TypeBuilder<ModeData>& t) {
    t.About("One mode of the game as the menus show it (index = mode number).");
    t.Field("ModeName", &ModeData::ModeName)
        .Doc("Name of the mode shown in the menus.")
        .Field("NumberOfLevelsInMode", &ModeData::NumberOfLevelsInMode)
        .Doc("Number of levels the mode has.")
        .Field("ModeBGImage", &ModeData::ModeBGImage)
        .Doc("Name of the sprite behind the mode's button.");
}

void ModeBaseLevelInfo::Describe(TypeBuilder<ModeBaseLevelInfo>& t) {
    t.About("The levels of one mode (index = mode number).");
    // Level 1 of every mode is unlocked from the start, so a mode without levels cannot be played.
    t.Field("LevelInfo", &ModeBaseLevelInfo::LevelInfo).Doc("The mode's levels; entry n is level n + 1.").NonEmpty();
}

}  // namespace sk
