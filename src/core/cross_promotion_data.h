#pragma once
// The studio's other games, promoted by the cross promotion and the shop's install offer.
#include <string>
#include <vector>

#include "platform/reflect/type_registry.h"

namespace sk {

struct GamesData {
    std::string GameCode;
    std::string GameName;
    std::string BundleID;   // the game's package name: store link, installed check, click report
    std::string Icon;       // sprite name
    std::string LandScape;  // sprite name
    // The one authored value written at run time (by the installed-applications scan); memory only.
    bool IsPackageAlreadyIntalled = false;

    static void Describe(TypeBuilder<GamesData>& t);
};

// A data asset: the list every promotion view and the install offer pick from.
struct KDR_CrossPromotionData {
    std::vector<GamesData> gamesDatas;

    static void Describe(TypeBuilder<KDR_CrossPromotionData>& t);
};

}  // namespace sk
