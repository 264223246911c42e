/*
 * Describes the level assets to the type registry and refuses numbers with which a level could not
 * be played or finished. The checks of the wave and of the shooting settings look only at their
 * own fields. A rule that spans both, such as head shots needed against enemies spawned, sits in
 * the check of KDR_LevelInfo, which holds the two together. No check returns after an error, so
 * the tests that follow it do not depend on the earlier ones having passed.
 */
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
    t.About("One enemy wave: how many enemies, how many at once, and the pause between spawns.");
    t.Field("TotalNumberOfEnemiesToSpawn", &WaveSetup::TotalNumberOfEnemiesToSpawn)
        .Doc("Enemies the wave spawns in all.")
        .Field("NumberOfActiveEnemiesAtTheTime", &WaveSetup::NumberOfActiveEnemiesAtTheTime)
        .Doc("Most enemies alive at once.")
        .Field("timeDelayBetweenSpawning", &WaveSetup::timeDelayBetweenSpawning)
        .Doc("Pause between two spawns.", Unit::Seconds)
        // A wave that spawns nobody, or never has room for one, can never be cleared.
        .Check([](const WaveSetup& w, ReadContext& ctx) {
            // Both ends are allowed: totals of 1 and 10000 pass, 0 and 10001 are refused.
            if (w.TotalNumberOfEnemiesToSpawn < 1)
                ctx.FieldError("TotalNumberOfEnemiesToSpawn",
                               "a wave spawns at least 1 enemy, not " + std::to_string(w.TotalNumberOfEnemiesToSpawn));
            else if (w.TotalNumberOfEnemiesToSpawn > kMaxEnemiesInAWave)
                ctx.FieldError("TotalNumberOfEnemiesToSpawn",
                               "a wave spawns at most " + std::to_string(kMaxEnemiesInAWave) + " enemies, not " +
                                   std::to_string(w.TotalNumberOfEnemiesToSpawn));
            // Nothing compares this with the total: a wave of 5 enemies with room for 10 at once
            // passes, and simply never fills its room.
            if (w.NumberOfActiveEnemiesAtTheTime < 1)
                ctx.FieldError("NumberOfActiveEnemiesAtTheTime",
                               "at least 1 enemy must be allowed alive at once, not " +
                                   std::to_string(w.NumberOfActiveEnemiesAtTheTime));
            else if (w.NumberOfActiveEnemiesAtTheTime > kMaxEnemiesAlive)
                ctx.FieldError("NumberOfActiveEnemiesAtTheTime", "at most " + std::to_string(kMaxEnemiesAlive) +
                                                                     " enemies can be alive at once, not " +
                                                                     std::to_string(w.NumberOfActiveEnemiesAtTheTime));
            // Written as a negated test so that NaN is refused as well: NaN >= 0 is false, and so
            // is NaN < 0, which would let it through. A delay of 0 passes.
            if (!(w.timeDelayBetweenSpawning >= 0))
                ctx.FieldError("timeDelayBetweenSpawning", "the delay between spawns cannot be negative");
        });
}

