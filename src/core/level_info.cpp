#include "core/level_info.h"

namespace sk {

void WaveSetup::Describe(TypeBuilder<WaveSetup>& t) {
    t.Field("TotalNumberOfEnemiesToSpawn", &WaveSetup::TotalNumberOfEnemiesToSpawn)
        .Field("NumberOfActiveEnemiesAtTheTime", &WaveSetup::NumberOfActiveEnemiesAtTheTime)
        .Field("timeDelayBetweenSpawning", &WaveSetup::timeDelayBetweenSpawning);
}

void LevelInfoForShootingGames::Describe(TypeBuilder<LevelInfoForShootingGames>& t) {
    using L = LevelInfoForShootingGames;
    t.Field("MissionCompletionTimeInMinutes", &L::MissionCompletionTimeInMinutes)
        .Field("MissionHeadShot", &L::MissionHeadShot)
        .Field("MissionNoDamageToPlayer", &L::MissionNoDamageToPlayer)
        .Field("MissionKillAllWithHeadShot", &L::MissionKillAllWithHeadShot)
        .Field("MissionCollectAllCollectable", &L::MissionCollectAllCollectable)
        .Field("MissionUseOnlyMelleWeapon", &L::MissionUseOnlyMelleWeapon)
        .Field("HeadShortsRequired", &L::HeadShortsRequired)
        .Field("MissionNoDamageStatment", &L::MissionNoDamageStatment)
        .Field("MissionKillAllWithHeadShotStatment", &L::MissionKillAllWithHeadShotStatment)
        .Field("AllCollectableTemplates", &L::AllCollectableTemplates)
        .Field("UseOnlyMelleWeapon", &L::UseOnlyMelleWeapon)
        .Field("EnemyHealth", &L::EnemyHealth)
        .Field("AttackRange", &L::AttackRange)
        .Field("ShootRange", &L::ShootRange)
        .Field("DamageOnPlayerPerShoot", &L::DamageOnPlayerPerShoot)
        .Field("WeaponSpawnPosibillity", &L::WeaponSpawnPosibillity)
        .Field("WeaponStayTime", &L::WeaponStayTime)
        // Left open until the enemy templates exist; each spawn picks one of these.
        .Field("NPCSToSpawn", &L::NPCSToSpawn);
}

void LevelInfoForChaseCars::Describe(TypeBuilder<LevelInfoForChaseCars>& t) {
    t.Field("ChaseCarsHealth", &LevelInfoForChaseCars::ChaseCarsHealth)
        .Field("PlayerCarHealth", &LevelInfoForChaseCars::PlayerCarHealth);
}

void KDR_LevelInfo::Describe(TypeBuilder<KDR_LevelInfo>& t) {
    t.Field("SigleWaveSettings", &KDR_LevelInfo::SigleWaveSettings)
        .Field("MultiWaveSettings", &KDR_LevelInfo::MultiWaveSettings)
        .Field("DelaybetweenWaves", &KDR_LevelInfo::DelaybetweenWaves)
        .Field("Mission_1_statment", &KDR_LevelInfo::Mission_1_statment)
        .Field("Mission_2_statment", &KDR_LevelInfo::Mission_2_statment)
        .Field("Mission_3_statment", &KDR_LevelInfo::Mission_3_statment)
        .Field("levelInfoForShootingGames", &KDR_LevelInfo::levelInfoForShootingGames)
        .Field("levelInfoForChaseCars", &KDR_LevelInfo::levelInfoForChaseCars);
}

}  // namespace sk
