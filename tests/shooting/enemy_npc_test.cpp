/*
 * Tests how an enemy is configured, reports its death and alerts others, and how the ragdoll
 * setter prepares its colliders. Scenes come from JSON builders, and Enlist stands in for the
 * level manager by handing KDR_NPC_AI its manager and level. The enemy waits for that level and
 * copies it into the kit's health, AI and attack components during a later frame, so a test
 * enlists, runs a frame, then checks. Damage reaches KDR_NPC_AI through the die event, which
 * raises AI_KILLED and alerts enemies in sensor range.
 */
#include <set>

#include <nlohmann/json.hpp>

#include "platform/engine/world.h"
#include "platform/kits/hud/hud_navigation_element.h"
#include "platform/kits/shooter/character_damage.h"
#include "platform/kits/shooter/enemy_ai.h"
#include "platform/kits/shooter/enemy_attack.h"
#include "platform/kits/shooter/location_damage.h"
#include "platform/kits/shooter/waypoint_group.h"
#include "platform/physics/collider.h"
#include "shooting/kdr_npc_ai.h"
#include "shooting/kdr_npc_ragdoll_setter.h"
#include "shooting/kdr_npc_spawning_system.h"
#include "shooting/kdr_shooter_game_play_manager.h"
#include "wave_fixture.h"

namespace sk::test {
namespace {

// Each value differs from the others and from the kit's default health of 100, so a number copied
// into the wrong field shows up.
constexpr const char* kLevel =
    R"({"levelInfoForShootingGames": {"EnemyHealth": 250, "AttackRange": 40, "ShootRange": 12,
    "DamageOnPlayerPerShoot": 7}})";

// The level is spliced in as an object, not a quoted string, so kLevel has to remain valid JSON on
// its own.
std::string Spawner() {
    return std::string(
               R"({"name": "Spawner", "components": [{"type": "KDR_NPC_Spawning_System", "Current_LevelInfo": )") +
           kLevel + "}]}";
}

// The level manager only hands out routes here; switched off so its start does not run.
constexpr const char* kManagerWithRoute = R"([
    {"name": "Manager", "components": [{"type": "KDR_Shooter_GamePlayManager", "enabled": false, "RandomWaypoints": ["/Route"]}]},
    {"name": "Route", "components": [{"type": "WaypointGroup"}], "children": [
        {"name": "0", "position": [0, 0, 0]}, {"name": "1", "position": [10, 0, 0]}, {"name": "2", "position": [10, 0, 10]},
        {"name": "3", "position": [0, 0, 10]}, {"name": "4", "position": [-10, 0, 5]}]}])";

// An enemy as a template builds it; its body part is on layer 14, where enemy sensors look.
std::string Enemy(const std::string& name, float x, const std::string& extraComponents = "",
                  const std::string& extraChildren = "") {
    // The die event targets "/" plus the name, so the enemy must be built at the scene root. Extra
    // components and children are pasted after existing list entries and so must begin with a
    // comma.
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 0, 0], "components": [
        {"type": "KDR_NPC_AI"}, {"type": "EnemyAI"},
        {"type": "CharacterDamage", "removeBodyDelay": -1, "onDie": [{"target": "/)" +
           name + R"(", "op": "KDR_NPC_AI.NPCDie"}]},
        {"type": "EnemyAttack"})" +
           extraComponents + R"(],
        "children": [{"name": "Body", "layer": 14, "components": [{"type": "CapsuleCollider"}, {"type": "KDR_NPC_Body"}]})" +
           extraChildren + "]}";
}

// Hands an enemy what the level manager hands the ones it makes: the manager (if the scene has
// one) and the spawner's level.
void Enlist(TestWorld& w, const std::string& enemy) {
    GameObject* m = w.world.FindByPath("/Manager");
    GameObject* s = w.world.FindByPath("/Spawner");
    // Either argument may be null. Without a spawner the enemy gets no level, and without a
    // manager it gets no route.
    w.Get<KDR_NPC_AI>(enemy)->Enlist(m ? m->GetComponent<KDR_Shooter_GamePlayManager>() : nullptr,
                                     s ? s->GetComponent<KDR_NPC_Spawning_System>()->Current_LevelInfo : nullptr);
}

class EnemyBehaviour : public WaveTest {};

TEST_F(EnemyBehaviour, TakesItsHealthRangesAndDamageFromTheLevel) {
    w.Build(Spawner());
    w.Build(Enemy("Grunt", 0));
    Enlist(w, "/Grunt");
    w.Frames(1);
    EXPECT_FLOAT_EQ(w.Get<CharacterDamage>("/Grunt")->hitPoints, 250);
    auto* ai = w.Get<EnemyAI>("/Grunt");
    EXPECT_FLOAT_EQ(ai->attackRange, 40);
    // The level has no listening range of its own; the enemy uses AttackRange, 40, for both.
    EXPECT_FLOAT_EQ(ai->listenRange, 40);
    EXPECT_FLOAT_EQ(ai->shootRange, 12);
    EXPECT_FLOAT_EQ(w.Get<EnemyAttack>("/Grunt")->damagePerShot, 7);
}

