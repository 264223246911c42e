#pragma once
// The game's side of an enemy: sets the kit's AI, damage and attack from the level, gives the
// enemy a random patrol route, alerts nearby enemies and reports the death to the wave. The
// shooting level manager that makes the enemy hands it itself and the level (Enlist); the enemy
// waits for them before it configures itself.
// Template use: on the enemy's root object together with EnemyAI, CharacterDamage and EnemyAttack,
// listed before EnemyAI (the AI takes its first waypoint when it starts). Bind the
// CharacterDamage's onDie to "KDR_NPC_AI.NPCDie". Optional: a RangeSensor on the root whose
// onDetected calls "KDR_NPC_AI.DectectedBySensor" (pulsed at death, so enemies around the body
// start hunting), and a HudNavigationElement on a child (hidden from the radar at death).
#include <memory>

#include "core/level_info.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/engine/sequence.h"
#include "platform/reflect/type_registry.h"
#include "shooting/sensor_interfaces.h"

namespace sk {

class WaypointGroup;
class KDR_Shooter_GamePlayManager;

class KDR_NPC_AI : public Behaviour, public ISensorDetected {
public:
    void Start() override;

    // The manager giving the route and told of the death (may be absent) and the level whose
    // settings the enemy takes (none: the kit's authored values stand). Handed once, when the
    // enemy is made; the enemy uses them when it starts.
    void Enlist(KDR_Shooter_GamePlayManager* manager, std::shared_ptr<const KDR_LevelInfo> level);

    void NPCDie();

    void DectectedBySensor(GameObject* Target, RangeSensor* sensor) override;
    void RemovedFromDection(GameObject* Target, RangeSensor* sensor) override;
    // What bindings call: the sensor is the one whose report is running.
    void DectectedBySensor(GameObject* Target);
    void RemovedFromDection(GameObject* Target);

    sk::WaypointGroup* waypointGroup() const { return WaypointGroup.get(); }
    bool configured() const { return configured_; }

    static void Describe(TypeBuilder<KDR_NPC_AI>& t);

private:
    Sequence StartRoutine();

    Ref<sk::WaypointGroup> WaypointGroup;
    Ref<KDR_Shooter_GamePlayManager> manager_;
    std::shared_ptr<const KDR_LevelInfo> level_;
    bool enlisted_ = false;
    // The level's shooting settings, shared with the level's info rather than copied: a copy per
    // spawn would copy the level's list of enemy templates too.
    std::shared_ptr<const LevelInfoForShootingGames> levelInfoForShooting;
    bool configured_ = false;
    bool died_ = false;
};

}  // namespace sk
