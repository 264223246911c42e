// The physics queries behind a range sensor's pulse, and the fixed step around them.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "scatter.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {

using namespace sk;

// n static spheres of radius 1 scattered uniformly over 200 x 200 units around the origin.
void Scatter(World& world, int n) {
    bench::Scatter(world, n, 100.0f);
    // A few frames, as a level would have run before its sensors pulse.
    world.RunFrames(10);
}

// One pulse (the reported time): a sphere overlap of radius 50, then a line-of-sight ray towards
// each collider found.
void BM_SensorPulse(benchmark::State& state) {
    World world;
    Scatter(world, static_cast<int>(state.range(0)));
    PhysicsWorld& physics = world.Get<PhysicsWorld>();
    std::vector<Collider*> found;
    found.reserve(1024);
    const Vector3 origin{0, 0, 0};
    long long visible = 0;
    auto pulse = [&] {
        physics.OverlapSphereNonAlloc(origin, 50, found, kAllLayers);
        for (Collider* c : found) {
            Vector3 to = c->transform().position() - origin;
            RaycastHit hit;
            if (physics.Raycast(origin, to, to.magnitude(), kAllLayers, hit) && hit.collider == c) ++visible;
        }
    };
    pulse();  // the query buffers at their steady size
    visible = 0;
    long long candidates = 0, pulses = 0;
    long long before = bench::g_allocations.load();
    for (auto _ : state) {
        pulse();
        candidates += static_cast<long long>(found.size());
        ++pulses;
        benchmark::DoNotOptimize(visible);
    }
    state.counters["found"] = static_cast<double>(candidates) / static_cast<double>(pulses);
    state.counters["in_sight"] = static_cast<double>(visible) / static_cast<double>(pulses);
    state.counters["allocs_per_pulse"] =
        static_cast<double>(bench::g_allocations.load() - before) / static_cast<double>(pulses);
}
BENCHMARK(BM_SensorPulse)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One fixed step of a world of static spheres with a few bodies falling among them.
void BM_FixedStep(benchmark::State& state) {
    World world;
    Scatter(world, static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) {
        GameObject* go = world.CreateObject("Crate");
        go->transform().set_localPosition({static_cast<float>(i * 3 - 15), 5, 0});
        go->AddComponent<SphereCollider>()->radius = 0.5f;
        go->AddComponent<Rigidbody>();
    }
    PhysicsWorld& physics = world.Get<PhysicsWorld>();
    physics.FixedStep(0.02f);
    long long before = bench::g_allocations.load();
    for (auto _ : state) physics.FixedStep(0.02f);
    state.counters["allocs_per_step"] =
        static_cast<double>(bench::g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FixedStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
