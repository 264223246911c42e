// The event bus's hot path: raising an event by its id (as code does) or by text (as content
// does) to 1, 10 and 100 listening behaviours, next to what it is judged against: the same
// behaviours called from a plain vector of functions (no name, no liveness, no ordering rules),
// and from a plain map of names to such vectors.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "alloc_counter.h"
#include "core/kdr_event_manager.h"
#include "platform/engine/world.h"

namespace {

using namespace sk;

class Counter : public Behaviour {
public:
    long long calls = 0;
    void Heard() { ++calls; }
};

enum class RaiseBy { Literal, StdString, Id };

void RaiseBench(benchmark::State& state, RaiseBy by) {
    World world;  // the trace writes nothing without a sink or capture
    world.CreateObject("Events")->AddComponent<KDR_EventManager>();
    const int listeners = static_cast<int>(state.range(0));
    std::vector<Counter*> counters;
    for (int i = 0; i < listeners; ++i) {
        auto* c = world.CreateObject("Listener")->AddComponent<Counter>();
        KDR_EventManager::StartListening("AI_KILLED", c, &Counter::Heard);
        counters.push_back(c);
    }
    // Other names in the table, as in a shooting level.
    for (const char* other :
         {"AI_SPAWN", "START_SPAWNING", "ALL_AI_KILLED", "GameFinished", "GAME_PAUSED", "GAME_RESUMED"})
        KDR_EventManager::StartListening(other, counters[0], &Counter::Heard);
    const std::string name = "AI_KILLED";
    static const EventId kAiKilled("AI_KILLED");  // as a call site holds it
    KDR_EventManager::TriggerEvent("AI_KILLED");

    long long before = bench::g_allocations.load();
    switch (by) {
        case RaiseBy::Literal:
            for (auto _ : state) KDR_EventManager::TriggerEvent("AI_KILLED");
            break;
        case RaiseBy::StdString:
            for (auto _ : state) KDR_EventManager::TriggerEvent(name);
            break;
        case RaiseBy::Id:
            for (auto _ : state) KDR_EventManager::TriggerEvent(kAiKilled);
            break;
    }
    long long allocations = bench::g_allocations.load() - before;

    long long calls = 0;
    for (Counter* c : counters) calls += c->calls;
    benchmark::DoNotOptimize(calls);
    const double raises = static_cast<double>(state.iterations());
    state.counters["ns_per_listener"] =
        benchmark::Counter(raises * listeners, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_raise"] = static_cast<double>(allocations) / raises;
    state.SetLabel(by == RaiseBy::Id ? "id" : by == RaiseBy::StdString ? "std::string name" : "literal name");
}

// The reference: what calling the listeners costs with nothing of the bus around it.
void BM_PlainFunctionVector(benchmark::State& state) {
    World world;
    const int listeners = static_cast<int>(state.range(0));
    std::vector<std::function<void()>> calls;
    std::vector<Counter*> counters;
    for (int i = 0; i < listeners; ++i) {
        auto* c = world.CreateObject("Listener")->AddComponent<Counter>();
        calls.emplace_back([c] { c->Heard(); });
        counters.push_back(c);
    }
    for (auto _ : state) {
        for (const auto& call : calls) call();
        benchmark::ClobberMemory();
    }
    long long heard = 0;
    for (Counter* c : counters) heard += c->calls;
    benchmark::DoNotOptimize(heard);
    state.counters["ns_per_listener"] = benchmark::Counter(static_cast<double>(state.iterations()) * listeners,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The plain alternative to a bus: a name held as a string, looked up in a map of names to
// vectors of functions, with the same six other names in it.
void BM_StringKeyedMap(benchmark::State& state) {
    World world;
    const int listeners = static_cast<int>(state.range(0));
    std::unordered_map<std::string, std::vector<std::function<void()>>> map;
    std::vector<Counter*> counters;
    for (int i = 0; i < listeners; ++i) {
        auto* c = world.CreateObject("Listener")->AddComponent<Counter>();
        map["AI_KILLED"].emplace_back([c] { c->Heard(); });
        counters.push_back(c);
    }
    for (const char* other :
         {"AI_SPAWN", "START_SPAWNING", "ALL_AI_KILLED", "GameFinished", "GAME_PAUSED", "GAME_RESUMED"})
        map[other].emplace_back([c = counters[0]] { c->Heard(); });
    const std::string name = "AI_KILLED";
    for (auto _ : state) {
        auto found = map.find(name);
        if (found != map.end())
            for (const auto& call : found->second) call();
        benchmark::ClobberMemory();
    }
    long long heard = 0;
    for (Counter* c : counters) heard += c->calls;
    benchmark::DoNotOptimize(heard);
    state.counters["ns_per_listener"] = benchmark::Counter(static_cast<double>(state.iterations()) * listeners,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RaiseByName(benchmark::State& state) { RaiseBench(state, RaiseBy::Literal); }
void BM_RaiseByStdString(benchmark::State& state) { RaiseBench(state, RaiseBy::StdString); }
void BM_RaiseById(benchmark::State& state) { RaiseBench(state, RaiseBy::Id); }
BENCHMARK(BM_RaiseByName)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_RaiseById)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_RaiseByStdString)->Arg(100);
BENCHMARK(BM_PlainFunctionVector)->Arg(1)->Arg(100);
BENCHMARK(BM_StringKeyedMap)->Arg(1)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
