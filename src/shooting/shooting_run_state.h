#pragma once
// What shooting keeps for one run of the game: its managers' instances and its run values. The world owns one
// (World::Run<ShootingRunState>()); the classes' static names reach the current world's.
#include "platform/engine/object.h"

namespace sk {

class KDR_NPC_Spawning_System;
class KDR_Sensore;
class KDR_Shooter_GamePlayManager;

struct ShootingRunState {
    Ref<KDR_NPC_Spawning_System> npcSpawningSystem;
    Ref<KDR_Shooter_GamePlayManager> shooterGamePlayManager;
    bool EnableAutoShoot = false;
    int FreeWeaponIndex = 0;
    Ref<KDR_Sensore> sensore;
};

}  // namespace sk
