#include "shooting/kdr_npc_spawning_system.h"

#include <charconv>
#include <string>

#include "core/kdr_data_container_from_menu.h"
#include "core/kdr_event_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "shooting/kdr_sensore.h"
#include "shooting/shooting_events.h"
#include "shooting/kdr_spawnpoint.h"

namespace sk {

void KDR_NPC_Spawning_System::Awake() {
    Instance() = this;
    AllSpawnPoints.clear();
    AvailableSpawnPoints.clear();
    // Without the menu's container (a scene started on its own) the authored level stays; a
    // container whose globals point at no level leaves it too, rather than emptying the wave.
    if (KDR_DataContainerFromMenu::instance())
        if (auto level = KDR_DataContainerFromMenu::CurrentLevel()) Current_LevelInfo = level;
}

void KDR_NPC_Spawning_System::OnEnable() {
    KDR_EventManager::StartListening(ShootingEvents::AI_KILLED, this, &KDR_NPC_Spawning_System::AIKilled);
    KDR_EventManager::StartListening(ShootingEvents::AI_SPAWN, this, &KDR_NPC_Spawning_System::AISpawned);
    KDR_EventManager::StartListening(ShootingEvents::START_SPAWNING, this, &KDR_NPC_Spawning_System::StartSpawningAI);
}

void KDR_NPC_Spawning_System::OnDisable() {
    KDR_EventManager::StopListening(ShootingEvents::AI_KILLED, this, &KDR_NPC_Spawning_System::AIKilled);
    KDR_EventManager::StopListening(ShootingEvents::AI_SPAWN, this, &KDR_NPC_Spawning_System::AISpawned);
    KDR_EventManager::StopListening(ShootingEvents::START_SPAWNING, this, &KDR_NPC_Spawning_System::StartSpawningAI);
}

void KDR_NPC_Spawning_System::DebugLine(std::string_view text) const {
    if (DebugSpawningAndKilling) Log::Info(text);
}

void KDR_NPC_Spawning_System::DebugLine(std::string_view text, int value) {
    if (!DebugSpawningAndKilling) return;
    // Put together in a kept string: a line with every spawn and kill takes no memory.
    debugText_.assign(text);
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    debugText_.append(digits, end);
    Log::Info(debugText_);
}

void KDR_NPC_Spawning_System::StartSpawningAI() {
    // A scene has one wave: a second start (a stray raise, a start button pressed twice) would
    // run a second sequence beside the first and double the number alive at once.
    if (spawningStarted_) {
        Log::Warning("KDR_NPC_Spawning_System: START_SPAWNING again; the wave has already started");
        return;
    }
    spawningStarted_ = true;
    DebugLine("AI Spawning Syarted");
    // A scene with neither a container nor an authored level has no wave to run.
    if (!Current_LevelInfo) {
        Log::Warning("KDR_NPC_Spawning_System: no level info, no wave to spawn");
        return;
    }
    StartSequence(iStartSpawningAI());
}

Sequence KDR_NPC_Spawning_System::iStartSpawningAI() {
    // Held for the whole run so the wave settings outlive a change of Current_LevelInfo.
    const std::shared_ptr<KDR_LevelInfo> level = Current_LevelInfo;
    const WaveSetup& wave = level->SigleWaveSettings;
    while (TotalAISpawned < wave.TotalNumberOfEnemiesToSpawn) {
        co_await WaitUntil([this, &wave] { return ActiveAI < wave.NumberOfActiveEnemiesAtTheTime; });
        co_await WaitSeconds(wave.timeDelayBetweenSpawning);
        if (KDR_Sensore::Instance()) KDR_Sensore::Instance()->Puls();
        co_await WaitUntil([this] { return isSpawnPointAwialable(); });
        // AISpawned counts the enemy and the level manager creates it before this returns.
        KDR_EventManager::TriggerEvent(ShootingEvents::AI_SPAWN);
        DebugLine("AI Spawned ", TotalAISpawned);
    }
    KDR_EventManager::TriggerEvent(ShootingEvents::ALL_AI_SPAWNED);
}

void KDR_NPC_Spawning_System::AISpawned() {
    ++ActiveAI;
    ++TotalAISpawned;
    DebugLine("Active AI ", ActiveAI);
    DebugLine("Total spawned ", TotalAISpawned);
}

void KDR_NPC_Spawning_System::AIKilled() {
    --ActiveAI;
    DebugLine("AI Killed and Active Now ", ActiveAI);
    DebugLine("Total spawned ", TotalAISpawned);
    const int total = Current_LevelInfo ? Current_LevelInfo->SigleWaveSettings.TotalNumberOfEnemiesToSpawn : 0;
    if (ActiveAI == 0 && Current_LevelInfo && TotalAISpawned == total) {
        KDR_EventManager::TriggerEvent(ShootingEvents::ALL_AI_KILLED);
        DebugLine("All the enemies killed");
    }
}

bool KDR_NPC_Spawning_System::isSpawnPointAwialable() {
    UpdateTheListOfvailableSpawnPoints();
    return !AvailableSpawnPoints.empty();
}

void KDR_NPC_Spawning_System::UpdateTheListOfvailableSpawnPoints() {
    // Runs every frame while the wave waits: refill the same list, never a new one.
    AvailableSpawnPoints.clear();
    for (const Ref<KDR_Spawnpoint>& point : AllSpawnPoints)
        if (point && point->IsPawnPointAvailable()) AvailableSpawnPoints.push_back(point);
}

Transform* KDR_NPC_Spawning_System::GetTRandomSpawnPoint() {
    if (AvailableSpawnPoints.empty()) return nullptr;
    const int i = Random::Range(0, static_cast<int>(AvailableSpawnPoints.size()));
    KDR_Spawnpoint* point = AvailableSpawnPoints[static_cast<size_t>(i)].get();
    // A spawn point destroyed since the refresh has no position to offer.
    return point ? &point->transform() : nullptr;
}

void KDR_NPC_Spawning_System::Describe(TypeBuilder<KDR_NPC_Spawning_System>& t) {
    t.About("The wave spawner: releases the level's enemies one by one while fewer than allowed are alive.");
    using S = KDR_NPC_Spawning_System;
    t.Field("Current_LevelInfo", &S::Current_LevelInfo)
        .Doc("The level being played; set when the spawner is created, otherwise the asset given here.")
        .Field("DebugSpawningAndKilling", &S::DebugSpawningAndKilling)
        .Doc("Writes debug lines to the log as enemies spawn and die.")
        .Op("StartSpawningAI", &S::StartSpawningAI)
        .Op("AISpawned", &S::AISpawned)
        .Op("AIKilled", &S::AIKilled)
        .Op("UpdateTheListOfvailableSpawnPoints", &S::UpdateTheListOfvailableSpawnPoints);
}

}  // namespace sk
