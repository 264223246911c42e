// The shooter kits' per-frame work: a range sensor's steady pulse and enemies hunting a player.
#include <benchmark/benchmark.h>

#include <cmath>

#include "alloc_counter.h"
#include "scatter.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/kits/sensor/range_sensor.h"
#include "platform/kits/shooter/enemy_ai.h"
#include "platform/kits/shooter/enemy_attack.h"
#include "platform/kits/shooter/player_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"

namespace {

using namespace sk;

// n spheres of radius 1 on layer 9 scattered over 100 x 100 units around the origin.
void Scatter(World& world, int n) { bench::Scatter(world, n, 50.0f); }

// A pulse over a scene where nothing moves: the overlap, the de-duplication and the comparison
// with the last pulse, with no reports to make.
void BM_RangeSensorPulse(benchmark::State& state) {
    World world;
    Scatter(world, static_cast<int>(state.range(0)));
    auto* sensor = world.CreateObject("Sensor")->AddComponent<RangeSensor>();
    sensor->sensorRange = 30;
    sensor->detectsOnLayers = 1 << 9;
    sensor->requireLineOfSight = state.range(1) != 0;
    sensor->lineOfSightMask = 1 << 8;
    world.RunFrames(3);
    sensor->Pulse();
    sensor->Pulse();  // every buffer at its steady size
    long long before = bench::g_allocations.load();
    for (auto _ : state) sensor->Pulse();
    long long allocations = bench::g_allocations.load() - before;
    const double pulses = static_cast<double>(state.iterations());
    state.counters["found"] = static_cast<double>(sensor->detected().size());
    state.counters["allocs_per_pulse"] = static_cast<double>(allocations) / pulses;
    state.SetLabel(sensor->requireLineOfSight ? "line of sight" : "range only");
}
BENCHMARK(BM_RangeSensorPulse)
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);

// n enemies in a ring 25 m round a player that cannot die, behind a few walls: each fixed step
// every enemy looks for the player, casts its sight ray, turns, runs (a wall cast) or shoots.
void BM_EnemyHuntStep(benchmark::State& state) {
    World world(WorldConfig{.frameDuration = 0.02});  // one fixed step a frame
    GameObject* player = world.CreateObject("Player");
    player->layer = 11;
    player->transform().set_localPosition({0, 1, 0});
    auto* body = player->AddComponent<PlayerController>();
    body->hitPoints = body->maximumHitPoints = 1e30f;
    for (int i = 0; i < 8; ++i) {
        GameObject* wall = world.CreateObject("Wall");
        wall->layer = 8;
        float a = static_cast<float>(i) * 0.785f;
        wall->transform().set_localPosition({12 * std::sin(a), 1, 12 * std::cos(a)});
        wall->AddComponent<BoxCollider>()->size = {3, 4, 0.5f};
    }
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject* go = world.CreateObject("Enemy");
        float a = 6.2832f * static_cast<float>(i) / static_cast<float>(n);
        go->transform().set_localPosition({25 * std::sin(a), 0, 25 * std::cos(a)});
        auto* ai = go->AddComponent<EnemyAI>();
        ai->sightMask = ai->wallMask = 1 << 8;
        ai->shootRange = 5;
        go->AddComponent<EnemyAttack>();
    }
    world.RunFrames(200);  // the ring has closed in on the player
    long long before = bench::g_allocations.load();
    for (auto _ : state) world.Step();
    long long allocations = bench::g_allocations.load() - before;
    const double frames = static_cast<double>(state.iterations());
    state.counters["enemy_steps"] = benchmark::Counter(frames * n, benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_EnemyHuntStep)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
