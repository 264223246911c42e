/*
 * Keeps two independent marks on a place where enemies may appear: whether the sensor sees it, and
 * whether it was used a short while ago. The sensor's callbacks switch the first on and off. The
 * second is set on use and cleared by a delayed call. On start the point adds itself to the
 * spawner's list, which is how the wave comes to know it.
 */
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

// Recent use is not considered here: a point used a second ago still answers true while it is
// seen, so a caller that wants to avoid repeats must also ask checkPointIsUsedRecenely.
bool KDR_Spawnpoint::IsPawnPointAvailable() const { return UnderplayerView; }

void KDR_Spawnpoint::SpawnPointisUsedRecentlely() {
    CheckPointIsUsedRecenely = true;
    Invoke(&KDR_Spawnpoint::ChageStatusOfRecentUse, ReleaseCheckpointAfterDelay);
}

void KDR_Spawnpoint::ChageStatusOfRecentUse() { CheckPointIsUsedRecenely = false; }

void KDR_Spawnpoint::Describe(TypeBuilder<KDR_Spawnpoint>& t) {
    t.About("A place where an enemy may appear, available while the player's sensor sees it.");
    using P = KDR_Spawnpoint;
    t.Field("UnderplayerView", &P::UnderplayerView)
        .Doc("The spawn point is available.")
        .Field("ReleaseCheckpointAfterDelay", &P::ReleaseCheckpointAfterDelay)
        .Doc("How long a spawn point stays marked as just used.", Unit::Seconds)
        .Field("arrowSize", &P::arrowSize)
        .Doc("Size of the editor guide drawn at the spawn point.", Unit::Metres)
        .Field("arrowColor", &P::arrowColor)
        .Doc("Kept for content; the guide does not use it.")
        .Field("lineWidth", &P::lineWidth)
        .Doc("Kept for content; the guide does not use it.")
        .Op("DectectedBySensor", &P::DectectedBySensor)
        .Op("RemovedFromDection", &P::RemovedFromDection)
        .Op("SpawnPointisUsedRecentlely", &P::SpawnPointisUsedRecentlely)
        .Op("ChageStatusOfRecentUse", &P::ChageStatusOfRecentUse);
}

}  // namespace sk
