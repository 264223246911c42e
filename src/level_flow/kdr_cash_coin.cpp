#include "level_flow/kdr_cash_coin.h"

#include <cstdint>

#include "core/kdr_constants.h"
#include "level_flow/driving_layers.h"
#include "level_flow/kdr_general_game_play_manager.h"
#include "platform/kits/feedback/feedback_player.h"
#include "platform/kits/feedback/haptics.h"
#include "platform/reflect/type_registry.h"

namespace sk {

void KDR_CashCoin::OnTriggerEnter(Collider& other) {
    KDR_General_GamePlayManager* manager = KDR_General_GamePlayManager::instance().get();
    if (!IsPlayerVehicle(other) || !manager) return;
    manager->CoinCashPickedUp(AmmountToAdd);
    if (FeedbackPlayer* f = CoinPickUpFeedBack.get()) f->PlayFeedbacks();
    gameObject().SetActive(false);
    if (KDR_Constants::Viberation()) Haptics::Haptic(HapticTypes::HeavyImpact);
}

void KDR_CashCoin::Describe(TypeBuilder<KDR_CashCoin>& t) {
    t.About("A coin of a driving level, picked up when the vehicle enters its trigger.");
    // Below 0 a pick-up would take coins away.
    t.Field("CoinPickUpFeedBack", &KDR_CashCoin::CoinPickUpFeedBack)
        .Doc("Feedback played at the pickup; optional.")
        .Field("AmmountToAdd", &KDR_CashCoin::AmmountToAdd)
        .Doc("Coins the pickup is worth.", Unit::Coins)
        .Range(0, INT32_MAX, "coins a pick-up pays")
        .Check([](const KDR_CashCoin& coin, ReadContext& ctx) {
            if (coin.AmmountToAdd == 0) ctx.WarningNamingField("AmmountToAdd", "the coin pays nothing");
        });
}

}  // namespace sk
