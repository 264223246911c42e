#include "shooting/kdr_spawnpoint.h"

#include "shooting/kdr_npc_spawning_system.h"

namespace sk {

void KDR_Spawnpoint::Start() {
    // Only the spawner of the loaded scene offers spawn points to the wave; one created while no
    // spawner exists is never offered.
    if (KDR_NPC_Spawning_System::Instance()) KDR_NPC_Spawning_System::Instance()->AllSpawnPoints.push_back(this);
}

void KDR_Spawnpoint::DectectedBySensor() { UnderplayerView = true; }

void KDR_Spawnpoint::RemovedFromDection() { UnderplayerView = false; }

bool KDR_Spawnpoint::IsPawnPointAvailable() const { return UnderplayerView; }

void KDR_Spawnpoint::SpawnPointisUsedRecentlely() {
    CheckPointIsUsedRecenely = true;
    Invoke(&KDR_Spawnpoint::ChageStatusOfRecentUse, ReleaseCheckpointAfterDelay);
}

void KDR_Spawnpoint::ChageStatusOfRecentUse() { CheckPointIsUsedRecenely = false; }

void KDR_Spawnpoint::Describe(TypeBuilder<KDR_Spawnpoint>& t) {
    using P = KDR_Spawnpoint;
    t.Field("UnderplayerView", &P::UnderplayerView)
        .Field("ReleaseCheckpointAfterDelay", &P::ReleaseCheckpointAfterDelay)
        .Field("arrowSize", &P::arrowSize)
        .Field("arrowColor", &P::arrowColor)
        .Field("lineWidth", &P::lineWidth)
        .Op("DectectedBySensor", &P::DectectedBySensor)
        .Op("RemovedFromDection", &P::RemovedFromDection)
        .Op("SpawnPointisUsedRecentlely", &P::SpawnPointisUsedRecentlely)
        .Op("ChageStatusOfRecentUse", &P::ChageStatusOfRecentUse);
}

}  // namespace sk
