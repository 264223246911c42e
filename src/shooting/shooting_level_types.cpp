/*
 * Registers two components, the gameplay manager and the weapon behaviour, each under a string
 * equal to its class name.
 */
#include "platform/reflect/type_registry.h"
#include "shooting/kdr_shooter_game_play_manager.h"
#include "shooting/kdr_weapon_behavior.h"
#include "shooting/register_shooting_types.h"

namespace sk {

void RegisterShootingLevelTypes(TypeRegistry& r) {
    r.Component<KDR_Shooter_GamePlayManager>("KDR_Shooter_GamePlayManager");
    r.Component<KDR_WeaponBehavior>("KDR_WeaponBehavior");
}

}  // namespace sk
