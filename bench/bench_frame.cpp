// The frame loop's hot paths: Update dispatch and sequence resumes.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/engine/world.h"

namespace {

using namespace sk;

class Ticker : public Behaviour {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

// Neither sequence ever finishes, so each waiter started keeps one pending for the whole run. The
// co_await in each loop is what hands control back to the frame loop; without it the first resume
// would spin forever.
class Waiter : public Behaviour {
public:
    long long resumes = 0;
    Sequence Seconds() {
        while (true) {
            co_await WaitSeconds(0.0f);
            ++resumes;
        }
    }
    Sequence Frames() {
        while (true) {
            co_await NextFrame();
            ++resumes;
        }
    }
};

void BM_UpdateCalls(benchmark::State& state) {
    World world;
    const int n = 10000;
    for (int i = 0; i < n; ++i) world.CreateObject("T")->AddComponent<Ticker>();
    // One untimed frame first, so work done only on the objects' first step stays out of both the
    // timing and the allocation count.
    world.Step();
    long long before = bench::g_allocations.load();
    for (auto _ : state) world.Step();
    // An inverted rate gives elapsed time over updates, in seconds: 100 iterations make 1,000,000
    // updates, and 5 ms for them gives 5e-9. The whole Step is charged, not just the Update calls.
    state.counters["ns_per_update"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UpdateCalls)->Unit(benchmark::kMicrosecond);

void BM_SequenceResumes(benchmark::State& state) {
    World world;
    const int n = 10000;
    bool frames = state.range(0) == 1;
    for (int i = 0; i < n; ++i) {
        auto* w = world.CreateObject("W")->AddComponent<Waiter>();
        w->StartSequence(frames ? w->Frames() : w->Seconds());
    }
    world.Step();
    long long before = bench::g_allocations.load();
    for (auto _ : state) world.Step();
    state.SetLabel(frames ? "NextFrame" : "WaitSeconds");
    // Resumes are assumed, not read from the waiters: the figure holds only while each of the n
    // sequences resumes exactly once per Step.
    state.counters["ns_per_resume"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SequenceResumes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
