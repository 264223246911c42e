// The tween manager's hot path: advancing many running tweens each frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "platform/engine/world.h"
#include "platform/tween/tween_helpers.h"
#include "platform/tween/tween_manager.h"

namespace {

using namespace sk;

constexpr int kTweens = 10000;

// Runs the timed frames and returns the allocations made inside them only, leaving out the
// benchmark library's own bookkeeping between iterations.
long long Frames(benchmark::State& state, World& world) {
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench::g_allocations.load(std::memory_order_relaxed);
        world.Step();
        allocations += bench::g_allocations.load(std::memory_order_relaxed) - before;
    }
    return allocations;
}

// Float tweens looping forever, each over its own value; Arg 0 restarts, 1 goes back and forth.
void BM_FloatTweens(benchmark::State& state) {
    World world;
    auto& tweens = world.Get<TweenManager>();
    std::vector<float> values(kTweens);
    const LoopType type = state.range(0) == 1 ? LoopType::Yoyo : LoopType::Restart;
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        tweens.To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.0001f * static_cast<float>(i))
            .SetLoops(-1, type);
    }
    world.Step();
    const long long allocations = Frames(state, world);
    state.SetLabel(type == LoopType::Yoyo ? "Yoyo" : "Restart");
    state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_FloatTweens)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Scale tweens on 10,000 transforms, as DOScale makes them (linked to the transform).
void BM_ScaleTweens(benchmark::State& state) {
    World world;
    for (int i = 0; i < kTweens; ++i) {
        Transform& t = world.CreateObject("T")->transform();
        DOScale(t, {2, 2, 2}, 1.0f).SetLoops(-1, LoopType::Yoyo);
    }
    world.Step();
    const long long allocations = Frames(state, world);
    state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ScaleTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