// The fields fall into two groups, those the game reads and those kept for content, as their texts
// say. A field that moves from one group to the other may need a change in the check too, since
// the count of missions there covers only flags that are read.
void LevelInfoForShootingGames::Describe(TypeBuilder<LevelInfoForShootingGames>& t) {
    t.About("The settings of a shooting level: time limit, third-star mission, enemies.");
    using L = LevelInfoForShootingGames;
    t.Field("MissionCompletionTimeInMinutes", &L::MissionCompletionTimeInMinutes)
        .Doc("Time limit of the level; the countdown starts at this many minutes.", Unit::Minutes)
        .Field("MissionHeadShot", &L::MissionHeadShot)
        .Doc("The third-star mission is a number of head shots.")
        .Field("MissionNoDamageToPlayer", &L::MissionNoDamageToPlayer)
        .Doc("The third-star mission is to take no damage.")
        .Field("MissionKillAllWithHeadShot", &L::MissionKillAllWithHeadShot)
        .Doc("The third-star mission is to kill every enemy with a head shot.")
        .Field("MissionCollectAllCollectable", &L::MissionCollectAllCollectable)
        .Doc("Kept for content; the game does not read it.")
        .Field("MissionUseOnlyMelleWeapon", &L::MissionUseOnlyMelleWeapon)
        .Doc("The third-star mission is to use only melee weapons.")
        .Field("HeadShortsRequired", &L::HeadShortsRequired)
        .Doc("Head shots the head-shot mission needs.")
        .Field("MissionNoDamageStatment", &L::MissionNoDamageStatment)
        .Doc("Kept for content; the game does not read it.")
        .Field("MissionKillAllWithHeadShotStatment", &L::MissionKillAllWithHeadShotStatment)
        .Doc("Kept for content; the game does not read it.")
        .Field("AllCollectableTemplates", &L::AllCollectableTemplates)
        .Doc("Kept for content; the game does not read it.")
        .Templates()
        .Field("UseOnlyMelleWeapon", &L::UseOnlyMelleWeapon)
        .Doc("Kept for content; the game does not read it.")
        .Field("EnemyHealth", &L::EnemyHealth)
        .Doc("Hit points of each enemy.", Unit::HitPoints)
        .Field("AttackRange", &L::AttackRange)
        .Doc("Distance within which enemies see and hear the player.", Unit::Metres)
        .Field("ShootRange", &L::ShootRange)
        .Doc("Distance within which enemies stop to shoot.", Unit::Metres)
        .Field("DamageOnPlayerPerShoot", &L::DamageOnPlayerPerShoot)
        .Doc("Damage of one enemy shot on the player.", Unit::HitPoints)
        .Field("WeaponSpawnPosibillity", &L::WeaponSpawnPosibillity)
        .Doc("Kept for content; the game does not read it.")
        .Field("WeaponStayTime", &L::WeaponStayTime)
        .Doc("How long a dropped weapon pickup stays.", Unit::Seconds)
        // Left open until the enemy templates exist; each spawn picks one of these.
        // Needed by the levels a wave spawner plays (checked with the scenes: driving levels have none).
        .Field("NPCSToSpawn", &L::NPCSToSpawn)
        .Doc("Enemy templates; each spawn picks one at random.")
        .Templates()
        .Check([](const L& l, ReadContext& ctx) {
            // Each flag that is set adds 1, so head shot together with no damage gives 2 and is
            // refused, while a level with none set gives 0 and passes.
            // MissionCollectAllCollectable is left out because the game does not read it; setting
            // it beside another mission is no conflict. A new third-star mission has to be added
            // to this sum and to the message below.
            const int missions = l.MissionHeadShot + l.MissionNoDamageToPlayer + l.MissionKillAllWithHeadShot +
                                 l.MissionUseOnlyMelleWeapon;
            if (missions > 1)
                ctx.FieldError("MissionHeadShot", "a level has at most one third-star mission, this one sets " +
                                                      std::to_string(missions) +
                                                      " (MissionHeadShot, MissionNoDamageToPlayer, "
                                                      "MissionKillAllWithHeadShot, MissionUseOnlyMelleWeapon)");
            // Both 1 and 60 pass. The countdown starts at this value, so a limit of 0 would leave
            // no time to play.
            if (l.MissionCompletionTimeInMinutes < 1 || l.MissionCompletionTimeInMinutes > kMaxMissionMinutes)
                ctx.FieldError("MissionCompletionTimeInMinutes",
                               "the time limit is from 1 to " + std::to_string(kMaxMissionMinutes) + " minutes, not " +
                                   std::to_string(l.MissionCompletionTimeInMinutes));
            // Only the sign can be judged here, because the wave's total is not part of this type.
            // The check of KDR_LevelInfo adds the range from 1 to that total when the head-shot
            // mission is set; without that mission a 0 is fine.
            if (l.HeadShortsRequired < 0) ctx.FieldError("HeadShortsRequired", "cannot be negative");
            // With 0 an enemy would have no hit points left from the moment it spawns.
            if (l.EnemyHealth < 1) ctx.FieldError("EnemyHealth", "an enemy has at least 1 hit point");
            // For both ranges and for the damage 0 is a valid value. The ranges are not compared
            // with each other, so a ShootRange beyond the AttackRange is accepted.
            if (l.AttackRange < 0) ctx.FieldError("AttackRange", "cannot be negative");
            if (l.ShootRange < 0) ctx.FieldError("ShootRange", "cannot be negative");
            if (l.DamageOnPlayerPerShoot < 0) ctx.FieldError("DamageOnPlayerPerShoot", "cannot be negative");
            // Held to a percentage although the game does not read the field, so the values kept
            // in content stay meaningful; 0 and 100 both pass.
            if (l.WeaponSpawnPosibillity < 0 || l.WeaponSpawnPosibillity > 100)
                ctx.FieldError("WeaponSpawnPosibillity",
                               "a chance in percent, from 0 to 100, not " + std::to_string(l.WeaponSpawnPosibillity));
            // Negated for the same reason as the spawn delay: a NaN fails together with the
            // negative numbers, and 0 passes.
            if (!(l.WeaponStayTime >= 0)) ctx.FieldError("WeaponStayTime", "cannot be negative");
        });
}

