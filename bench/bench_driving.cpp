// Driving levels: a whole level of mode 1 autoplayed from the start screen to the outcome, as
// `skirmish play --mode 1` runs it, and the path arrows' per-frame cost of one arc.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "alloc_counter.h"
#include "app/autoplay.h"
#include "app/play.h"
#include "app/register_types.h"
#include "app/session.h"
#include "core/progress_keys.h"
#include "guidance/kdr_arrow_manager.h"
#include "guidance/kdr_arrow_renderer.h"
#include "platform/content/content.h"
#include "platform/engine/world.h"
#include "platform/save/save_store.h"

namespace {

using namespace sk;

// Level 1 of mode 1 (the loop of the driving scene), mode 1 opened by mode 0's progress.
void BM_DrivingLevel(benchmark::State& state) {
    double wallMs = 0, gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SessionOptions o;
        o.content = SKIRMISH_SOURCE_DIR "/content";
        o.save = ":memory:";
        Session session(o);
        session.world().store().SaveBool("PRIVACYPOLICY", true);
        session.world().store().SaveInt(ProgressKeys::LastUnlockLevelKey(0), 5);
        session.world().Get<Autoplay>().SetMode(1);
        session.Start(0);
        std::ostringstream rows, progress;
        PlayRunner runner(session.world(), rows, progress, false);
        runner.CountOnlyMode(1);
        std::string err;
        state.ResumeTiming();
        if (!runner.Run(1, err)) {
            state.SkipWithError(err.c_str());
            break;
        }
        const LevelRow& row = runner.rows().back();
        if (row.outcome != "passed") {
            state.SkipWithError(("driving level 1 ended " + row.outcome).c_str());
            break;
        }
        wallMs += row.wallMs;
        gameSeconds += row.gameSeconds;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["level_wall_ms"] = wallMs / n;
    state.counters["level_game_s"] = gameSeconds / n;
    state.counters["x_real_time"] = gameSeconds * 1000.0 / wallMs;
}
BENCHMARK(BM_DrivingLevel)->Unit(benchmark::kMillisecond)->Iterations(10);

// One arc of the given length (metres) drawn from the player's point, with the driving scene's
// arrows (segments of 2.5 m) and the defaults' (0.5 m): one arc update per iteration, the pool
// filled beforehand; time moves on so the segments scroll.
void BM_ArrowArcUpdate(benchmark::State& state) {
    World world;
    RegisterAllTypes(world.registry());
    world.BeginRun();
    Content& content = world.Get<Content>();
    content.SetRoot(SKIRMISH_SOURCE_DIR "/content");
    const float length = static_cast<float>(state.range(0));
    const std::string seg = state.range(1) ? "2.5" : "0.5";
    content.BuildFromText(R"([{"name": "Point"},
      {"name": "Path", "components": [{"type": "KDR_ArrowManager", "segmentLength": )" +
                          seg + R"(,
        "segmentTemplate": "template:guidance/arrow_segment", "arrowTemplate": "template:guidance/arrow_head",
        "AllRenderesOnGround": ["/Path/A", "/Path/B"]}],
       "children": [{"name": "A", "components": [{"type": "KDR_ArrowRenderer"}]},
                    {"name": "B", "position": [0, 0, )" +
                          std::to_string(length) + R"(], "components": [{"type": "KDR_ArrowRenderer"}]}]}])");
    world.RunFrames(1);
    KDR_ArrowManager::insance()->StartRenderingArrows(world.FindByPath("/Point"));
    world.RunFrames(2);
    KDR_ArrowRenderer* arc = world.FindByPath("/Path/A")->GetComponent<KDR_ArrowRenderer>();
    const long long before = bench::g_allocations.load();
    for (auto _ : state) {
        arc->UpdateSegments();
        benchmark::ClobberMemory();
    }
    state.counters["segments"] = static_cast<double>(arc->segments.size());
    state.counters["ns_per_segment"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(arc->segments.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_update"] =
        static_cast<double>(bench::g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ArrowArcUpdate)->Args({10, 1})->Args({50, 1})->Args({10, 0})->Args({50, 0})->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
