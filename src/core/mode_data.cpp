#include "core/mode_data.h"

namespace sk {

void ModeData::Describe(TypeBuilder<ModeData>& t) {
    t.Field("ModeName", &ModeData::ModeName)
        .Field("NumberOfLevelsInMode", &ModeData::NumberOfLevelsInMode)
        .Field("ModeBGImage", &ModeData::ModeBGImage);
}

void ModeBaseLevelInfo::Describe(TypeBuilder<ModeBaseLevelInfo>& t) {
    // Level 1 of every mode is unlocked from the start, so a mode without levels cannot be played.
    t.Field("LevelInfo", &ModeBaseLevelInfo::LevelInfo).NonEmpty();
}

}  // namespace sk
