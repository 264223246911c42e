#pragma once
// The records of each mode, indexed by mode number: its display data and its level assets.
#include <memory>
#include <string>
#include <vector>

#include "core/level_info.h"
#include "platform/reflect/type_registry.h"

namespace sk {

struct ModeData {
    std::string ModeName = "Chaper 1";
    int NumberOfLevelsInMode = 20;
    std::string ModeBGImage;  // sprite name

    static void Describe(TypeBuilder<ModeData>& t);
};

struct ModeBaseLevelInfo {
    // Index = level number - 1.
    std::vector<std::shared_ptr<KDR_LevelInfo>> LevelInfo;

    static void Describe(TypeBuilder<ModeBaseLevelInfo>& t);
};

}  // namespace sk
