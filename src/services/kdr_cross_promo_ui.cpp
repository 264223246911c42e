/*
 * Picks the next promoted game that is not installed, fills the view from it and keeps its store
 * link for a later click. SetAdData, run on enable and by ChangePromotion, reads and advances the
 * rotation index held in KDR_Constants. OpenGameLink depends on the url and CurrentIndex that
 * SetAdData left, so it does nothing until a game has been shown. Freezing and normalising the
 * time scale form a pair, and OnDestroy closes the pair if the view goes away in between.
 */
#include "services/kdr_cross_promo_ui.h"

#include "core/kdr_constants.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

#include "services/android_calls.h"
#include "services/kdr_advertisement.h"

namespace sk {

void ShowPromotedGame(const GamesData& game, const Ref<Image>& landscape, const Ref<Image>& icon,
                      const Ref<Text>& name) {
    if (landscape) landscape->set_sprite(game.LandScape);
    if (icon) icon->set_sprite(game.Icon);
    if (name) name->text = game.GameName;
}

void KDR_CrossPromoUI::SetAdData() {
    if (!_Data || _Data->gamesDatas.empty()) return;
    const auto& games = _Data->gamesDatas;
    const int count = static_cast<int>(games.size());
    // This is a reference, so the assignments below move the rotation for the other views too.
    // With three games, 7 is brought to 1 and -1 to 2; adding count is needed because % keeps the
    // sign of a negative number in C++.
    int& shared = KDR_Constants::CrossPromoIndex();
    // Views may carry lists of different lengths: the shared index is brought inside this one.
    if (shared < 0 || shared >= count) shared = ((shared % count) + count) % count;
    Index = shared;
    int passes = 0;
    // The loop tests each entry at most once. With three installed games and a start at 1, it
    // tests 1, 2 and 0, then passes reaches 3 and it gives up instead of spinning forever.
    while (games[static_cast<size_t>(Index)].IsPackageAlreadyIntalled) {
        if (++passes >= count) {
            // Every listed game is installed: the view keeps what it showed and links nowhere.
            Log::Info("KDR_CrossPromoUI: every promoted game is installed; nothing to show");
            // Clearing both makes OpenGameLink return early, so a later click neither opens nor
            // reports the game shown before.
            CurrentIndex = -1;
            url.clear();
            return;
        }
        Index = (Index + 1) % count;
        shared = Index;
    }
    const GamesData& game = games[static_cast<size_t>(Index)];
    ShowPromotedGame(game, CrossPromoImageLandScape, SquairIcon, GameName);
    url = AndroidCalls::StorePageLink(game.BundleID);
    // CurrentIndex stays on the game on display while Index moves on: showing entry 2 of three
    // leaves CurrentIndex at 2 and the shared index at 0.
    CurrentIndex = Index;
    Index = (Index + 1) % count;
    shared = Index;
}

void KDR_CrossPromoUI::OpenGameLink() {
    if (url.empty()) return;
    AndroidCalls::OpenURL(url);
    // The link has already been opened here; without an advertisement manager only the click
    // report is lost.
    if (KDR_Advertisement* ads = KDR_Advertisement::instance().get())
        ads->ClickedOnCrosspromotion(_CrossPromotionType, CurrentIndex);
}

void KDR_CrossPromoUI::FreezTimeScale() {
    if (KDR_Advertisement* ads = KDR_Advertisement::instance().get()) ads->HideLoadingBannerAd();
    Time::set_timeScale(0);
    froze_ = true;
}

void KDR_CrossPromoUI::NormaliseTimeScale() {
    if (KDR_Advertisement* ads = KDR_Advertisement::instance().get()) ads->ShowLoadingBannerAd();
    Time::set_timeScale(1);
    froze_ = false;
}

void KDR_CrossPromoUI::OnDestroy() {
    // A scene that loads under an open promotion must not leave the next one frozen for good.
    if (froze_) Time::set_timeScale(1);
}

void KDR_CrossPromoUI::Describe(TypeBuilder<KDR_CrossPromoUI>& t) {
    t.About("One promotion view: shows one of the studio's other games at a time, in a shared rotation.");
    using C = KDR_CrossPromoUI;
    t.Field("_CrossPromotionType", &C::_CrossPromotionType)
        .Doc("Place of the view, reported with a click.")
        .Field("CrossPromoImageLandScape", &C::CrossPromoImageLandScape)
        .Doc("Shows the game's landscape picture.")
        .Field("SquairIcon", &C::SquairIcon)
        .Doc("Shows the game's icon.")
        .Field("_Data", &C::_Data)
        .Doc("The promoted games.")
        .Field("GameName", &C::GameName)
        .Doc("Shows the game's name.")
        .Op("ChangePromotion", &C::ChangePromotion)
        .Op("OpenGameLink", &C::OpenGameLink)
        .Op("FreezTimeScale", &C::FreezTimeScale)
        .Op("NormaliseTimeScale", &C::NormaliseTimeScale);
}

}  // namespace sk
