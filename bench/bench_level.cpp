// Whole levels of the default game, autoplayed from the start screen to the outcome, the way
// `skirmish play` runs them: how much faster than real time, and whether memory stays flat
// over a long session.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/play.h"
#include "app/session.h"
#include "core/progress_keys.h"
#include "platform/save/save_store.h"

namespace {

using namespace sk;

SessionOptions Options() {
    SessionOptions o;
    o.content = SKIRMISH_SOURCE_DIR "/content";
    o.save = ":memory:";
    return o;
}

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// 100 levels in a row in one process and one world: scenes load and unload, enemies come and go.
// Registered first, so that its memory figures are those of a fresh process.
void BM_HundredLevelsResidentMemory(benchmark::State& state) {
    for (auto _ : state) {
        Session session(Options());
        session.Start(0);
        std::ostringstream rows, progress;
        PlayRunner runner(session.world(), rows, progress, false);
        std::string err;
        if (!runner.Run(1, err)) {
            state.SkipWithError(err.c_str());
            break;
        }
        const long afterFirst = ResidentKiB();
        if (!runner.Run(9, err)) {
            state.SkipWithError(err.c_str());
            break;
        }
        const long afterTenth = ResidentKiB();
        // Once every level is passed the menu has none left to offer: the progress of mode 0
        // goes back to its first level after each one, so the bot goes round the ten again.
        bool ok = true;
        for (int i = 0; i < 90 && ok; ++i) {
            session.world().store().SaveInt(ProgressKeys::LastUnlockLevelKey(0), 1);
            ok = runner.Run(1, err);
        }
        if (!ok) {
            state.SkipWithError(err.c_str());
            break;
        }
        const long afterHundredth = ResidentKiB();
        state.counters["rss_after_1st_kib"] = static_cast<double>(afterFirst);
        state.counters["rss_after_10th_kib"] = static_cast<double>(afterTenth);
        state.counters["rss_after_100th_kib"] = static_cast<double>(afterHundredth);
        state.counters["growth_pct"] = 100.0 * static_cast<double>(afterHundredth - afterFirst) / static_cast<double>(afterFirst);
        state.counters["levels"] = static_cast<double>(runner.rows().size());
    }
}
BENCHMARK(BM_HundredLevelsResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);


// The third level of mode 0: a wave of 10 enemies.
void BM_DefaultLevelWith10Enemies(benchmark::State& state) {
    double wallMs = 0, gameSeconds = 0;
    int kills = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Session session(Options());
        session.world().store().SaveInt(ProgressKeys::LastUnlockLevelKey(0), 3);
        session.Start(0);
        std::ostringstream rows, progress;
        PlayRunner runner(session.world(), rows, progress, false);
        std::string err;
        state.ResumeTiming();
        if (!runner.Run(1, err)) {
            state.SkipWithError(err.c_str());
            break;
        }
        const LevelRow& row = runner.rows().back();
        if (row.outcome != "passed") {
            state.SkipWithError(("level 3 ended " + row.outcome).c_str());
            break;
        }
        wallMs += row.wallMs;
        gameSeconds += row.gameSeconds;
        kills += row.kills;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["level_wall_ms"] = wallMs / n;
    state.counters["level_game_s"] = gameSeconds / n;
    state.counters["x_real_time"] = gameSeconds * 1000.0 / wallMs;
    state.counters["kills"] = kills / n;
}
BENCHMARK(BM_DefaultLevelWith10Enemies)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
