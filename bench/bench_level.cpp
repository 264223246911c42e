// Whole levels of the default game, autoplayed from the start screen to the outcome, the way
// `skirmish play` runs them: how much faster than real time, how it scales with the enemies
// alive at once, what a frame allocates, and whether memory stays flat over a long session.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <malloc.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "alloc_counter.h"
#include "app/autoplay.h"
#include "app/play.h"
#include "app/session.h"
#include "core/progress_keys.h"
#include "level_flow/kdr_general_gui_manager.h"
#include "platform/kits/shooter/enemy_ai.h"
#include "platform/kits/shooter/player_controller.h"
#include "platform/kits/shooter/player_input.h"
#include "platform/save/save_store.h"
#include "platform/scenes/scene_manager.h"

namespace {

using namespace sk;
namespace fs = std::filesystem;

SessionOptions Options(const std::string& content = SKIRMISH_SOURCE_DIR "/content") {
    SessionOptions o;
    o.content = content;
    o.save = ":memory:";
    return o;
}

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// What the C library's allocator has handed out and not had back (glibc).
long HeapInUseKiB() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
}

// A copy of the default content whose level 3 has `total` enemies, `alive` of them at once.
std::string ContentWithCrowd(int total, int alive) {
    fs::path dir = fs::temp_directory_path() / ("skirmish-bench-" + std::to_string(getpid()) + "-" +
                                                std::to_string(total) + "-" + std::to_string(alive));
    fs::remove_all(dir);
    fs::copy(SKIRMISH_SOURCE_DIR "/content", dir, fs::copy_options::recursive);
    fs::path level = dir / "data/levels/mode0/level3.json";
    nlohmann::json j;
    std::ifstream(level) >> j;
    j["SigleWaveSettings"]["TotalNumberOfEnemiesToSpawn"] = total;
    j["SigleWaveSettings"]["NumberOfActiveEnemiesAtTheTime"] = alive;
    j["SigleWaveSettings"]["timeDelayBetweenSpawning"] = 0.2;
    j["levelInfoForShootingGames"]["MissionCompletionTimeInMinutes"] = 10;
    std::ofstream(level) << j.dump(2);
    return dir.string();
}

// A copy of the default content whose level scene has `walls` more static walls (a box collider
// and a renderer each, as the arena's), in a grid of 4 m squares outside the arena where no
// one goes: they take part in nothing but cost whatever the runtime spends on what does not move.
std::string ContentWithStaticWalls(int walls) {
    fs::path dir =
        fs::temp_directory_path() / ("skirmish-bench-" + std::to_string(getpid()) + "-walls-" + std::to_string(walls));
    fs::remove_all(dir);
    fs::copy(SKIRMISH_SOURCE_DIR "/content", dir, fs::copy_options::recursive);
    fs::path scene = dir / "scenes/shooting.json";
    nlohmann::json j;
    std::ifstream(scene) >> j;
    nlohmann::json grid = {{"name", "StaticWalls"}, {"children", nlohmann::json::array()}};
    for (int i = 0; i < walls; ++i)
        grid["children"].push_back({{"template", "arena/wall"},
                                    {"name", "Static" + std::to_string(i)},
                                    {"position", {200 + 4 * (i % 100), 2, -200 + 4 * (i / 100)}},
                                    {"scale", {3, 4, 1}}});
    j["objects"].push_back(grid);
    std::ofstream(scene) << j.dump(1);
    return dir.string();
}

// Per frame of the level scene: time and allocations, split by whether the frame changed the
// scene's structure (a spawn, a kill, a pickup: objects or components created, switched or
// destroyed). Measured from one frame's end to the next.
struct FrameStats {
    long long steadyFrames = 0, changeFrames = 0, steadyAllocations = 0, changeAllocations = 0;
    long long allocatingSteadyFrames = 0;
    double steadyNs = 0, changeNs = 0;
};

class FrameMeter : public Service {
public:
    using Clock = std::chrono::steady_clock;
    explicit FrameMeter(World& w) : Service(w) {}

