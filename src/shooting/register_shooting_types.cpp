/*
 * Tells the type registry what the shooting level consists of, so that content can be matched
 * against it. Content checks go in first, then event and screen names, then the components for the
 * wave and for the level manager. Last come the kit fields whose content values are replaced at
 * run time, each with a text saying where the real value comes from. Nothing is spawned or started
 * here.
 */
#include "shooting/register_shooting_types.h"

#include "platform/reflect/type_registry.h"
#include "shooting/kdr_custom_weapon_pick_up.h"
#include "shooting/kdr_npc_ai.h"
#include "shooting/kdr_npc_body.h"
#include "shooting/kdr_npc_ragdoll_setter.h"
#include "shooting/kdr_npc_spawning_system.h"
#include "shooting/kdr_sensor_element.h"
#include "shooting/kdr_sensor_methods_for_parent.h"
#include "shooting/kdr_sensore.h"
#include "shooting/kdr_shooter_game_play_manager.h"
#include "shooting/kdr_spawnpoint.h"
#include "shooting/kdr_weapon_behavior.h"
#include "shooting/shooting_content_checks.h"
#include "shooting/shooting_events.h"

namespace sk {

void RegisterShootingTypes(TypeRegistry& r) {
    AddShootingContentChecks(r);
    // The events it owns; the level flow's it hears are declared there.
    r.DeclareEvent(ShootingEvents::START_SPAWNING);
    r.DeclareEvent(ShootingEvents::AI_SPAWN);
    r.DeclareEvent(ShootingEvents::AI_KILLED);
    r.DeclareEvent(ShootingEvents::ALL_AI_SPAWNED);
    r.DeclareEvent(ShootingEvents::ALL_AI_KILLED);
    r.DeclareScreen("GamePlay", "MissionPannel");
    r.DeclareScreen("GamePlay", "HeadsUp");

    // The wave.
    SK_COMPONENT(r, KDR_NPC_Spawning_System);
    // A component used by shooting scenes needs its own line here; a new behaviour is added to
    // this list along with its include above.
    SK_COMPONENT(r, KDR_Spawnpoint);
    SK_COMPONENT(r, KDR_Sensore);
    SK_COMPONENT(r, KDR_SensorMethodsForParent);
    SK_COMPONENT(r, KDR_SensorElement).About("A marker content may put on objects; nothing looks it up.");
    SK_COMPONENT(r, KDR_NPC_AI);
    SK_COMPONENT(r, KDR_NPC_Body);
    SK_COMPONENT(r, KDR_NPC_RagdollSetter);
    SK_COMPONENT(r, KDR_CustomWeaponPickUp);

    // The level manager and its weapons.
    SK_COMPONENT(r, KDR_Shooter_GamePlayManager);
    SK_COMPONENT(r, KDR_WeaponBehavior);

    // Kit fields the level sets whatever content says.
    const char* fromLevel = "from the level record when the enemy is created (KDR_NPC_AI)";
    // The first literal is wrapped in std::string because two plain character pointers cannot be
    // joined with +. The text becomes "EnemyHealth from the level record when the enemy is created
    // (KDR_NPC_AI)".
    r.DeclareOverwrite("CharacterDamage", "hitPoints", std::string("EnemyHealth ") + fromLevel);
    r.DeclareOverwrite("EnemyAI", "shootRange", std::string("ShootRange ") + fromLevel);
    r.DeclareOverwrite("EnemyAI", "attackRange", std::string("AttackRange ") + fromLevel);
    // listenRange names the same source as attackRange, so the level record's AttackRange stands
    // behind both fields.
    r.DeclareOverwrite("EnemyAI", "listenRange", std::string("AttackRange ") + fromLevel);
    r.DeclareOverwrite("EnemyAI", "firstWaypoint", "a random point of the patrol route (KDR_NPC_AI)");
    r.DeclareOverwrite("EnemyAttack", "damagePerShot", std::string("DamageOnPlayerPerShoot ") + fromLevel);
    r.DeclareOverwrite(
        "Weapon", "haveWeapon",
        "at level start from the free-weapon flags and the owned catalogue (KDR_Shooter_GamePlayManager)");
}

}  // namespace sk