TEST_F(EnemyBehaviour, WaitsToBeHandedItsLevelBeforeConfiguringItself) {
    w.Build(Spawner());
    w.Build(Enemy("Grunt", 0));
    // Five frames without a level must neither fail nor apply half a configuration; the enemy
    // simply keeps waiting.
    w.Frames(5);
    EXPECT_FALSE(w.Get<KDR_NPC_AI>("/Grunt")->configured());
    EXPECT_FLOAT_EQ(w.Get<CharacterDamage>("/Grunt")->hitPoints, 100);  // the kit's own value meanwhile
    Enlist(w, "/Grunt");
    // Enlist only hands the data over, and this frame is when the enemy applies it.
    w.Frames(1);
    EXPECT_TRUE(w.Get<KDR_NPC_AI>("/Grunt")->configured());
    EXPECT_FLOAT_EQ(w.Get<CharacterDamage>("/Grunt")->hitPoints, 250);
}

// Uses plain TEST because every pass needs a world with its own seed, so it also has to add the
// event manager itself.
TEST(EnemyRoute, StartsOnARandomRouteAtAnyWaypointButTheFirst) {
    std::set<int> firsts;
    // The seeds are fixed, so the outcome repeats from run to run. Forty of them give each of the
    // four allowed waypoints ample chance to turn up.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        TestWorld w(WorldConfig{.seed = seed});
        w.Build(R"({"name": "Events", "components": [{"type": "KDR_EventManager"}]})");
        w.Build(Spawner());
        w.Build(kManagerWithRoute);
        w.Build(Enemy("Grunt", 0));
        Enlist(w, "/Grunt");
        w.Frames(1);
        auto* ai = w.Get<EnemyAI>("/Grunt");
        ASSERT_EQ(ai->waypointGroup.get(), w.Get<WaypointGroup>("/Route"));
        EXPECT_EQ(w.Get<KDR_NPC_AI>("/Grunt")->waypointGroup(), w.Get<WaypointGroup>("/Route"));
        // The route has five waypoints, 0 to 4. Index 0 is excluded, which leaves 1 to 4.
        EXPECT_GE(ai->firstWaypoint, 1);
        EXPECT_LE(ai->firstWaypoint, 4);
        EXPECT_EQ(ai->currentWaypoint(), ai->firstWaypoint);  // set before the AI started walking
        firsts.insert(ai->firstWaypoint);
    }
    // The range checks alone would pass if one waypoint were always chosen; the set proves that
    // all four occur.
    EXPECT_EQ(firsts, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(EnemyBehaviour, EveryDeathRaisesAIKilledExactlyOnce) {
    w.Build(Spawner());
    w.Build(Enemy("Shot", 0));
    w.Build(Enemy("Reported", 20));
    w.Frames(1);
    // These enemies were never enlisted, so they have the kit's 100 hit points and 1000 kills at
    // once. The second hit lands on a dead enemy and must not raise the event again.
    w.Get<CharacterDamage>("/Shot")->ApplyDamage(1000);
    w.Get<CharacterDamage>("/Shot")->ApplyDamage(1000);
    EXPECT_EQ(w.CountEvent("AI_KILLED"), 1);
    // A die event bound twice, or a report made by hand, still counts one death.
    w.Get<KDR_NPC_AI>("/Reported")->NPCDie();
    w.Get<KDR_NPC_AI>("/Reported")->NPCDie();
    // The count is cumulative: one for Shot and one for Reported, despite four attempts.
    EXPECT_EQ(w.CountEvent("AI_KILLED"), 2);
}

TEST_F(EnemyBehaviour, ADeathAlertsTheEnemiesItsSensorFindsAndHidesItsMarker) {
    // 16384 is 1 << 14, the mask for layer 14 where enemy bodies sit. With a range of 10, the
    // sensor reaches Near at 6 and the crate at 4, but not Far at 30. Its detections go to the
    // dying enemy's own KDR_NPC_AI.
    const std::string sensor = R"(, {"type": "RangeSensor", "sensorRange": 10, "detectsOnLayers": 16384,
        "onDetected": [{"target": "/Dying", "op": "KDR_NPC_AI.DectectedBySensor"}]})";
    const std::string marker = R"(, {"name": "Marker", "components": [{"type": "HudNavigationElement"}]})";
    w.Build(Spawner());
    w.Build(Enemy("Dying", 0, sensor, marker));
    w.Build(Enemy("Near", 6));
    w.Build(Enemy("Far", 30));
    // On the sensor's layer but no enemy body: found, and ignored.
    w.Build(R"({"name": "Crate", "layer": 14, "position": [0, 0, 4], "components": [{"type": "BoxCollider"}]})");
    w.Frames(1);
    // A frame has already run with the sensor in place, so this shows that being in range alerts
    // nobody until the death.
    ASSERT_FALSE(w.Get<EnemyAI>("/Near")->followPlayer);

    w.Get<CharacterDamage>("/Dying")->ApplyDamage(1000);
    // No frame is run after the damage, so the alert has to happen inside the death handling
    // itself.
    EXPECT_TRUE(w.Get<EnemyAI>("/Near")->followPlayer);
    EXPECT_FALSE(w.Get<EnemyAI>("/Far")->followPlayer);
    EXPECT_TRUE(w.Get<HudNavigationElement>("/Dying/Marker")->hideOnRadar);
    EXPECT_EQ(w.CountEvent("AI_KILLED"), 1);
}