    void EndOfFrame() override {
        const Clock::time_point now = Clock::now();
        const long long allocations = bench::Allocations();
        const unsigned long long version = world().structureVersion();
        const SceneManager* scenes = world().Find<SceneManager>();
        const bool inLevel = scenes && scenes->activeSceneIndex() != 0 && KDR_General_GUI_Manager::GameStarted();
        if (primed_ && inLevel && stats) {
            const double ns = std::chrono::duration<double, std::nano>(now - last_).count();
            const long long a = allocations - allocations_;
            if (version == version_) {
                ++stats->steadyFrames;
                stats->steadyNs += ns;
                stats->steadyAllocations += a;
                stats->allocatingSteadyFrames += a != 0;
            } else {
                ++stats->changeFrames;
                stats->changeNs += ns;
                stats->changeAllocations += a;
            }
        }
        primed_ = true;
        last_ = now;
        allocations_ = bench::Allocations();
        version_ = version;
    }

    FrameStats* stats = nullptr;  // counts while set

private:
    bool primed_ = false;
    Clock::time_point last_;
    long long allocations_ = 0;
    unsigned long long version_ = 0;
};

void ReportFrames(benchmark::State& state, const FrameStats& m) {
    const double frames = static_cast<double>(m.steadyFrames + m.changeFrames);
    if (frames == 0) return;
    state.counters["allocs_per_frame"] = static_cast<double>(m.steadyAllocations + m.changeAllocations) / frames;
    state.counters["allocs_per_steady_frame"] =
        m.steadyFrames ? static_cast<double>(m.steadyAllocations) / static_cast<double>(m.steadyFrames) : 0;
    state.counters["allocs_per_change_frame"] =
        m.changeFrames ? static_cast<double>(m.changeAllocations) / static_cast<double>(m.changeFrames) : 0;
    state.counters["steady_frames"] = static_cast<double>(m.steadyFrames);
    state.counters["allocating_steady_frames"] = static_cast<double>(m.allocatingSteadyFrames);
    state.counters["steady_frame_us"] = m.steadyFrames ? m.steadyNs / 1000.0 / static_cast<double>(m.steadyFrames) : 0;
    state.counters["change_frame_us"] = m.changeFrames ? m.changeNs / 1000.0 / static_cast<double>(m.changeFrames) : 0;
    state.counters["change_frames_pct"] = 100.0 * static_cast<double>(m.changeFrames) / frames;
    if (m.steadyFrames && m.changeFrames)
        state.counters["change_vs_steady"] =
            (m.changeNs / static_cast<double>(m.changeFrames)) / (m.steadyNs / static_cast<double>(m.steadyFrames));
}

