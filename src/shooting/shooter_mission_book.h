#pragma once
// The shooting level manager's missions: the head shots counted, each mission's status as the
// level goes, the stars they earn when the wave is cleared, and the level record's figures.
#include <vector>

#include "platform/save/save_store.h"
#include "platform/observe/level_report.h"

namespace sk {

class KDR_Shooter_GamePlayManager;

class ShooterMissionBook {
public:
    explicit ShooterMissionBook(const KDR_Shooter_GamePlayManager& owner) : owner_(owner) {}

    // The missions that hold until broken: finish in time, no damage, melee weapons only.
    void Open();
    // One more head shot; the count so far.
    int CountHeadShot();
    // A hit on the player, lost only where the level has the no-damage mission.
    void PlayerDamaged();
    // A hit on the player, lost in any case.
    void PlayerTookDamage();
    void TimeUp();
    // A player's hit on a living enemy: one with a weapon that is not melee loses the melee-only
    // mission.
    void EnemyDamaged(bool melee);

    // The stars the missions earn that the store does not hold yet, each once: the first for the
    // cleared wave, the second in time, the third for any further mission done.
    std::vector<StoreEntry> StarsEarned() const;
    // The level record's shooting figures: kills, head shots, health lost, each mission.
    void Report(observed::LevelReport& report, int kills, float damageTaken) const;

    int headShots() const { return headShortCount; }
    bool headShotDone() const { return MissionHeadShotStatus; }
    bool allHeadShotDone() const { return MissionAllHeadShotStatus; }
    bool finishInTime() const { return MissionFinshInTimeStatus; }
    bool noDamage() const { return MissionNoDamageToPlayerStatus; }
    bool meleeOnly() const { return MissionUseOnlyMelleWeaponStatus; }

private:
    const KDR_Shooter_GamePlayManager& owner_;
    int headShortCount = 0;
    bool MissionHeadShotStatus = false;
    bool MissionAllHeadShotStatus = false;
    bool MissionFinshInTimeStatus = false;
    bool MissionNoDamageToPlayerStatus = false;
    bool MissionUseOnlyMelleWeaponStatus = false;
};

}  // namespace sk
