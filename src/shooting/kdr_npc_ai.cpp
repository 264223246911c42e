/*
 * Fits a newly made enemy to the level and handles its death. Start launches a routine that waits
 * for Enlist, takes a patrol route from the manager and writes the level's numbers into the
 * components beside it. NPCDie pulses the sensor, hides the radar marker, asks the manager for a
 * pickup at the body and raises AI_KILLED. Detections come back through DectectedBySensor, which
 * sets the detected bodies following the player.
 */
#include "shooting/kdr_npc_ai.h"

#include <utility>

#include "core/kdr_event_manager.h"
#include "platform/engine/random.h"
#include "platform/kits/hud/hud_navigation_element.h"
#include "platform/kits/sensor/range_sensor.h"
#include "platform/kits/shooter/character_damage.h"
#include "platform/kits/shooter/enemy_ai.h"
#include "platform/kits/shooter/enemy_attack.h"
#include "platform/kits/shooter/waypoint_group.h"
#include "shooting/kdr_npc_body.h"
#include "shooting/shooting_events.h"
#include "shooting/kdr_shooter_game_play_manager.h"

namespace sk {

void KDR_NPC_AI::Start() { StartSequence(StartRoutine()); }

// Manager and level may both be null, so a separate flag marks the hand-over; waiting for either
// pointer could leave the enemy waiting forever.
void KDR_NPC_AI::Enlist(KDR_Shooter_GamePlayManager* manager, std::shared_ptr<const KDR_LevelInfo> level) {
    manager_ = manager;
    level_ = std::move(level);
    enlisted_ = true;
}

Sequence KDR_NPC_AI::StartRoutine() {
    // Lets Start and Enlist come in either order: if Enlist came first, the condition already
    // holds.
    co_await WaitUntil([this] { return enlisted_; });

    if (manager_) WaypointGroup = manager_->GiveRandomWaypoinGrop();
    // Without a level the kit's authored values stand.
    if (level_)
        levelInfoForShooting =
            std::shared_ptr<const LevelInfoForShootingGames>(level_, &level_->levelInfoForShootingGames);
    else co_return;

    // Each component is looked up on its own, so an enemy lacking one still gets the settings for
    // the others.
    if (auto* ai = gameObject().GetComponent<EnemyAI>()) {
        if (WaypointGroup) {
            ai->waypointGroup = WaypointGroup;
            // Never the group's first point, so enemies do not all head for the same corner.
            ai->firstWaypoint = Random::Range(1, WaypointGroup->Count());
        }
        // levelInfoForShooting points at a member inside the level but shares ownership of the
        // whole level, so the settings live as long as this enemy holds them.
        ai->shootRange = static_cast<float>(levelInfoForShooting->ShootRange);
        ai->attackRange = static_cast<float>(levelInfoForShooting->AttackRange);
        ai->listenRange = static_cast<float>(levelInfoForShooting->AttackRange);
    }
    if (auto* damage = gameObject().GetComponent<CharacterDamage>())
        damage->hitPoints = static_cast<float>(levelInfoForShooting->EnemyHealth);
    if (auto* attack = gameObject().GetComponent<EnemyAttack>())
        attack->damagePerShot = static_cast<float>(levelInfoForShooting->DamageOnPlayerPerShoot);
    // Set only after a level has been applied; an enemy enlisted without one leaves the routine
    // earlier and stays unconfigured.
    configured_ = true;
}

void KDR_NPC_AI::NPCDie() {
    // The wave counts each enemy's death once, however often the die event is bound or raised.
    if (died_) return;
    // Set before the calls below, so a die event raised again while they run returns at once.
    died_ = true;
    const Vector3 position = transform().position();
    if (auto* sensor = gameObject().GetComponent<RangeSensor>()) sensor->Pulse();
    if (auto* marker = gameObject().GetComponentInChildren<HudNavigationElement>(true)) marker->HideFromRadar();
    if (manager_) manager_->SpawnPickAbleGun(position);
    // Raised even without a manager, so a missing one costs the pickup but not the count of the
    // death.
    KDR_EventManager::TriggerEvent(ShootingEvents::AI_KILLED);
}

void KDR_NPC_AI::DectectedBySensor(GameObject* Target, RangeSensor*) {
    if (!Target) return;
    // Detected objects without a KDR_NPC_Body are ignored.
    if (auto* body = Target->GetComponent<KDR_NPC_Body>()) body->StartFollowingPlayer();
}

// Leaving the sensor's range changes nothing here: a body that has begun to follow is not called
// off.
void KDR_NPC_AI::RemovedFromDection(GameObject*, RangeSensor*) {}

void KDR_NPC_AI::DectectedBySensor(GameObject* Target) { DectectedBySensor(Target, RangeSensor::reporting()); }

void KDR_NPC_AI::RemovedFromDection(GameObject* Target) { RemovedFromDection(Target, RangeSensor::reporting()); }

void KDR_NPC_AI::Describe(TypeBuilder<KDR_NPC_AI>& t) {
    t.About("An enemy of the wave: reports its death and its hits to the level.");
    using A = KDR_NPC_AI;
    using TargetOp = void (A::*)(GameObject*);
    // Both detection methods are overloaded, so the cast is needed to pick the one-argument form;
    // without it the member's address would be ambiguous.
    t.Op("NPCDie", &A::NPCDie)
        .Op("DectectedBySensor", static_cast<TargetOp>(&A::DectectedBySensor))
        .Op("RemovedFromDection", static_cast<TargetOp>(&A::RemovedFromDection));
}

}  // namespace sk