// Has no check: the game reads neither number, so no value here can make a level unplayable.
void LevelInfoForChaseCars::Describe(TypeBuilder<LevelInfoForChaseCars>& t) {
    t.About("The settings of a car-chase level; the game does not read them.");
    t.Field("ChaseCarsHealth", &LevelInfoForChaseCars::ChaseCarsHealth)
        .Doc("Kept for content; the game does not read it.")
        .Field("PlayerCarHealth", &LevelInfoForChaseCars::PlayerCarHealth)
        .Doc("Kept for content; the game does not read it.");
}

void KDR_LevelInfo::Describe(TypeBuilder<KDR_LevelInfo>& t) {
    t.About("A level: its enemy wave, its three missions (mission n earns star n) and its settings.");
    t.Field("SigleWaveSettings", &KDR_LevelInfo::SigleWaveSettings)
        .Doc("The level's enemy wave; its total is also the target of the all-head-shots mission.")
        .Field("MultiWaveSettings", &KDR_LevelInfo::MultiWaveSettings)
        .Doc("Kept for content; the game does not read it.")
        .Field("DelaybetweenWaves", &KDR_LevelInfo::DelaybetweenWaves)
        .Doc("Kept for content; the game does not read it.", Unit::Seconds)
        .Field("Mission_1_statment", &KDR_LevelInfo::Mission_1_statment)
        .Doc("Text of mission 1, which earns star 1.")
        .Field("Mission_2_statment", &KDR_LevelInfo::Mission_2_statment)
        .Doc("Text of mission 2, which earns star 2.")
        .Field("Mission_3_statment", &KDR_LevelInfo::Mission_3_statment)
        .Doc("Text of mission 3, which earns star 3.")
        .Field("levelInfoForShootingGames", &KDR_LevelInfo::levelInfoForShootingGames)
        .Doc("Settings of a shooting level.")
        .Field("levelInfoForChaseCars", &KDR_LevelInfo::levelInfoForChaseCars)
        .Doc("Settings of a car-chase level; the game does not read them.")
        .Check([](const KDR_LevelInfo& l, ReadContext& ctx) {
            // The head-shot mission is met when the count reaches the requirement exactly.
            const auto& s = l.levelInfoForShootingGames;
            // Only the single wave counts. Enemies listed in MultiWaveSettings do not raise the
            // limit, since the game does not read them.
            const int total = l.SigleWaveSettings.TotalNumberOfEnemiesToSpawn;
            // With a wave of 10, requirements from 1 to 10 pass. A requirement of 11 asks for more
            // head shots than there are enemies, and 0 is refused because a mission needs
            // something to count. When the mission is not set the number is not looked at, so a
            // leftover value does no harm.
            if (s.MissionHeadShot && (s.HeadShortsRequired < 1 || s.HeadShortsRequired > total)) {
                // The field lies one level down, in the nested settings, so the scope adds their
                // name to the reported path. It ends with this block, which keeps the error for
                // DelaybetweenWaves below on the level itself.
                PathScope p(ctx, "levelInfoForShootingGames");
                ctx.FieldError("HeadShortsRequired", "the head-shot mission needs from 1 to the wave's " +
                                                         std::to_string(total) + " enemies, not " +
                                                         std::to_string(s.HeadShortsRequired));
            }
            // Checked even though the game does not read the pause; the negated form refuses NaN
            // here too.
            if (!(l.DelaybetweenWaves >= 0)) ctx.FieldError("DelaybetweenWaves", "cannot be negative");
        });
}

}  // namespace sk
