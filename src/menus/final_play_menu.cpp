/*
 * Sells lives and bullets for coins before a level, and switches the sound on and off. A purchase
 * goes through Pay, which either takes the coins from the save store or sends the player to the
 * video screen; only after a payment do the counters in KDR_Constants, the menu labels and the
 * doubled price change. The sound button keeps its state in the save store, and Apply derives both
 * pictures and the listener volume from it.
 */
#include "menus/final_play_menu.h"

#include <cstdint>

#include "core/kdr_constants.h"
#include "core/progress_keys.h"
#include "menus/kdr_menu_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/world.h"
#include "platform/reflect/type_registry.h"
#include "platform/save/save_store.h"
#include "platform/screens/screen_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sk {

namespace {
constexpr int kLivesCap = 5;
// The tooltip of BulletsPrice states this amount as text, so the two must change together.
constexpr int kBulletsPerPurchase = 20;

// Too few coins: the player is sent where coins can be earned with a video.
bool Pay(int price) {
    // With 70 coins and a price of 100, nothing is taken, the screens switch and the caller must
    // stop on false. With exactly 100 the payment goes through.
    SaveStore& store = World::Current().store();
    const int coins = ProgressKeys::LoadCoins(store);
    if (coins < price) {
        ScreenManager::ShowScreen("Menu", "AddCoinsWatchVideo");
        ScreenManager::HideScreen("Menu", "FinalPlaySubMenu");
        return false;
    }
    // The price is widened to 64 bits before the minus sign, so the negation itself cannot
    // overflow.
    store.SaveInt(ProgressKeys::COINS, ProgressKeys::AddCoins(coins, -static_cast<int64_t>(price)));
    return true;
}
}  // namespace

void KDR_FilnalPlayMenuManager::Describe(TypeBuilder<KDR_FilnalPlayMenuManager>& t) {
    t.About("The final play menu: extra lives and bullets bought for the coming level, at prices that double.");
    using M = KDR_FilnalPlayMenuManager;
    // Below 0 a purchase would pay the player.
    t.Field("LifePrice", &M::LifePrice)
        .Doc("Price of the next extra life; doubled after each purchase.", Unit::Coins)
        .Range(0, INT32_MAX, "coins")
        .Field("BulletsPrice", &M::BulletsPrice)
        .Doc("Price of the next 20 bullets; doubled after each purchase.", Unit::Coins)
        .Range(0, INT32_MAX, "coins")
        .Field("LifePriceText", &M::LifePriceText)
        .Doc("Shows the life price, or \"Max added\" at the cap.")
        .Field("bulletPriceText", &M::bulletPriceText)
        .Doc("Shows the bullets price.")
        .Field("AddLivesButton", &M::AddLivesButton)
        .Doc("The buy-life button; disabled at the cap.")
        .Op("Addlife", &M::Addlife)
        .Op("AddBullets", &M::AddBullets);
}

void KDR_FilnalPlayMenuManager::Start() {
    if (LifePriceText) LifePriceText->text = std::to_string(LifePrice);
    if (bulletPriceText) bulletPriceText->text = std::to_string(BulletsPrice);
}

void KDR_FilnalPlayMenuManager::Addlife() {
    if (!Pay(LifePrice)) return;
    ++KDR_Constants::_CurrentLives();
    // SetLives reads the counter, so it must come after the increment. It also refreshes the coin
    // label, which shows the payment just made.
    if (auto* menu = KDR_MenuManager::instance().get()) menu->SetLives();
    // Starting from 100, the next lives cost 200 and 400. The new price is held in this component
    // and is not written to the save store here.
    LifePrice *= 2;
    if (LifePriceText) LifePriceText->text = std::to_string(LifePrice);
    // Runs after the price label is set, because "Max added" has to replace the number. A player
    // with 4 lives reaches 5 with this purchase and the button is disabled.
    if (KDR_Constants::_CurrentLives() >= kLivesCap) {
        if (AddLivesButton) AddLivesButton->interactable = false;
        if (LifePriceText) LifePriceText->text = "Max added";
    }
}

void KDR_FilnalPlayMenuManager::AddBullets() {
    if (!Pay(BulletsPrice)) return;
    KDR_Constants::CurrentNumberOfBullets() += kBulletsPerPurchase;
    if (auto* menu = KDR_MenuManager::instance().get()) menu->SetBullets();
    BulletsPrice *= 2;
    if (bulletPriceText) bulletPriceText->text = std::to_string(BulletsPrice);
}

void KDR_SoundToggle::Describe(TypeBuilder<KDR_SoundToggle>& t) {
    t.About("The sound on/off button, stored under \"SOUND\".");
    t.Field("On_Sound", &KDR_SoundToggle::On_Sound)
        .Doc("Picture shown while the sound is on.")
        .Field("Off_Sound", &KDR_SoundToggle::Off_Sound)
        .Doc("Picture shown while the sound is off.")
        .Field("CLP", &KDR_SoundToggle::CLP)
        .Doc("Name of the clip played at each press.")
        .Op("ToggleSound", &KDR_SoundToggle::ToggleSound);
}

void KDR_SoundToggle::Awake() {
    // Writes the default only when no choice is stored, so a player who turned the sound off finds
    // it still off.
    ProgressKeys::SaveBoolIfAbsent(world().store(), ProgressKeys::SOUND, true);
    Apply();
}

void KDR_SoundToggle::Apply() {
    const bool on = world().store().LoadBool(ProgressKeys::SOUND, true);
    if (On_Sound) On_Sound->set_enabled(on);
    if (Off_Sound) Off_Sound->set_enabled(!on);
    AudioListener::set_volume(on ? 1.0f : 0.0f);
}

void KDR_SoundToggle::ToggleSound() {
    SaveStore& store = world().store();
    // The new state is saved first because Apply reads it back from the store.
    store.SaveBool(ProgressKeys::SOUND, !store.LoadBool(ProgressKeys::SOUND, true));
    Apply();
    // Played after Apply, so the clip starts with the new volume already set.
    if (auto* source = gameObject().GetComponent<AudioSource>()) source->PlayOneShot(CLP);
}

}  // namespace sk
