/*
 * Holds plain data whose in-class defaults all satisfy the checks made in the Describe functions.
 * KDR_LevelInfo contains the wave, shooting and chase-car records by value, so each level has its
 * own set of them. Changing a default means comparing it with those checks again.
 */
#pragma once
// The authored records of one level: its wave, its missions and its settings.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/reflect/type_registry.h"

namespace sk {

struct WaveSetup {
    int TotalNumberOfEnemiesToSpawn = 10;
    // The cap on enemies alive at once, at least 1.
    int NumberOfActiveEnemiesAtTheTime = 3;
    float timeDelayBetweenSpawning = 1;  // seconds

    static void Describe(TypeBuilder<WaveSetup>& t);
};

struct LevelInfoForShootingGames {
    // From 1 to 60.
    int MissionCompletionTimeInMinutes = 2;
    // At most one of the mission flags may be set, with MissionCollectAllCollectable not counted.
    bool MissionHeadShot = false;
    bool MissionNoDamageToPlayer = false;
    bool MissionKillAllWithHeadShot = false;
    bool MissionCollectAllCollectable = false;
    bool MissionUseOnlyMelleWeapon = false;
    // With MissionHeadShot set this must lie between 1 and the enemy total of SigleWaveSettings,
    // so the default 0 is valid only while that flag is off.
    int HeadShortsRequired = 0;
    std::string MissionNoDamageStatment = "Mission No Damage is Assigned";
    std::string MissionKillAllWithHeadShotStatment = "No Other Kill Enemy Just Head Shot";
    Ref<GameObject> AllCollectableTemplates;
    std::string UseOnlyMelleWeapon = "Use only Melle Weapon";
    int EnemyHealth = 100;
    int AttackRange = 30;
    int ShootRange = 15;
    int DamageOnPlayerPerShoot = 1;
    // A chance in percent, from 0 to 100.
    int WeaponSpawnPosibillity = 30;
    float WeaponStayTime = 4;  // seconds
    std::vector<Ref<GameObject>> NPCSToSpawn;

    static void Describe(TypeBuilder<LevelInfoForShootingGames>& t);
};

struct LevelInfoForChaseCars {
    int ChaseCarsHealth = 10;
    int PlayerCarHealth = 100;

    static void Describe(TypeBuilder<LevelInfoForChaseCars>& t);
};

// A level asset ("asset:levels/mode0/level1"); mission n earns star n.
struct KDR_LevelInfo {
    WaveSetup SigleWaveSettings;
    std::vector<WaveSetup> MultiWaveSettings;
    float DelaybetweenWaves = 4;  // seconds
    std::string Mission_1_statment;
    std::string Mission_2_statment;
    std::string Mission_3_statment;
    LevelInfoForShootingGames levelInfoForShootingGames;
    LevelInfoForChaseCars levelInfoForChaseCars;

    static void Describe(TypeBuilder<KDR_LevelInfo>& t);
};

}  // namespace sk