// 1,000 levels in a row in one process and one world: scenes load and unload, enemies come and
// go. Registered first, so that its memory figures are those of a fresh process.
void BM_ThousandLevelsResidentMemory(benchmark::State& state) {
    for (auto _ : state) {
        Session session(Options());
        session.Start(0);
        // The runner's printed rows and progress go nowhere, and a runner (with its list of
        // level records) lasts one level: what is measured is what the game keeps.
        std::ostream nowhere(nullptr);
        std::string err;
        long rss[4] = {0, 0, 0, 0}, heap[4] = {0, 0, 0, 0};
        const int upTo[4] = {1, 10, 100, 1000};
        int played = 0;
        for (int i = 0; i < 4; ++i) {
            for (; played < upTo[i]; ++played) {
                // Once every level is passed the menu has none left to offer: past the tenth,
                // mode 0's progress goes back to its first level, so the bot goes round again.
                if (played >= 10) session.world().store().SaveInt(ProgressKeys::LastUnlockLevelKey(0), 1);
                PlayRunner runner(session.world(), nowhere, nowhere, false);
                if (!runner.Run(1, err) || runner.rows().size() != 1) {
                    state.SkipWithError(err.empty() ? "no level played" : err.c_str());
                    return;
                }
            }
            rss[i] = ResidentKiB();
            heap[i] = HeapInUseKiB();
        }
        state.counters["rss_after_1st_kib"] = static_cast<double>(rss[0]);
        state.counters["rss_after_10th_kib"] = static_cast<double>(rss[1]);
        state.counters["rss_after_100th_kib"] = static_cast<double>(rss[2]);
        state.counters["rss_after_1000th_kib"] = static_cast<double>(rss[3]);
        state.counters["growth_10th_to_1000th_pct"] =
            100.0 * static_cast<double>(rss[3] - rss[1]) / static_cast<double>(rss[1]);
        state.counters["heap_after_10th_kib"] = static_cast<double>(heap[1]);
        state.counters["heap_after_1000th_kib"] = static_cast<double>(heap[3]);
        state.counters["levels"] = static_cast<double>(played);
    }
}
BENCHMARK(BM_ThousandLevelsResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// Level 3 of mode 0 played by the bot, from the scene becoming active to its outcome.
void PlayLevel3(benchmark::State& state, const std::string& content, bool mustPass) {
    double wallMs = 0, gameSeconds = 0;
    int kills = 0;
    FrameStats stats;
    std::unique_ptr<Session> session;
    for (auto _ : state) {
        state.PauseTiming();
        session.reset();
        session = std::make_unique<Session>(Options(content));
        session->world().store().SaveInt(ProgressKeys::LastUnlockLevelKey(0), 3);
        session->Start(0);
        session->world().Get<FrameMeter>().stats = &stats;
        std::ostringstream rows, progress;
        PlayRunner runner(session->world(), rows, progress, false);
        std::string err;
        state.ResumeTiming();
        if (!runner.Run(1, err)) {
            state.SkipWithError(err.c_str());
            break;
        }
        state.PauseTiming();
        const LevelRow& row = runner.rows().back();
        if (mustPass && row.outcome != "passed") {
            state.SkipWithError(("level 3 ended " + row.outcome).c_str());
            break;
        }
        wallMs += row.wallMs;
        gameSeconds += row.gameSeconds;
        kills += row.kills;
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["level_wall_ms"] = wallMs / n;
    state.counters["level_game_s"] = gameSeconds / n;
    state.counters["x_real_time"] = gameSeconds * 1000.0 / wallMs;
    state.counters["ms_per_game_s"] = wallMs / gameSeconds;
    state.counters["kills"] = kills / n;
    ReportFrames(state, stats);
}

// The third level of mode 0: a wave of 10 enemies, 3 at a time.
void BM_DefaultLevelWith10Enemies(benchmark::State& state) { PlayLevel3(state, SKIRMISH_SOURCE_DIR "/content", true); }
BENCHMARK(BM_DefaultLevelWith10Enemies)->Unit(benchmark::kMillisecond)->Iterations(20);

// Levels 2 to 10 of mode 0 played by the bot in one session, as `skirmish play --levels 10` plays
// them after the first (which runs first, uncounted): what a frame of the levels allocates, enemies
// made and destroyed included, every thread's allocations counted. Each iteration is a new session.
void BM_Levels2To10(benchmark::State& state) {
    FrameStats stats;
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Session session(Options());
        session.Start(0);
        std::ostringstream rows, progress;
        PlayRunner runner(session.world(), rows, progress, false);
        std::string err;
        if (!runner.Run(1, err)) {
            state.SkipWithError(err.c_str());
            break;
        }
        session.world().Get<FrameMeter>().stats = &stats;
        state.ResumeTiming();
        if (!runner.Run(9, err)) {
            state.SkipWithError(err.c_str());
            break;
        }
        state.PauseTiming();
        session.world().Get<FrameMeter>().stats = nullptr;
        for (const LevelRow& row : runner.rows()) gameSeconds += row.level >= 2 ? row.gameSeconds : 0;
        state.ResumeTiming();
    }
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    ReportFrames(state, stats);
}
BENCHMARK(BM_Levels2To10)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same level with a crowd: 200 enemies, range(0) of them alive at once. The level ends when
// the bot has cleared it or the time is up; the figure is per game second either way.
void BM_CrowdedLevel(benchmark::State& state) {
    const int alive = static_cast<int>(state.range(0));
    const std::string content = ContentWithCrowd(200, alive);
    PlayLevel3(state, content, false);
    fs::remove_all(content);
}
BENCHMARK(BM_CrowdedLevel)->Arg(3)->Arg(10)->Arg(26)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(3);

// Level 3 with range(0) static walls added outside the arena: the same play (the same kills and
// game seconds), so the difference per game second is what things that do not move cost.
void BM_StaticWallsLevel(benchmark::State& state) {
    const std::string content = ContentWithStaticWalls(static_cast<int>(state.range(0)));
    PlayLevel3(state, content, true);
    fs::remove_all(content);
}
BENCHMARK(BM_StaticWallsLevel)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Level 3 with the bot's moves scripted instead of decided: the bot starts the level, then the
// player turns at a steady rate and holds fire for 20 game seconds, so the figures are those of
// the game and the runtime alone.
void BM_DefaultLevelScriptedMoves(benchmark::State& state) {
    FrameStats stats;
    std::unique_ptr<Session> session;
    for (auto _ : state) {
        state.PauseTiming();
        session.reset();
        session = std::make_unique<Session>(Options());
        World& world = session->world();
        world.store().SaveInt(ProgressKeys::LastUnlockLevelKey(0), 3);
        session->Start(0);
        FrameMeter& m = world.Get<FrameMeter>();
        Autoplay& bot = world.Get<Autoplay>();
        bot.SetEnabled(true);
        for (int i = 0; i < 60 * 600 && !KDR_General_GUI_Manager::GameStarted(); ++i) world.Step();
        bot.SetEnabled(false);
        PlayerController* player = world.FindObjectOfType<PlayerController>();
        PlayerInput* in = player ? player->input() : nullptr;
        if (!in) {
            state.SkipWithError("no player in level 3");
            break;
        }
        m.stats = &stats;
        state.ResumeTiming();
        for (int frame = 0; frame < 60 * 20; ++frame) {
            in->driven = true;
            in->ZeroAxes();
            in->lookX = 0.25f;
            in->moveY = (frame / 120) % 2 ? 1.0f : 0.0f;
            in->fireHeld = true;
            world.Step();
        }
        m.stats = nullptr;
    }
    ReportFrames(state, stats);
}
BENCHMARK(BM_DefaultLevelScriptedMoves)->Unit(benchmark::kMillisecond)->Iterations(5);

// What an enemy's arrival and removal cost on their own: level 3 running (the bot starts it and
// then rests), a copy of a live enemy made and one frame run, then the copy destroyed and one
// frame run. The frames are timed with what they do; "steady_frame_us" is a frame of the same
// scene with no change, for comparison.
void BM_EnemySpawnAndRemoval(benchmark::State& state) {
    Session session(Options());
    World& world = session.world();
    world.store().SaveInt(ProgressKeys::LastUnlockLevelKey(0), 3);
    session.Start(0);
    Autoplay& bot = world.Get<Autoplay>();
    bot.SetEnabled(true);
    for (int i = 0; i < 60 * 600 && !KDR_General_GUI_Manager::GameStarted(); ++i) world.Step();
    bot.SetEnabled(false);
    EnemyAI* enemy = nullptr;
    for (int i = 0; i < 60 * 60 && !enemy; ++i) {
        world.Step();
        enemy = world.FindObjectOfType<EnemyAI>();
    }
    if (!enemy) {
        state.SkipWithError("no enemy in level 3");
        return;
    }
    GameObject& original = enemy->gameObject();
    const Vector3 at = original.transform().position() + Vector3{3, 0, 0};
    using Clock = std::chrono::steady_clock;
    double spawnNs = 0, removalNs = 0, steadyNs = 0;
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        GameObject* copy = world.Instantiate(original, at, Quaternion::identity());
        world.Step();
        Clock::time_point t1 = Clock::now();
        world.Destroy(copy);
        world.Step();
        Clock::time_point t2 = Clock::now();
        world.Step();
        Clock::time_point t3 = Clock::now();
        spawnNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        removalNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        steadyNs += std::chrono::duration<double, std::nano>(t3 - t2).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["spawn_frame_us"] = spawnNs / n / 1000;
    state.counters["removal_frame_us"] = removalNs / n / 1000;
    state.counters["steady_frame_us"] = steadyNs / n / 1000;
}
BENCHMARK(BM_EnemySpawnAndRemoval)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
