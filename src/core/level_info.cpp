#include "core/level_info.h"

#include <cmath>

namespace sk {

namespace {
// A level longer than this is a slip in the number, not a level anyone finishes.
constexpr int kMaxMissionMinutes = 60;
// Each enemy alive is a copy of its template with its AI and sight rays; a wave is spawned one
// by one. Far beyond these a number is a slip that stalls the level or exhausts the memory.
constexpr int kMaxEnemiesAlive = 256;
constexpr int kMaxEnemiesInAWave = 10000;
}  // namespace

void WaveSetup::Describe(TypeBuilder<WaveSetup>& t) {
    t.Field("TotalNumberOfEnemiesToSpawn", &WaveSetup::TotalNumberOfEnemiesToSpawn)
        .Field("NumberOfActiveEnemiesAtTheTime", &WaveSetup::NumberOfActiveEnemiesAtTheTime)
        .Field("timeDelayBetweenSpawning", &WaveSetup::timeDelayBetweenSpawning)
        // A wave that spawns nobody, or never has room for one, can never be cleared.
        .Check([](const WaveSetup& w, ReadContext& ctx) {
            if (w.TotalNumberOfEnemiesToSpawn < 1)
                ctx.FieldError("TotalNumberOfEnemiesToSpawn",
                               "a wave spawns at least 1 enemy, not " + std::to_string(w.TotalNumberOfEnemiesToSpawn));
            else if (w.TotalNumberOfEnemiesToSpawn > kMaxEnemiesInAWave)
                ctx.FieldError("TotalNumberOfEnemiesToSpawn",
                               "a wave spawns at most " + std::to_string(kMaxEnemiesInAWave) + " enemies, not " +
                                   std::to_string(w.TotalNumberOfEnemiesToSpawn));
            if (w.NumberOfActiveEnemiesAtTheTime < 1)
                ctx.FieldError("NumberOfActiveEnemiesAtTheTime",
                               "at least 1 enemy must be allowed alive at once, not " +
                                   std::to_string(w.NumberOfActiveEnemiesAtTheTime));
            else if (w.NumberOfActiveEnemiesAtTheTime > kMaxEnemiesAlive)
                ctx.FieldError("NumberOfActiveEnemiesAtTheTime", "at most " + std::to_string(kMaxEnemiesAlive) +
                                                                     " enemies can be alive at once, not " +
                                                                     std::to_string(w.NumberOfActiveEnemiesAtTheTime));
            if (!(w.timeDelayBetweenSpawning >= 0))
                ctx.FieldError("timeDelayBetweenSpawning", "the delay between spawns cannot be negative");
        });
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
        .Templates()
        .Field("UseOnlyMelleWeapon", &L::UseOnlyMelleWeapon)
        .Field("EnemyHealth", &L::EnemyHealth)
        .Field("AttackRange", &L::AttackRange)
        .Field("ShootRange", &L::ShootRange)
        .Field("DamageOnPlayerPerShoot", &L::DamageOnPlayerPerShoot)
        .Field("WeaponSpawnPosibillity", &L::WeaponSpawnPosibillity)
        .Field("WeaponStayTime", &L::WeaponStayTime)
        // Left open until the enemy templates exist; each spawn picks one of these.
        // Needed by the levels a wave spawner plays (checked with the scenes: driving levels have none).
        .Field("NPCSToSpawn", &L::NPCSToSpawn)
        .Templates()
        .Check([](const L& l, ReadContext& ctx) {
            const int missions = l.MissionHeadShot + l.MissionNoDamageToPlayer + l.MissionKillAllWithHeadShot +
                                 l.MissionUseOnlyMelleWeapon;
            if (missions > 1)
                ctx.FieldError("MissionHeadShot", "a level has at most one third-star mission, this one sets " +
                                                      std::to_string(missions) +
                                                      " (MissionHeadShot, MissionNoDamageToPlayer, "
                                                      "MissionKillAllWithHeadShot, MissionUseOnlyMelleWeapon)");
            if (l.MissionCompletionTimeInMinutes < 1 || l.MissionCompletionTimeInMinutes > kMaxMissionMinutes)
                ctx.FieldError("MissionCompletionTimeInMinutes",
                               "the time limit is from 1 to " + std::to_string(kMaxMissionMinutes) + " minutes, not " +
                                   std::to_string(l.MissionCompletionTimeInMinutes));
            if (l.HeadShortsRequired < 0) ctx.FieldError("HeadShortsRequired", "cannot be negative");
            if (l.EnemyHealth < 1) ctx.FieldError("EnemyHealth", "an enemy has at least 1 hit point");
            if (l.AttackRange < 0) ctx.FieldError("AttackRange", "cannot be negative");
            if (l.ShootRange < 0) ctx.FieldError("ShootRange", "cannot be negative");
            if (l.DamageOnPlayerPerShoot < 0) ctx.FieldError("DamageOnPlayerPerShoot", "cannot be negative");
            if (l.WeaponSpawnPosibillity < 0 || l.WeaponSpawnPosibillity > 100)
                ctx.FieldError("WeaponSpawnPosibillity",
                               "a chance in percent, from 0 to 100, not " + std::to_string(l.WeaponSpawnPosibillity));
            if (!(l.WeaponStayTime >= 0)) ctx.FieldError("WeaponStayTime", "cannot be negative");
        });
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
        .Field("levelInfoForChaseCars", &KDR_LevelInfo::levelInfoForChaseCars)
        .Check([](const KDR_LevelInfo& l, ReadContext& ctx) {
            // The head-shot mission is met when the count reaches the requirement exactly.
            const auto& s = l.levelInfoForShootingGames;
            const int total = l.SigleWaveSettings.TotalNumberOfEnemiesToSpawn;
            if (s.MissionHeadShot && (s.HeadShortsRequired < 1 || s.HeadShortsRequired > total)) {
                PathScope p(ctx, "levelInfoForShootingGames");
                ctx.FieldError("HeadShortsRequired", "the head-shot mission needs from 1 to the wave's " +
                                                         std::to_string(total) + " enemies, not " +
                                                         std::to_string(s.HeadShortsRequired));
            }
            if (!(l.DelaybetweenWaves >= 0)) ctx.FieldError("DelaybetweenWaves", "cannot be negative");
        });
}

}  // namespace sk
