/*
 * Tests the shooter kit's weapon from aiming to the removal of the dead. Scenes are built from
 * JSON: a player with a camera and one rifle, plus whatever a test puts in front of it. A shot
 * follows the camera's ray, and its damage passes through the part that was hit to the character
 * above it. Results are read from three places: the hooks, which fill the fixture's vectors, the
 * "player" trace lines, and the components themselves. Some tests hold the trigger and step frames
 * to check timing; others call Shoot directly to check damage alone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kit_probe.h"
#include "platform/kits/shooter/character_damage.h"
#include "platform/kits/shooter/enemy_ai.h"
#include "platform/kits/shooter/player_controller.h"
#include "platform/kits/shooter/player_input.h"
#include "platform/kits/shooter/shooter_hooks.h"
#include "platform/kits/shooter/weapon.h"
#include "test_world.h"

namespace sk::test {
namespace {

// A player at the origin with its main camera looking down +z and one weapon under the camera.
constexpr const char* kPlayer = R"({"name": "Player", "layer": 11, "components": [
    {"type": "PlayerInput", "driven": true}, {"type": "PlayerController"}],
  "children": [
    {"name": "Camera", "tag": "MainCamera", "position": [0, 1, 0], "components": [
      {"type": "Camera"}, {"type": "CameraControl", "playerObj": "/Player", "weaponObj": "/Player/Camera/Weapons"}],
     "children": [
      {"name": "Weapons", "components": [{"type": "WeaponList", "weapons": ["/Player/Camera/Weapons/Rifle"]}],
       "children": [
        {"name": "Rifle", "components": [{"type": "Weapon", "haveWeapon": true, "damage": 25, "fireRate": 4}]}]}]}]})";

class WeaponTest : public ::testing::Test {
protected:
    // The hooks are set once, before a scene exists, and go on filling the fixture's vectors when
    // a test unloads its scene and builds another.
    WeaponTest() {
        RegisterKitProbe(w.world.registry());
        auto& hooks = w.world.Get<ShooterHooks>();
        hooks.enemyInSight = [this](bool s) { sight.push_back(s); };
        hooks.headShot = [this](Vector3 p) { headShots.push_back(p); };
        hooks.enemyDamaged = [this](bool melee) { damaged.push_back(melee); };
    }
    // objects holds one or more JSON objects joined by commas, with no leading comma, or is empty.
    // The pointers are fetched anew on each build, since the components of an unloaded scene are
    // gone.
    void BuildWith(const std::string& objects) {
        w.Build(std::string(R"({"objects": [)") + kPlayer + (objects.empty() ? "" : ",") + objects + "]}");
        weapon = w.Get<Weapon>("/Player/Camera/Weapons/Rifle");
        input = w.Get<PlayerInput>("/Player");
    }
    // Yields the path of what each shot met, or the text "null" for a miss, and skips the
    // channel's other lines, such as damage to the player.
    std::vector<std::string> ShotHits() const {
        std::vector<std::string> out;
        for (auto& l : w.Trace("player"))
            if (l["op"] == "shot") out.push_back(l["hit"].is_null() ? "null" : l["hit"].get<std::string>());
        return out;
    }

    TestWorld w;
    Weapon* weapon = nullptr;
    PlayerInput* input = nullptr;
    std::vector<bool> sight;
    std::vector<Vector3> headShots;
    std::vector<bool> damaged;  // each report of a hurt enemy: melee or not
};

struct AimCase {
    const char* name;
    const char* objects;  // what stands in front of the camera
    bool inSight;
};

class AimRule : public WeaponTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimRule, ReportsATargetOnlyForLivingFleshOrMetal) {
    BuildWith(GetParam().objects);
    w.Frames(2);
    ASSERT_EQ(sight.size(), 2u) << "asked once a frame";
    EXPECT_EQ(sight.back(), GetParam().inSight);
    EXPECT_EQ(weapon->targetInSight(), GetParam().inSight);
}

// Leaves the components array open, so a case must close it with ]} or add a component first.
// extra must not be empty, since a comma follows it.
#define TARGET(extra) \
    R"({"name": "Target", "position": [0, 1, 10], )" extra R"(, "components": [{"type": "BoxCollider"})"
// Flesh, by tag or by layer 13, counts when it or an object above it has a character with hit
// points left, while metal needs no character. The first thing the ray meets decides, so the wall
// at z 5 hides the flesh at z 10, and a target 150 m away is out of reach. The names become part
// of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, AimRule,
    ::testing::Values(
        AimCase{"Nothing", "", false},
        AimCase{"FleshOfALivingCharacter", TARGET(R"("tag": "Flesh")") R"(, {"type": "CharacterDamage"}]})", true},
        AimCase{"Layer13OfALivingCharacter", TARGET(R"("layer": 13)") R"(, {"type": "CharacterDamage"}]})", true},
        AimCase{"FleshOfADeadCharacter",
                TARGET(R"("tag": "Flesh")") R"(, {"type": "CharacterDamage", "hitPoints": 0}]})", false},
        AimCase{"FleshWithoutCharacter", TARGET(R"("tag": "Flesh")") "]}", false},
        AimCase{"UntaggedCharacter", TARGET(R"("layer": 0)") R"(, {"type": "CharacterDamage"}]})", false},
        AimCase{"Metal", TARGET(R"("tag": "Metal")") "]}", true},
        AimCase{"FleshPartOfACharacterAbove",
                R"({"name": "Enemy", "position": [0, 1, 10], "components": [{"type": "CharacterDamage"}],
                    "children": [{"name": "Body", "tag": "Flesh", "components": [{"type": "BoxCollider"}]}]})",
                true},
        AimCase{
            "WallInFrontOfFlesh",
            R"({"name": "Wall", "position": [0, 1, 5], "components": [{"type": "BoxCollider", "size": [4, 4, 1]}]},)" TARGET(
                R"("tag": "Flesh")") R"(, {"type": "CharacterDamage"}]})",
            false},
        AimCase{"FleshBeyondRange",
                R"({"name": "Target", "tag": "Flesh", "position": [0, 1, 150], "components": [
                    {"type": "BoxCollider"}, {"type": "CharacterDamage"}]})",
                false}),
    [](const auto& info) { return std::string(info.param.name); });
#undef TARGET

// Two objects, enemy and probe, joined so that BuildWith can take them as they are. In world space
// the head spans y 1.25 to 1.75 with its face at z 9.25, and the body y -0.75 to 0.75 with its
// face at z 9.5. A level ray from the camera at y 1 passes between them, so tests tilt the camera:
// 3 degrees up meets the head near y 1.48, 5 degrees down the body near y 0.17.
constexpr const char* kEnemy = R"({"name": "Enemy", "position": [0, 1, 10], "components": [
    {"type": "CharacterDamage", "hitPoints": 100, "removeBodyDelay": 1,
     "onDie": [{"target": "/Probe", "op": "KitProbe.Hit"}]},
    {"type": "EnemyAI"}],
  "children": [
    {"name": "Head", "tag": "Flesh", "position": [0, 0.5, -0.5], "components": [
      {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}, {"type": "LocationDamage", "isHead": true, "damageMultiplier": 4}]},
    {"name": "Body", "tag": "Flesh", "position": [0, -1, 0], "components": [
      {"type": "BoxCollider", "size": [1, 1.5, 1]}, {"type": "LocationDamage"}]}]},
  {"name": "Probe", "components": [{"type": "KitProbe"}]})";

TEST_F(WeaponTest, FiresAtMostFireRateShotsASecondWhileFireIsHeld) {
    BuildWith("");
    input->fireHeld = true;
    w.Frames(60);  // one second
    input->fireHeld = false;
    w.Frames(60);
    auto shots = w.Trace("player");
    // fireRate 4 means 0.25 s, or 15 frames, between shots, so 60 frames hold four; the second
    // after the release adds none.
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_EQ(weapon->shotsFired, 4);
    for (size_t i = 1; i < shots.size(); ++i)
        EXPECT_EQ(shots[i]["f"].get<long long>() - shots[i - 1]["f"].get<long long>(), 15) << "a quarter second apart";
    EXPECT_EQ(shots[0]["weapon"], 0) << "named by its place in the weapon list";
    EXPECT_TRUE(shots[0]["hit"].is_null());
}

TEST_F(WeaponTest, APausedGameOrADeadPlayerDoesNotFire) {
    BuildWith("");
    // The trigger stays held through both halves, so first the pause and then the player's death
    // must keep the weapon quiet.
    weapon->triggerHeld = true;
    w.world.SetTimeScale(0);
    w.Frames(30);
    EXPECT_EQ(weapon->shotsFired, 0);
    w.world.SetTimeScale(1);
    w.Get<PlayerController>("/Player")->ApplyDamage(1000);
    w.Frames(30);
    EXPECT_EQ(weapon->shotsFired, 0);
}

TEST_F(WeaponTest, AutoShootFiresOnlyWhileATargetIsInSight) {
    BuildWith(R"({"name": "Crate", "tag": "Metal", "position": [0, 1, 10], "components": [{"type": "BoxCollider"}]})");
    int asked = 0;
    // The hook keeps saying yes and the fire input is not held, so the target in sight alone
    // decides whether a shot is fired.
    w.world.Get<ShooterHooks>().autoShoot = [&] {
        ++asked;
        return true;
    };
    w.Frames(20);
    EXPECT_EQ(asked, 20);
    // 20 frames have room for two shots 15 frames apart.
    EXPECT_EQ(weapon->shotsFired, 2);
    EXPECT_EQ(ShotHits(), (std::vector<std::string>{"/Crate", "/Crate"}));

    w.world.FindByPath("/Crate")->SetActive(false);
    w.Frames(30);
    EXPECT_EQ(weapon->shotsFired, 2) << "nothing in sight, nothing fired";
}

TEST_F(WeaponTest, AShotFiredWhileFireIsHeldMeetsWhatTheCameraFacesOnItsOwnFrame) {
    BuildWith(std::string(kEnemy) + R"(,
      {"name": "Left", "tag": "Metal", "position": [-10, 1, 0], "components": [{"type": "BoxCollider"}]},
      {"name": "Right", "tag": "Metal", "position": [10, 1, 0], "components": [{"type": "BoxCollider"}]})");
    auto* cam = &w.world.FindByPath("/Player/Camera")->transform();
    input->fireHeld = true;
    // One shot every 15 frames; the camera turns before each, so a hit from an older frame or
    // another ray shows as the wrong object.
    for (float yaw : {90.0f, -90.0f, 180.0f, 90.0f}) {
        // Yaw 90 faces +x and the Right box, -90 the Left one, and 180 looks back along -z, where
        // nothing stands.
        cam->set_eulerAngles({0, yaw, 0});
        w.Frames(15);
    }
    EXPECT_EQ(ShotHits(), (std::vector<std::string>{"/Right", "/Left", "null", "/Right"}));
    // A head hit through the held trigger lands where that frame's ray met the head.
    cam->set_eulerAngles({-3, 0, 0});
    // The four shots so far met the side boxes or nothing, so the enemy still has its 100 hit
    // points and this single shot has to kill it.
    w.Frames(15);
    EXPECT_TRUE(w.Get<CharacterDamage>("/Enemy")->dead()) << "25 x 4 takes all 100 hit points";
    ASSERT_EQ(headShots.size(), 1u);
    // The enemy walks meanwhile and stops at its death: its head's near face, where it stands.
    const float face = w.world.FindByPath("/Enemy/Head")->transform().position().z - 0.25f;
    EXPECT_NEAR(headShots[0].z, face, 1e-3);
}

TEST_F(WeaponTest, AHeadShotKillReportsItsPointOnceAndTheDieBindingRunsOnce) {
    BuildWith(kEnemy);
    // The camera is at y 1, the head spans y 1.25..1.75: aim a little up.
    w.world.FindByPath("/Player/Camera")->transform().set_eulerAngles({-3, 0, 0});
    // Shoot called directly does not wait out the fire interval, so several shots can be fired
    // without stepping a frame, while the enemy stands still.
    weapon->Shoot();
    auto* enemy = w.Get<CharacterDamage>("/Enemy");
    EXPECT_TRUE(enemy->dead()) << "25 x 4 takes all 100 hit points";
    ASSERT_EQ(headShots.size(), 1u);
    EXPECT_NEAR(headShots[0].z, 9.25f, 1e-3) << "where the ray met the head's face";
    // The dead enemy is still there and still met by the ray, but it brings neither a second head
    // shot nor a second run of onDie.
    weapon->Shoot();
    EXPECT_EQ(headShots.size(), 1u);
    EXPECT_EQ(w.Get<KitProbe>("/Probe")->Count("Hit"), 1);
    EXPECT_FALSE(w.Get<EnemyAI>("/Enemy")->enabled()) << "the dead stop thinking";
    EXPECT_EQ(ShotHits(), (std::vector<std::string>{"/Enemy/Head", "/Enemy/Head"}));
}

TEST_F(WeaponTest, ABodyKillOrAHeadHitThatDoesNotKillIsNoHeadShot) {
    BuildWith(kEnemy);
    auto* enemy = w.Get<CharacterDamage>("/Enemy");
    auto* cam = &w.world.FindByPath("/Player/Camera")->transform();
    cam->set_eulerAngles({-3, 0, 0});
    // A head hit deals 100, so the first shot cannot kill; the 150 left take six body hits of 25.
    enemy->hitPoints = 250;
    weapon->Shoot();  // head: 100 of 250
    EXPECT_EQ(enemy->hitPoints, 150);
    cam->set_eulerAngles({5, 0, 0});
    for (int i = 0; i < 6; ++i) weapon->Shoot();  // body: 25 each
    EXPECT_TRUE(enemy->dead());
    EXPECT_TRUE(headShots.empty());
    EXPECT_EQ(ShotHits().back(), "/Enemy/Body");
    // Each hit on the living enemy says what it dealt and what was left, down to the kill's 0.
    std::vector<std::pair<float, float>> hits;
    for (auto& l : w.Trace("player"))
        if (l["op"] == "shot" && l.contains("damage"))
            hits.emplace_back(l["damage"].get<float>(), l["hitPoints"].get<float>());
    // The values are whole numbers, which float holds exactly, so the pairs can be compared for
    // equality.
    EXPECT_EQ(hits, (std::vector<std::pair<float, float>>{
                        {100, 150}, {25, 125}, {25, 100}, {25, 75}, {25, 50}, {25, 25}, {25, 0}}));
}

TEST_F(WeaponTest, EveryHitOnALivingEnemyIsReportedWithTheKindOfWeapon) {
    for (bool melee : {false, true}) {
        SCOPED_TRACE(melee ? "melee" : "gun");
        // The hooks outlive the scene, so the reports of the previous round are cleared by hand.
        damaged.clear();
        // Without the unload the second round would add another Player and Enemy at the same
        // paths, and lookups could return the old ones.
        w.world.UnloadScene();
        BuildWith(kEnemy);
        weapon->melee = melee;
        auto* enemy = w.Get<CharacterDamage>("/Enemy");
        w.world.FindByPath("/Player/Camera")->transform().set_eulerAngles({5, 0, 0});
        for (int i = 0; i < 4; ++i) weapon->Shoot();  // the body, 25 each: the fourth kills
        EXPECT_TRUE(enemy->dead());
        weapon->Shoot();  // the dead are not hurt
        // Four reports for five shots: the killing hit counts, the hit after death does not.
        EXPECT_EQ(damaged, std::vector<bool>(4, melee));
        // A miss hurts no one.
        w.world.FindByPath("/Player/Camera")->transform().set_eulerAngles({0, 90, 0});
        weapon->Shoot();
        EXPECT_EQ(damaged.size(), 4u);
    }
}

TEST_F(WeaponTest, TheBodyIsRemovedAfterItsDelay) {
    BuildWith(kEnemy);
    w.Get<CharacterDamage>("/Enemy")->ApplyDamage(100);
    // 50 frames are 0.83 s, short of the delay of 1 s; 15 more make 1.08 s.
    w.Frames(50);
    EXPECT_NE(w.world.FindByPath("/Enemy"), nullptr);
    w.Frames(15);
    EXPECT_EQ(w.world.FindByPath("/Enemy"), nullptr);
}

}  // namespace
}  // namespace sk::test
