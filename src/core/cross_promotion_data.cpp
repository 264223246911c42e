/*
 * Registers the promotion data's fields with the type registry: their content names, their
 * descriptions and the rule that the list of games has an entry.
 */
#include "core/cross_promotion_data.h"

namespace sk {

void GamesData::Describe(TypeBuilder<GamesData>& t) {
    t.About("One promoted game of the studio.");
    // Each Doc describes the Field just before it, so the two must stay together when fields are
    // added or moved.
    t.Field("GameCode", &GamesData::GameCode)
        .Doc("Code of the game; the game does not read it.")
        .Field("GameName", &GamesData::GameName)
        .Doc("Name shown for the game.")
        .Field("BundleID", &GamesData::BundleID)
        .Doc("The game's Android package name: its store link, installed check and click report.")
        .Field("Icon", &GamesData::Icon)
        .Doc("Name of the game's square icon sprite.")
        .Field("LandScape", &GamesData::LandScape)
        .Doc("Name of the game's landscape picture sprite.")
        .Field("IsPackageAlreadyIntalled", &GamesData::IsPackageAlreadyIntalled)
        .Doc("The game is installed on the phone; set at run time by the installed-applications scan, in memory only.");
}

void KDR_CrossPromotionData::Describe(TypeBuilder<KDR_CrossPromotionData>& t) {
    t.About("The studio's other games, which every promotion view and the install offer pick from.");
    // Every promotion view picks from this list by index.
    t.Field("gamesDatas", &KDR_CrossPromotionData::gamesDatas).Doc("The promoted games.").NonEmpty();
}

}  // namespace sk
