#pragma once
// Runs the enemy wave of a shooting level: after "START_SPAWNING" it raises "AI_SPAWN" once per
// enemy, never more than the allowed number alive, each after the spawn delay and only once a
// spawn point is available; it counts spawns and deaths from the bus and raises "ALL_AI_KILLED"
// when the last enemy of a fully spawned wave dies. The shooting level manager creates the enemy.
// Scene use: once per shooting-level scene, next to the KDR_EventManager; Current_LevelInfo may be
// authored ("asset:levels/...") for a scene started without the menu's data container.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/level_info.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/engine/sequence.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class KDR_Spawnpoint;
class Transform;

class KDR_NPC_Spawning_System : public Behaviour {
public:
    static Ref<KDR_NPC_Spawning_System>& Instance();  // the current world's (ShootingRunState)

    std::shared_ptr<KDR_LevelInfo> Current_LevelInfo;
    std::vector<Ref<KDR_Spawnpoint>> AllSpawnPoints;
    std::vector<Ref<KDR_Spawnpoint>> AvailableSpawnPoints;
    bool DebugSpawningAndKilling = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void StartSpawningAI();
    void AISpawned();
    void AIKilled();

    // Refreshes AvailableSpawnPoints; true when at least one is available.
    bool isSpawnPointAwialable();
    void UpdateTheListOfvailableSpawnPoints();
    // A random available spawn point's transform; nullptr when none is available.
    Transform* GetTRandomSpawnPoint();

    int activeAI() const { return ActiveAI; }
    int totalAISpawned() const { return TotalAISpawned; }

    static void Describe(TypeBuilder<KDR_NPC_Spawning_System>& t);

private:
    std::string debugText_;
    Sequence iStartSpawningAI();
    void DebugLine(std::string_view text) const;
    // The text followed by the number.
    void DebugLine(std::string_view text, int value);

    int ActiveAI = 0;
    int TotalAISpawned = 0;
    bool spawningStarted_ = false;  // the one wave run of this scene has begun
};

}  // namespace sk