TEST_F(EnemyBehaviour, AnEnemyWithoutSensorOrMarkerStillReportsItsDeath) {
    w.Build(Enemy("Plain", 0));
    w.Build(Enemy("Near", 3));
    w.Frames(1);
    // Called directly, with no spawner, sensor or marker in the scene: all of them are optional,
    // and the event must be raised regardless.
    w.Get<KDR_NPC_AI>("/Plain")->NPCDie();
    EXPECT_EQ(w.CountEvent("AI_KILLED"), 1);
    // Near stands only 3 units away, so it stays calm for lack of a sensor, not because of
    // distance.
    EXPECT_FALSE(w.Get<EnemyAI>("/Near")->followPlayer);
    EXPECT_TRUE(w.Trace("hud").empty());
}

TEST_F(EnemyBehaviour, ADetectionTurnsOnTheHuntOnlyThroughAnEnemyBody) {
    w.Build(Enemy("Grunt", 0));
    w.Build(R"({"name": "Rock", "components": [{"type": "EnemyAI"}]})");
    auto* npc = w.Get<KDR_NPC_AI>("/Grunt");
    npc->DectectedBySensor(w.world.FindByPath("/Rock"));
    EXPECT_FALSE(w.Get<EnemyAI>("/Rock")->followPlayer);  // an AI, but no body part
    // Losing sight of a body must not start a hunt; the next call, with the same body, must.
    npc->RemovedFromDection(w.world.FindByPath("/Grunt/Body"));
    EXPECT_FALSE(w.Get<EnemyAI>("/Grunt")->followPlayer);
    npc->DectectedBySensor(w.world.FindByPath("/Grunt/Body"));
    EXPECT_TRUE(w.Get<EnemyAI>("/Grunt")->followPlayer);  // the body's AI is found in its parents
}

TEST_F(EnemyBehaviour, TheRagdollSetterGivesEveryColliderAHitLocationOnTheEnemy) {
    w.Build(
        R"({"name": "Enemy", "components": [{"type": "CharacterDamage"}, {"type": "KDR_NPC_RagdollSetter"}], "children": [
        {"name": "Head", "components": [{"type": "SphereCollider"}, {"type": "LocationDamage", "isHead": true, "damageMultiplier": 2}]},
        {"name": "Legs", "components": [{"type": "CapsuleCollider"}], "children": [
            {"name": "Foot", "active": false, "components": [{"type": "BoxCollider"}]}]},
        {"name": "Cape"}]})");
    auto* setter = w.Get<KDR_NPC_RagdollSetter>("/Enemy");
    auto* character = w.Get<CharacterDamage>("/Enemy");
    setter->SetUpTheRagdoll();
    // Head, Legs and Foot make three. Foot is counted although it is inactive and nested a level
    // deeper, and Cape is left out because it has no collider.
    EXPECT_EQ(setter->allColliders().size(), 3u);
    for (const char* part : {"/Enemy/Head", "/Enemy/Legs", "/Enemy/Legs/Foot"}) {
        SCOPED_TRACE(part);
        GameObject* go = w.world.FindByPath(part);
        // Exactly one each: Head already had a LocationDamage, which must be reused and linked to
        // the enemy, while Legs and Foot receive new ones.
        ASSERT_EQ(go->GetComponents<LocationDamage>().size(), 1u);
        EXPECT_EQ(go->GetComponent<LocationDamage>()->character.get(), character);
    }
    EXPECT_TRUE(w.Get<LocationDamage>("/Enemy/Head")->isHead);  // an existing part is kept as authored
    EXPECT_FLOAT_EQ(w.Get<LocationDamage>("/Enemy/Head")->damageMultiplier, 2);
    EXPECT_EQ(w.Get<LocationDamage>("/Enemy/Cape"), nullptr);
    // Setting up twice must be harmless, since a second LocationDamage on a part would break the
    // one-per-collider rule checked above.
    setter->SetUpTheRagdoll();  // running it again adds nothing
    EXPECT_EQ(w.world.FindByPath("/Enemy/Legs")->GetComponents<LocationDamage>().size(), 1u);
}

}  // namespace
}  // namespace sk::test
