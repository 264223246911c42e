// A shooting level's own per-frame work once it is running (the manager's health display, the
// auto-shoot hook the weapon asks every frame, the countdown), and the one-off patrol routes.
#include <benchmark/benchmark.h>

#include <string>

#include "alloc_counter.h"
#include "app/register_types.h"
#include "platform/content/content.h"
#include "platform/engine/world.h"
#include "platform/kits/shooter/player_controller.h"
#include "shooting/kdr_shooter_game_play_manager.h"

namespace {

using namespace sk;

// Builds the scene text that both benchmarks load, with the spawn points as the only part that
// varies. The points are assembled first as a JSON list and then spliced into the children of
// "SpawnPoints"; a count of zero leaves that list empty but still valid.
std::string LevelScene(int spawnPoints) {
    std::string points;
    for (int i = 0; i < spawnPoints; ++i) {
        // The comma goes before every point except the first, since JSON allows none after the
        // last element.
        if (i) points += ",";
        // Points fill a grid in rows of 20, 5 units apart: i = 23 gives x = 23 % 20 * 5 = 15 and z
        // = 23 / 20 * 5 = 5. The divisions are on integers, so z only moves on once a row is full.
        points += R"({"name": "P)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i % 20 * 5) + ", 0, " +
                  std::to_string(i / 20 * 5) +
                  R"(], "components": [{"type": "KDR_Spawnpoint", "UnderplayerView": true}]})";
    }
    // Components refer to one another by object path, with the component type after a colon where
    // one is needed, so renaming or moving an object here means changing each path that names it.
    return R"({"objects": [
      {"name": "Events", "components": [{"type": "KDR_EventManager"}, {"type": "KDR_EventRaser"}]},
      {"name": "Spawner", "components": [{"type": "KDR_NPC_Spawning_System", "DebugSpawningAndKilling": false,
        "Current_LevelInfo": {"SigleWaveSettings": {"TotalNumberOfEnemiesToSpawn": 0},
                              "levelInfoForShootingGames": {"MissionCompletionTimeInMinutes": 10}}}]},
      {"name": "SpawnPoints", "children": [)" +
           points + R"(]},
      {"name": "Player", "components": [{"type": "PlayerController"}, {"type": "PlayerInput", "driven": true}],
       "children": [{"name": "Camera", "tag": "MainCamera",
         "components": [{"type": "Camera"}, {"type": "CameraControl", "playerObj": "/Player", "weaponObj": "/Player/Camera/Weapons"}],
         "children": [{"name": "Weapons", "components": [{"type": "WeaponList", "weapons": ["/Player/Camera/Weapons/W0", "/Player/Camera/Weapons/W1"]}],
           "children": [{"name": "W0", "active": false, "components": [{"type": "Weapon", "fireRate": 0}, {"type": "KDR_WeaponBehavior"}]},
                        {"name": "W1", "active": false, "components": [{"type": "Weapon", "fireRate": 0}, {"type": "KDR_WeaponBehavior"}]}]}]}]},
      {"name": "HUD", "children": [
        {"name": "Health", "components": [{"type": "Text"}]},
        {"name": "Fill", "components": [{"type": "Image"}]},
        {"name": "Clock", "components": [{"type": "Text"}]},
        {"name": "Touch"}]},
      {"name": "Countdown", "components": [{"type": "Countdown", "enabled": false, "TargetText": "/HUD/Clock:Text"}]},
      {"name": "GUI", "components": [{"type": "KDR_General_GUI_Manager", "CounterTime": "/Countdown:Countdown"}]},
      {"name": "Manager", "components": [{"type": "KDR_Shooter_GamePlayManager", "ShooterPlayer": "/Player",
        "PlayerHealth": "/HUD/Health:Text", "HeathFillImage": "/HUD/Fill:Image", "TouchControlsCanvas": "/HUD/Touch",
        "SkipNumberOfDemoWeapons": 0, "NumberOfWaypointGroups": 10, "NumberOfPathPointInAOneGroup": 5}]}
    ]})";
}

// One frame (one fixed step) of a level in play: the player takes a little damage now and then
// so the health display has something to show.
void BM_ShootingLevelFrame(benchmark::State& state) {
    World world(WorldConfig{.frameDuration = 0.02});
    // The scene text names its components by type, so the types are registered before it is built.
    RegisterAllTypes(world.registry());
    world.BeginRun();
    world.Get<Content>().BuildFromText(LevelScene(static_cast<int>(state.range(0))));
    world.RunSeconds(1.5);
    KDR_Shooter_GamePlayManager::Instance()->StartGameButtonpressed();
    // One more second of play, about 50 frames, keeps the work of starting the level out of the
    // timed loop.
    world.RunSeconds(1);
    // Looked up once here so that the search is not part of the measured frame.
    auto* player = world.FindObjectOfType<PlayerController>();
    long long before = bench::g_allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        // Every 50th frame is one second of game time. Health drops by one until it reaches 2,
        // then goes back to 100, so this line never brings the player to zero however many
        // iterations run.
        if (++frames % 50 == 0) player->hitPoints = player->hitPoints > 2 ? player->hitPoints - 1 : 100;
        world.Step();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ShootingLevelFrame)->Arg(50)->Unit(benchmark::kMicrosecond);

// The patrol routes of a level: 10 groups of 5 points drawn from the available spawn points.
void BM_GenerateWaypoints(benchmark::State& state) {
    World world(WorldConfig{.frameDuration = 0.02});
    RegisterAllTypes(world.registry());
    world.BeginRun();
    world.Get<Content>().BuildFromText(LevelScene(static_cast<int>(state.range(0))));
    world.RunSeconds(1.5);
    KDR_Shooter_GamePlayManager* manager = KDR_Shooter_GamePlayManager::Instance().get();
    for (auto _ : state) {
        manager->GenerateWaypointsForAI();
        state.PauseTiming();
        // The groups are destroyed and the list emptied with the timer paused, so each timed call
        // starts with no routes left from the one before.
        for (auto& g : manager->RandomWaypoints) world.Destroy(g.get());
        manager->RandomWaypoints.clear();
        world.Step();
        state.ResumeTiming();
    }
}
// The routes ask for 10 * 5 = 50 points, so 10 spawn points are fewer than that and 200 are more.
BENCHMARK(BM_GenerateWaypoints)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
