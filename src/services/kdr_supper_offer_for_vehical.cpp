/*
 * Looks up which promoted game is stored for the current object, shows it through ShowPromotedGame
 * and keeps its store link for OpenGameLink. SupperOfferIndex has to name the object before
 * SetOfferData runs, since the save key is built from it. The view does not load itself on enable;
 * SetOfferData has to be called.
 */
#include "services/kdr_supper_offer_for_vehical.h"

#include "core/kdr_constants.h"
#include "core/progress_keys.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "services/android_calls.h"
#include "services/kdr_cross_promo_ui.h"

namespace sk {

void KDR_SupperOfferForVehical::SetOfferData() {
    SaveStore& store = world().store();
    // The object's index is part of the key, so each object has its own stored game.
    const std::string key =
        ProgressKeys::Composite(ProgressKeys::SELECTED_OBJECT_OFF, KDR_Constants::SupperOfferIndex());
    // No game stored for the object: the shop found none to offer, and the view keeps what it showed.
    if (!store.HasKey(key)) return;
    const int game = store.LoadInt(key, ProgressKeys::kSelectedObjectOffDefault);
    Log::Info("suber offer index  for this vehical is " + std::to_string(game));
    // The stored number comes from a save and may not fit the current list; with four games only 0
    // to 3 pass. The sign is tested before the cast, as -1 turned into size_t would be a huge
    // number.
    if (!_Data || game < 0 || static_cast<size_t>(game) >= _Data->gamesDatas.size()) return;
    const GamesData& offered = _Data->gamesDatas[static_cast<size_t>(game)];
    ShowPromotedGame(offered, CrossPromoImageLandScape, SquairIcon, GameName);
    url = AndroidCalls::StorePageLink(offered.BundleID);
}

void KDR_SupperOfferForVehical::OpenGameLink() {
    // The link stays empty until an offer has been shown, so an early press does nothing.
    if (!url.empty()) AndroidCalls::OpenURL(url);
}

void KDR_SupperOfferForVehical::Describe(TypeBuilder<KDR_SupperOfferForVehical>& t) {
    t.About("The shop's install offer: the game the player installs to unlock a locked object.");
    using S = KDR_SupperOfferForVehical;
    t.Field("_Data", &S::_Data)
        .Doc("The promoted games.")
        .Field("CrossPromoImageLandScape", &S::CrossPromoImageLandScape)
        .Doc("Shows the game's landscape picture.")
        .Field("SquairIcon", &S::SquairIcon)
        .Doc("Shows the game's icon.")
        .Field("GameName", &S::GameName)
        .Doc("Shows the game's name.")
        .Op("SetOfferData", &S::SetOfferData)
        .Op("OpenGameLink", &S::OpenGameLink);
}

}  // namespace sk
