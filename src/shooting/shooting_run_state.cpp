/*
 * Defines the static accessors of the shooting classes as references into the current world's
 * ShootingRunState, so callers can both read and assign through them.
 */
#include "shooting/shooting_run_state.h"

#include "shooting/kdr_npc_spawning_system.h"
#include "shooting/kdr_sensore.h"
#include "shooting/kdr_shooter_game_play_manager.h"
#include "platform/engine/world.h"

namespace sk {

namespace {
// Looked up on every call; a reference kept across a change of world would still name the earlier
// world's state.
ShootingRunState& Current() { return World::Current().Run<ShootingRunState>(); }
}  // namespace

Ref<KDR_NPC_Spawning_System>& KDR_NPC_Spawning_System::Instance() { return Current().npcSpawningSystem; }
Ref<KDR_Shooter_GamePlayManager>& KDR_Shooter_GamePlayManager::Instance() { return Current().shooterGamePlayManager; }
bool& KDR_Shooter_GamePlayManager::EnableAutoShoot() { return Current().EnableAutoShoot; }
int& KDR_Shooter_GamePlayManager::FreeWeaponIndex() { return Current().FreeWeaponIndex; }
Ref<KDR_Sensore>& KDR_Sensore::Instance() { return Current().sensore; }

}  // namespace sk
