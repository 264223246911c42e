// A whole round trip as a phone plays it, autoplayed: launch, the menu with its fake loading,
// the privacy policy and the walk to a level, the mode's last level (24 enemies), and Next back
// through "Loading" to the menu's level selection. How much faster than real time it runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <sstream>
#include <string>

#include "app/play.h"
#include "app/session.h"
#include "core/progress_keys.h"
#include "platform/save/save_store.h"
#include "platform/scenes/scene_manager.h"
#include "platform/screens/screen_manager.h"

namespace {

using namespace sk;

void BM_LaunchMenuLevelMenuRoundTrip(benchmark::State& state) {
    double wallSeconds = 0, cpuSeconds = 0, gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SessionOptions o;
        o.content = SKIRMISH_SOURCE_DIR "/content";
        o.save = ":memory:";
        Session session(o);
        World& world = session.world();
        world.store().SaveInt(ProgressKeys::LastUnlockLevelKey(0), 10);
        std::ostringstream rows, progress;
        PlayRunner runner(world, rows, progress, false);
        std::string err;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        session.Start(0);
        if (!runner.Run(1, err)) {
            state.SkipWithError(err.c_str());
            break;
        }
        // From the outcome screen back to the menu.
        const double limit = world.unscaledTime() + 120;
        ScreenManager& screens = world.Get<ScreenManager>();
        while (!(world.Get<SceneManager>().activeSceneIndex() == 0 && screens.IsShown("Menu", "LevelSelection")) &&
               world.unscaledTime() < limit)
            world.Step();
        if (world.unscaledTime() >= limit) {
            state.SkipWithError("the bot did not come back to the menu");
            break;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpuSeconds += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        gameSeconds += world.unscaledTime();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["trip_game_s"] = gameSeconds / n;
    state.counters["trip_wall_ms"] = wallSeconds * 1000 / n;
    state.counters["x_real_time"] = gameSeconds / wallSeconds;
    // The same against the processor time the process spent (all its threads): what a machine
    // not shared with other work would give.
    state.counters["x_real_time_cpu"] = gameSeconds / cpuSeconds;
}
BENCHMARK(BM_LaunchMenuLevelMenuRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
