#pragma once
// Where a promotion view sits; reported with a click on it.
#include <string>
#include <vector>

namespace sk {

enum class CrossPromotionType {
    CrossPromotionInOthers = 0,
    CrossPromotionInObjectSelection = 1,
    CrossPromotionInLevelSelection = 2,
    CrossPromotionIntnterstialAds = 3,
};

inline std::vector<std::string> EnumNames(CrossPromotionType) {
    return {"CrossPromotionInOthers", "CrossPromotionInObjectSelection", "CrossPromotionInLevelSelection",
            "CrossPromotionIntnterstialAds"};
}

}  // namespace sk
