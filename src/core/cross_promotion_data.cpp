/*
 * Binds the promoted games' members to the names content uses for them, the run-time flag
 * included, and demands at least one game, so that index 0 exists for the views.
 */
#include "core/cross_promotion_data.h"

namespace sk {

void GamesData::Describe(TypeBuilder<GamesData>& t) {
    t.Field("GameCode", &GamesData::GameCode)
        .Field("GameName", &GamesData::GameName)
        .Field("BundleID", &GamesData::BundleID)
        .Field("Icon", &GamesData::Icon)
        .Field("LandScape", &GamesData::LandScape)
        .Field("IsPackageAlreadyIntalled", &GamesData::IsPackageAlreadyIntalled);
}

void KDR_CrossPromotionData::Describe(TypeBuilder<KDR_CrossPromotionData>& t) {
    // Every promotion view picks from this list by index.
    t.Field("gamesDatas", &KDR_CrossPromotionData::gamesDatas).NonEmpty();
}

}  // namespace sk
