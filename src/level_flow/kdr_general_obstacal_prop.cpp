/*
 * Turns a hit by the player's vehicle into one counted touch. A flag raised by the first accepted
 * hit and lowered by a delayed call keeps the scrapes and bounces of a single crash from using up
 * several touches.
 */
#include "level_flow/kdr_general_obstacal_prop.h"

#include "core/kdr_constants.h"
#include "guidance/kdr_high_light_manager.h"
#include "level_flow/driving_layers.h"
#include "level_flow/kdr_general_game_play_manager.h"
#include "platform/kits/feedback/haptics.h"
#include "platform/physics/collision.h"
#include "platform/reflect/type_registry.h"

namespace sk {

void KDR_General_Obstacal_Prop::OnCollisionEnter(Collision& collision) {
    // A hit during the cool-down is dropped and doesn't prolong it: of hits at 0, 2 and 3.5
    // seconds, the first and the last count.
    if (!collision.gameObject || !IsPlayerVehicle(*collision.gameObject) || CollisioDoneRecentely) return;
    if (auto* m = KDR_General_GamePlayManager::instance().get()) m->TouchWithProp();
    CollisioDoneRecentely = true;
    if (KDR_Constants::Viberation()) Haptics::Haptic(HapticTypes::HeavyImpact);
    if (auto* h = KDR_HighLightManager::instance().get()) h->HighLightObject(&gameObject());
    // Without this delayed call the flag would stay set and the obstacle would ignore later hits.
    Invoke(&KDR_General_Obstacal_Prop::ReenableCollisionAfterDelay, kCoolDownSeconds);
}

void KDR_General_Obstacal_Prop::ReenableCollisionAfterDelay() { CollisioDoneRecentely = false; }

void KDR_General_Obstacal_Prop::Describe(TypeBuilder<KDR_General_Obstacal_Prop>& t) {
    t.About("An obstacle of a driving level: a touch by the vehicle uses up one allowed touch.");
    t.Op("ReenableCollisionAfterDelay", &KDR_General_Obstacal_Prop::ReenableCollisionAfterDelay);
}

}  // namespace sk
