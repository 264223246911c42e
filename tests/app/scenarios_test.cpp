// Whole shooting levels on the default content, driven by scripts through the program and
// judged by the trace and the stored progress.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/script.h"
#include "app/session.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/kits/shooter/waypoint_group.h"
#include "platform/physics/physics_world.h"
#include "platform/save/sqlite_store.h"
#include "platform/ui/toggle.h"
#include "shooting/kdr_npc_spawning_system.h"
#include "shooting/kdr_sensore.h"
#include "shooting/kdr_shooter_game_play_manager.h"
#include "shooting/kdr_spawnpoint.h"

namespace sk::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

const std::string kSource = SKIRMISH_SOURCE_DIR;
const std::string kScenarios = kSource + "/tests/app/scenarios/";
constexpr double kFrame = 1.0 / 60;

json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// The authored level a fresh store plays first.
const json& Level1() {
    static const json level = ReadJson(kSource + "/content/data/levels/mode0/level1.json");
    return level;
}

const json& Level10() {
    static const json level = ReadJson(kSource + "/content/data/levels/mode0/level10.json");
    return level;
}

// A script put together from the fragment files under scenarios/ and lines of its own.
class ScriptText {
public:
    // Through the menu to the level selection (from launch, or from a return to the menu), and
    // level n chosen there: its scene loads.
    ScriptText& ToLevel(int n, bool firstLaunch) {
        if (firstLaunch) File("first_launch.sk");
        // A chosen level opens the final play menu first; its play button loads the level.
        return File("menu_to_levels.sk")
            .Line("press /Canvas/LevelSelection/List/Level" + std::to_string(n))
            .Line("press /Canvas/FinalPlaySubMenu/Play");
    }
    ScriptText& File(const std::string& name) {
        std::ifstream in(kScenarios + name);
        EXPECT_TRUE(in) << "no scenario fragment " << name;
        std::stringstream ss;
        ss << in.rdbuf();
        text_ += ss.str();
        if (!text_.empty() && text_.back() != '\n') text_ += '\n';
        return *this;
    }
    ScriptText& Line(const std::string& line) {
        text_ += line + "\n";
        return *this;
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// The run's trace, one JSON object per line.
struct RunTrace {
    std::string raw;
    std::vector<json> lines;

    std::vector<json> Of(const std::string& kind) const {
        std::vector<json> out;
        for (const json& l : lines)
            if (l["k"] == kind) out.push_back(l);
        return out;
    }
    std::vector<json> Events(const std::string& name) const {
        std::vector<json> out;
        for (const json& l : lines)
            if (l["k"] == "event" && l["name"] == name) out.push_back(l);
        return out;
    }
    std::vector<json> Stored(const std::string& key) const {
        std::vector<json> out;
        for (const json& l : lines)
            if (l["k"] == "store" && l["key"] == key) out.push_back(l);
        return out;
    }
    // Every time the screen was shown.
    std::vector<json> Shown(const std::string& category, const std::string& name) const {
        std::vector<json> out;
        for (const json& l : lines)
            if (l["k"] == "screen" && l["category"] == category && l["name"] == name && l["shown"] == true)
                out.push_back(l);
        return out;
    }
    std::vector<json> Logs(const std::string& text) const {
        std::vector<json> out;
        for (const json& l : lines)
            if (l["k"] == "log" && l["text"] == text) out.push_back(l);
        return out;
    }
    // The level numbers the started levels reported, in order.
    std::vector<std::string> LevelsStarted() const {
        std::vector<std::string> out;
        for (const json& l : Of("analytics"))
            // SDK lines (dependency checks) carry no name.
            if (l.value("name", "") == "LVL_START_MOD_0") out.push_back(l["params"]["levelNumber"]);
        return out;
    }
    // Position of the first line at or after `from` that satisfies pred; lines.size() if none.
    template <class Pred>
    size_t Find(Pred pred, size_t from = 0) const {
        for (size_t i = from; i < lines.size(); ++i)
            if (pred(lines[i])) return i;
        return lines.size();
    }
};

class Scenario : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = fs::temp_directory_path() / ("skirmish_scenario_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        save_ = (dir_ / "progress.db").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Progress from earlier sessions, written before the run.
    void Seed(const std::string& key, int value) { SqliteStore::Open(save_)->SaveInt(key, value); }
    void SeedBool(const std::string& key, bool value) { SqliteStore::Open(save_)->SaveBool(key, value); }

    // Runs the script through the program on the default content; returns its exit code.
    int Run(const ScriptText& script, RunTrace& trace, uint64_t seed = 7,
            const std::string& traceName = "trace.jsonl") {
        const std::string scriptPath = (dir_ / "scenario.sk").string();
        std::ofstream(scriptPath) << script.text();
        const std::string tracePath = (dir_ / traceName).string();
        const std::string out = (dir_ / "out.txt").string();
        const std::string cmd = std::string(SKIRMISH_CLI) + " run --save " + save_ + " --seed " + std::to_string(seed) +
                                " --script " + scriptPath + " --trace " + tracePath + " > " + out + " 2>&1";
        const int rc = WEXITSTATUS(std::system(cmd.c_str()));
        std::ifstream in(tracePath, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        trace.raw = ss.str();
        trace.lines.clear();
        std::istringstream lines(trace.raw);
        for (std::string line; std::getline(lines, line);) trace.lines.push_back(json::parse(line));
        if (rc != 0) {
            std::ifstream msg(out);
            std::stringstream m;
            m << msg.rdbuf();
            ADD_FAILURE() << "the run ended with " << rc << ": " << m.str();
        }
        return rc;
    }

    std::map<std::string, StoreEntry> Store() const {
        std::map<std::string, StoreEntry> out;
        for (const StoreEntry& e : SqliteStore::Open(save_)->All()) out[e.key] = e;
        return out;
    }

    // Only what the menu and the level store at their start: no star, pay, unlock or rate turn.
    void ExpectNoProgress(const RunTrace& trace) const {
        const auto store = Store();
        for (const auto& [key, entry] : store) {
            EXPECT_EQ(key.find("STAR"), std::string::npos) << key;
            EXPECT_EQ(key.find("LAST_UNLOCK_LEVEL"), std::string::npos) << key;
            EXPECT_NE(key, "RATE_INDEX");
        }
        ASSERT_TRUE(store.count("COINS"));
        EXPECT_EQ(store.at("COINS").value, 1000);
        EXPECT_EQ(trace.Stored("COINS").size(), 1u);
    }

    static ScriptText ClearLevel1() {
        ScriptText s;
        s.ToLevel(1, true).File("start_level.sk").File("kill_wave_but_one_level1.sk").File("kill_last_enemy.sk");
        return s;
    }

    fs::path dir_;
    std::string save_;
};

// ---------------------------------------------------------------------------------------------
// The wave

TEST_F(Scenario, TheWaveKeepsToItsLimitAndDelayAndIsClearedOnce) {
    RunTrace trace;
    ASSERT_EQ(Run(ClearLevel1().Line("quit"), trace), 0);
    const json& wave = Level1()["SigleWaveSettings"];
    const int total = wave["TotalNumberOfEnemiesToSpawn"];
    const int allowed = wave["NumberOfActiveEnemiesAtTheTime"];
    const double delay = wave["timeDelayBetweenSpawning"];

    const auto start = trace.Events("START_SPAWNING");
    ASSERT_EQ(start.size(), 1u);
    // Replay the bus: the time each place became free is when the delay may start counting.
    int alive = 0, spawned = 0, mostAlive = 0;
    double clockFrom = start[0]["t"];
    size_t lastSpawn = 0, lastKill = 0;
    for (size_t i = 0; i < trace.lines.size(); ++i) {
        const json& l = trace.lines[i];
        if (l["k"] != "event") continue;
        if (l["name"] == "AI_SPAWN") {
            const double waited = l["t"].get<double>() - clockFrom;
            SCOPED_TRACE("spawn " + std::to_string(spawned + 1));
            EXPECT_GE(waited, delay - 1e-4);
            // A frame to notice the free place, and in this arena a spawn point is always in view.
            EXPECT_LE(waited, delay + 2 * kFrame + 1e-4);
            ++alive;
            ++spawned;
            lastSpawn = i;
            mostAlive = std::max(mostAlive, alive);
            EXPECT_LE(alive, allowed);
            clockFrom = l["t"];  // the next enemy waits its own delay
        } else if (l["name"] == "AI_KILLED") {
            // A kill while every place was taken frees one: the next delay starts now.
            if (alive == allowed) clockFrom = l["t"];
            --alive;
            lastKill = i;
        }
    }
    EXPECT_EQ(spawned, total);
    EXPECT_EQ(mostAlive, allowed);  // the limit is reached, not just respected
    EXPECT_EQ(alive, 0);

    const auto allSpawned = trace.Events("ALL_AI_SPAWNED");
    ASSERT_EQ(allSpawned.size(), 1u);
    EXPECT_EQ(allSpawned[0]["f"], trace.lines[lastSpawn]["f"]);
    const auto cleared = trace.Events("ALL_AI_KILLED");
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0]["f"], trace.lines[lastKill]["f"]);
    EXPECT_EQ(trace.Logs("All the enemies killed").size(), 1u);
    // The spawner's own count never went past the limit either.
    for (int n = allowed + 1; n <= total; ++n) EXPECT_TRUE(trace.Logs("Active AI " + std::to_string(n)).empty()) << n;
}

// ---------------------------------------------------------------------------------------------
// Passing, failing and running out of time

TEST_F(Scenario, ClearingTheWaveRecordsTheStarsOneSecondLaterPaysTheBonusAndUnlocksTheNextLevel) {
    RunTrace trace;
    ASSERT_EQ(Run(ClearLevel1()
                      .File("take_cleared_screen.sk")
                      .Line("press /Canvas/LevelCleared/Buttons/Next")
                      .File("back_on_start_screen.sk"),
                  trace),
              0);
    const double clearedAt = trace.Events("ALL_AI_KILLED").at(0)["t"];
    for (const char* star : {"MODE0LEVEL0STAR1", "MODE0LEVEL0STAR2"}) {
        SCOPED_TRACE(star);
        const auto stored = trace.Stored(star);
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0]["value"], true);
        EXPECT_NEAR(stored[0]["t"].get<double>() - clearedAt, 1.0, kFrame + 1e-4);
    }
    // The head-shot mission was not met: the enemies were not shot in the head.
    EXPECT_TRUE(trace.Stored("MODE0LEVEL0STAR3").empty());

    // The menu stores the first balance at launch; the level pays its bonus onto it.
    const auto coins = trace.Stored("COINS");
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins[0]["value"], 1000);
    const int bonus = coins[1]["value"].get<int>() - 1000;
    EXPECT_GE(bonus, 50);
    EXPECT_LT(bonus, 150);
    const auto unlocked = trace.Stored("LAST_UNLOCK_LEVEL0");
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0]["value"], 2);
    EXPECT_EQ(trace.Events("GameFinished").size(), 1u);

    // The cleared screen two seconds after the stars, and Next plays level 2 in the same scene.
    const auto shown = trace.Shown("GamePlay", "LevelCleared");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0]["t"].get<double>() - clearedAt, 3.0, 2 * kFrame);
    EXPECT_EQ(trace.LevelsStarted(), (std::vector<std::string>{"1", "2"}));

    const auto store = Store();
    EXPECT_EQ(store.at("COINS").value, 1000 + bonus);
    EXPECT_EQ(store.at("LAST_UNLOCK_LEVEL0").value, 2);
    EXPECT_EQ(store.at("MODE0LEVEL0STAR1").value, 1);
    EXPECT_EQ(store.at("MODE0LEVEL0STAR2").value, 1);
    EXPECT_EQ(store.count("MODE0LEVEL0STAR3"), 0u);
    EXPECT_EQ(store.at("RATE_INDEX").value, 2);

    // The unlock outlives the run: the next session skips the privacy policy, and its level
    // selection offers level 2 but not level 3.
    RunTrace next;
    ScriptText again;
    again.File("menu_to_levels.sk")
        .Line("press /Canvas/LevelSelection/List/Level3")
        .Line("press /Canvas/LevelSelection/List/Level2")
        .Line("press /Canvas/FinalPlaySubMenu/Play")
        .File("back_on_start_screen.sk");
    ASSERT_EQ(Run(again, next, 7, "next.jsonl"), 0);
    EXPECT_EQ(next.Shown("Menu", "Privacypolicy").size(), 0u);
    const auto taps = next.Of("ui");
    ASSERT_GE(taps.size(), 4u);
    EXPECT_EQ(taps[2]["path"], "/Canvas/LevelSelection/List/Level3");
    EXPECT_EQ(taps[2]["accepted"], false);
    EXPECT_EQ(next.LevelsStarted(), (std::vector<std::string>{"2"}));
}

TEST_F(Scenario, AHeadShotEarnsTheThirdStarOfLevelOne) {
    RunTrace trace;
    ASSERT_EQ(Run(ScriptText()
                      .ToLevel(1, true)
                      .File("start_level.sk")
                      .Line("call KDR_Shooter_GamePlayManager AncounteredHeadShot /Player")
                      .File("kill_wave_but_one_level1.sk")
                      .File("kill_last_enemy.sk")
                      .Line("until screen GamePlay LevelCleared timeout 5"),
                  trace),
              0);
    for (const char* star : {"MODE0LEVEL0STAR1", "MODE0LEVEL0STAR2", "MODE0LEVEL0STAR3"})
        EXPECT_EQ(trace.Stored(star).size(), 1u) << star;
    EXPECT_EQ(trace.Of("haptic").front()["pattern"], "HeavyImpact");
}

TEST_F(Scenario, TimeUpTakesTheSecondStarButAClearedWaveStillPasses) {
    RunTrace trace;
    ASSERT_EQ(Run(ScriptText()
                      .ToLevel(1, true)
                      .File("start_level.sk")
                      .File("kill_wave_but_one_level1.sk")
                      .Line("until event TimmerComplete timeout 150")
                      .File("kill_last_enemy.sk")
                      .Line("until screen GamePlay LevelCleared timeout 5"),
                  trace),
              0);
    // The level's own countdown: its minutes from the level asset.
    const auto timeUp = trace.Events("TimmerComplete");
    ASSERT_EQ(timeUp.size(), 1u);
    const double minutes = Level1()["levelInfoForShootingGames"]["MissionCompletionTimeInMinutes"];
    EXPECT_NEAR(timeUp[0]["t"].get<double>() - trace.Events("START_SPAWNING").at(0)["t"].get<double>(), minutes * 60,
                kFrame);
    // Time-up does not end a shooting level.
    EXPECT_TRUE(trace.Shown("GamePlay", "TimesUp").empty());
    EXPECT_TRUE(trace.Shown("GamePlay", "LevelFailedFinal").empty());
    EXPECT_LT(timeUp[0]["f"].get<long long>(), trace.Events("ALL_AI_KILLED").at(0)["f"].get<long long>());

    EXPECT_EQ(trace.Stored("MODE0LEVEL0STAR1").size(), 1u);
    EXPECT_TRUE(trace.Stored("MODE0LEVEL0STAR2").empty());
    const auto store = Store();
    EXPECT_EQ(store.count("MODE0LEVEL0STAR2"), 0u);
    EXPECT_EQ(store.at("LAST_UNLOCK_LEVEL0").value, 2);
    EXPECT_GT(store.at("COINS").value, 1000);
    EXPECT_EQ(trace.Shown("GamePlay", "LevelCleared").size(), 1u);
}

TEST_F(Scenario, ThePlayersDeathFailsTheLevelWithNoStarAndNoPay) {
    RunTrace trace;
    ASSERT_EQ(
        Run(ScriptText().ToLevel(1, true).File("start_level.sk").File("player_dies.sk").Line("wait 3").Line("quit"),
            trace),
        0);
    const auto finished = trace.Events("GameFinished");
    ASSERT_EQ(finished.size(), 1u);
    const auto failed = trace.Shown("GamePlay", "LevelFailedFinal");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NEAR(failed[0]["t"].get<double>() - finished[0]["t"].get<double>(), 2.0, kFrame);
    bool reported = false;
    for (const json& a : trace.Of("analytics"))
        reported = reported || (a.value("name", "") == "LVL_FAIL_MOD_0" && a["params"]["levelNumber"] == "1");
    EXPECT_TRUE(reported);
    EXPECT_TRUE(trace.Shown("GamePlay", "LevelCleared").empty());
    EXPECT_TRUE(trace.Events("ALL_AI_KILLED").empty());

    ExpectNoProgress(trace);
}

// The last kill and the player's death in one frame, in either order: the death decides
// before the mission evaluation a second later, which then does nothing.
TEST_F(Scenario, AKillAndADeathInOneFrameFailTheLevelOnceWithNoStarNoPayAndNoClearedScreen) {
    for (bool killFirst : {true, false}) {
        SCOPED_TRACE(killFirst ? "kill, then death" : "death, then kill");
        fs::remove(save_);
        const std::string kill = "call CharacterDamage ApplyDamage 1000";
        const std::string death = "call PlayerController ApplyDamage 1000";
        RunTrace trace;
        ASSERT_EQ(Run(ScriptText()
                          .ToLevel(1, true)
                          .File("start_level.sk")
                          .File("kill_wave_but_one_level1.sk")
                          .Line("wait 2.1")
                          .Line(killFirst ? kill : death)
                          .Line(killFirst ? death : kill)
                          .Line("wait 4")
                          .Line("quit"),
                      trace),
                  0);
        const auto cleared = trace.Events("ALL_AI_KILLED");
        const auto finished = trace.Events("GameFinished");
        ASSERT_EQ(cleared.size(), 1u);
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_EQ(cleared[0]["f"], finished[0]["f"]);
        EXPECT_EQ(trace.Shown("GamePlay", "LevelFailedFinal").size(), 1u);
        EXPECT_TRUE(trace.Shown("GamePlay", "LevelCleared").empty());
        EXPECT_TRUE(trace.Shown("GamePlay", "RateUs").empty());
        ExpectNoProgress(trace);
    }
}

// Level 10's third star is for melee weapons only: the bot takes out the knife the player has
// and earns it; every shot of the level is the knife's.
TEST_F(Scenario, TheMeleeOnlyStarOfLevelTenIsEarnedWithTheKnife) {
    Seed("LAST_UNLOCK_LEVEL0", 10);
    RunTrace trace;
    ASSERT_EQ(Run(ScriptText()
                      .ToLevel(10, true)
                      .File("start_level.sk")
                      .Line("autoplay on")
                      .Line("until screen GamePlay LevelCleared timeout 300")
                      .Line("quit"),
                  trace),
              0);
    ASSERT_TRUE(Level10()["levelInfoForShootingGames"]["MissionUseOnlyMelleWeapon"].get<bool>());
    for (const char* star : {"MODE0LEVEL9STAR1", "MODE0LEVEL9STAR3"}) EXPECT_EQ(trace.Stored(star).size(), 1u) << star;
    const size_t started = trace.Find([](const json& l) { return l["k"] == "event" && l["name"] == "START_SPAWNING"; });
    int shots = 0;
    for (size_t i = started; i < trace.lines.size(); ++i) {
        const json& l = trace.lines[i];
        if (l["k"] != "player" || l["op"] != "shot") continue;
        ++shots;
        EXPECT_EQ(l["weapon"], 1) << "a shot that is not the knife's at frame " << l["f"];
    }
    EXPECT_GE(shots, 24);
}

// A free weapon taken up in one run is the weapon the next run on the same save takes out: the
// stored flag says "free weapon", and the save says which.
TEST_F(Scenario, TheFreeWeaponTakenUpIsTakenOutAgainInTheNextRun) {
    auto selectedAfterStart = [](const RunTrace& trace) {
        std::vector<int> out;
        const size_t started =
            trace.Find([](const json& l) { return l["k"] == "event" && l["name"] == "START_SPAWNING"; });
        for (size_t i = started; i < trace.lines.size(); ++i)
            if (trace.lines[i]["k"] == "player" && trace.lines[i]["op"] == "select_weapon")
                out.push_back(trace.lines[i]["index"]);
        return out;
    };
    RunTrace first, second;
    // Entry 3 is the SMG, a free weapon; the menu's object 0 is entry 6.
    ASSERT_EQ(Run(ScriptText()
                      .ToLevel(1, true)
                      .File("start_level.sk")
                      .Line("wait 0.5")
                      .Line("call WeaponList StartSelectWeapon 3")
                      .Line("wait 0.5")
                      .Line("quit"),
                  first, 7, "first.jsonl"),
              0);
    EXPECT_EQ(selectedAfterStart(first), (std::vector<int>{6, 3}));
    EXPECT_EQ(Store().at("USING_OBJECT_FROM_MENU").value, 0);
    ASSERT_EQ(Run(ScriptText().ToLevel(1, false).File("start_level.sk").Line("wait 0.5").Line("quit"), second, 7,
                  "second.jsonl"),
              0);
    EXPECT_EQ(selectedAfterStart(second), (std::vector<int>{3}));
}

// ---------------------------------------------------------------------------------------------
// Starting

// The developer key a few frames into the start sequence: the level starts once it is
// prepared, the start screen never comes up, and the weapon chosen in the menu is in hand.
TEST_F(Scenario, TheYKeyDuringTheStartSequenceStartsTheLevelOnce) {
    RunTrace trace;
    ASSERT_EQ(Run(ScriptText()
                      .ToLevel(1, true)
                      .Line("until scene 1 timeout 15")
                      .Line("frames 5")
                      .Line("key Y")
                      .Line("until event START_SPAWNING timeout 2")
                      .Line("wait 2")
                      .Line("quit"),
                  trace),
              0);
    EXPECT_EQ(trace.Events("START_SPAWNING").size(), 1u);
    EXPECT_TRUE(trace.Shown("GamePlay", "MissionPannel").empty());
    EXPECT_EQ(trace.Shown("GamePlay", "HeadsUp").size(), 1u);
    std::vector<int> selected;
    for (const json& l : trace.Of("player"))
        if (l["op"] == "select_weapon") selected.push_back(l["index"]);
    // The menu's object 0 is list entry 5 + 0 + 1.
    EXPECT_EQ(selected, (std::vector<int>{6}));
}

// ---------------------------------------------------------------------------------------------
// Pausing

TEST_F(Scenario, APauseHoldsTheSpawnDelayWhileTimeStandsStill) {
    RunTrace trace;
    ASSERT_EQ(Run(ScriptText()
                      .ToLevel(1, true)
                      .File("start_level.sk")
                      .File("pause.sk")
                      .Line("wait 3")
                      .Line("press /Canvas/Pause/Resume")
                      .Line("until event AI_SPAWN timeout 5")
                      .Line("quit"),
                  trace),
              0);
    const double delay = Level1()["SigleWaveSettings"]["timeDelayBetweenSpawning"];
    const json start = trace.Events("START_SPAWNING").at(0);
    const json spawn = trace.Events("AI_SPAWN").at(0);
    const size_t paused = trace.Find([](const json& l) { return l["k"] == "time_scale" && l["value"] == 0; });
    const size_t resumed = trace.Find([](const json& l) { return l["k"] == "time_scale" && l["value"] == 1; }, paused);
    ASSERT_LT(resumed, trace.lines.size());
    const long long pausedFrames =
        trace.lines[resumed]["f"].get<long long>() - trace.lines[paused]["f"].get<long long>();
    EXPECT_GE(pausedFrames, 3 * 60 - 1);
    // In game time the delay was exactly the authored one; in frames it was longer by the pause.
    EXPECT_NEAR(spawn["t"].get<double>() - start["t"].get<double>(), delay, 1e-4);
    EXPECT_GE(spawn["f"].get<long long>() - start["f"].get<long long>(),
              static_cast<long long>(delay * 60) + pausedFrames - 1);
    // Nothing was spawned while time stood still, and the pause showed its screen over the HUD.
    EXPECT_GT(trace.Find([](const json& l) { return l["k"] == "event" && l["name"] == "AI_SPAWN"; }), resumed);
    EXPECT_EQ(trace.Shown("GamePlay", "Pause").size(), 1u);
    EXPECT_EQ(trace.Events("GAME_PAUSED").size(), 1u);
    EXPECT_EQ(trace.Events("GAME_RESUMED").size(), 1u);
    EXPECT_EQ(trace.Shown("GamePlay", "HeadsUp").size(), 2u);  // at the start and again on resume
}

// ---------------------------------------------------------------------------------------------
// Leaving the level

struct LeaveCase {
    const char* name;
    std::vector<const char*> reach;  // the fragments that bring the screen holding the button
    const char* button;
    int lastUnlocked;                 // seeded progress; 0 for none
    int sceneIndex;                   // where the command sends the game
    std::vector<std::string> levels;  // the levels started in the run, in order
    int unlockedAfter;                // the stored last unlocked level at the end; 0 for none
    bool video = false;               // the button asks for a rewarded video; the command follows its close
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class Leaving : public Scenario, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(Leaving, TheCommandSetsTheSceneToLoadAndShowsTheLoadingScreen) {
    const LeaveCase& c = GetParam();
    if (c.lastUnlocked > 0) Seed("LAST_UNLOCK_LEVEL0", c.lastUnlocked);
    ScriptText s;
    s.ToLevel(c.lastUnlocked > 0 ? c.lastUnlocked : 1, true).File("start_level.sk");
    for (const char* fragment : c.reach) s.File(fragment);
    s.Line(std::string("press ") + c.button);
    if (c.video) s.Line("until event REWARDED_VIDEO_COMPLETED timeout 30");  // watched to its end
    // Home goes to the menu, where the player chooses the level again.
    if (c.sceneIndex == 0) s.ToLevel(std::stoi(c.levels.back()), false);
    RunTrace trace;
    ASSERT_EQ(Run(s.File("back_on_start_screen.sk"), trace), 0);
    const size_t press = trace.Find([&](const json& l) { return l["k"] == "ui" && l["path"] == c.button; });
    ASSERT_LT(press, trace.lines.size());
    EXPECT_EQ(trace.lines[press]["accepted"], true);
    // In the frame of the press (or of the video's close): time runs again, Loading shows, and
    // it reads the scene index.
    long long f = trace.lines[press]["f"];
    if (c.video) {
        const size_t closed = trace.Find(
            [](const json& l) { return l["k"] == "event" && l["name"] == "REWARDED_VIDEO_COMPLETED"; }, press);
        ASSERT_LT(closed, trace.lines.size());
        f = trace.lines[closed]["f"];
    }
    const size_t loading = trace.Find(
        [&](const json& l) {
            return l["k"] == "screen" && l["category"] == "Menu" && l["name"] == "Loading" && l["shown"] == true;
        },
        press);
    ASSERT_LT(loading, trace.lines.size());
    EXPECT_EQ(trace.lines[loading]["f"], f);
    const size_t index = trace.Find([](const json& l) { return l["k"] == "log"; }, loading);
    ASSERT_LT(index, trace.lines.size());
    EXPECT_EQ(trace.lines[index]["text"], "Active Scene Index = " + std::to_string(c.sceneIndex));
    const size_t load = trace.Find([](const json& l) { return l["k"] == "scene" && l.contains("load"); }, press);
    ASSERT_LT(load, trace.lines.size());
    EXPECT_EQ(trace.lines[load]["load"], c.sceneIndex);
    // Leaving a paused level unfreezes time in the same frame.
    if (trace.Find([](const json& l) { return l["k"] == "time_scale" && l["value"] == 0; }) < press) {
        const size_t unfrozen = trace.Find([](const json& l) { return l["k"] == "time_scale"; }, press);
        ASSERT_LT(unfrozen, trace.lines.size());
        EXPECT_EQ(trace.lines[unfrozen]["value"], 1);
        EXPECT_EQ(trace.lines[unfrozen]["f"], f);
    }
    EXPECT_EQ(trace.LevelsStarted(), c.levels);
    // Leaving never stores progress itself; only a passed level unlocks.
    const auto store = Store();
    EXPECT_EQ(store.count("LAST_UNLOCK_LEVEL0"), c.unlockedAfter > 0 ? 1u : 0u);
    if (c.unlockedAfter > 0) {
        EXPECT_EQ(store.at("LAST_UNLOCK_LEVEL0").value, c.unlockedAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    FromPauseAndFailure, Leaving,
    ::testing::Values(
        LeaveCase{"RestartFromPause", {"pause.sk"}, "/Canvas/Pause/Restart", 0, 1, {"1", "1"}, 0},
        // Home goes to the menu, from which the player starts the level again.
        LeaveCase{"HomeFromPause", {"pause.sk"}, "/Canvas/Pause/Home", 0, 0, {"1", "1"}, 0},
        LeaveCase{"RestartAfterDeath", {"player_dies.sk"}, "/Canvas/LevelFailedFinal/Restart", 0, 1, {"1", "1"}, 0},
        LeaveCase{"SkipAfterDeath", {"player_dies.sk"}, "/Canvas/LevelFailedFinal/Skip", 0, 1, {"1", "2"}, 0, true},
        LeaveCase{"HomeAfterDeath", {"player_dies.sk"}, "/Canvas/LevelFailedFinal/Home", 0, 0, {"1", "1"}, 0},
        LeaveCase{"SkipInTheMiddle", {"player_dies.sk"}, "/Canvas/LevelFailedFinal/Skip", 4, 1, {"4", "5"}, 4, true},
        // Skipping the mode's last level goes home instead.
        LeaveCase{
            "SkipTheLastLevel", {"player_dies.sk"}, "/Canvas/LevelFailedFinal/Skip", 10, 0, {"10", "10"}, 10, true},
        LeaveCase{"NextAfterClearing",
                  {"kill_wave_but_one_level1.sk", "kill_last_enemy.sk", "take_cleared_screen.sk"},
                  "/Canvas/LevelCleared/Buttons/Next",
                  0,
                  1,
                  {"1", "2"},
                  2},
        LeaveCase{"RestartAfterClearing",
                  {"kill_wave_but_one_level1.sk", "kill_last_enemy.sk", "take_cleared_screen.sk"},
                  "/Canvas/LevelCleared/Buttons/Restart",
                  0,
                  1,
                  {"1", "1"},
                  2}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Rate-us pacing

TEST_F(Scenario, TheRateUsScreenComesOnEveryThirdPassedLevelBeforeTheClearedScreen) {
    ScriptText s;
    for (int pass = 1; pass <= 3; ++pass) {
        if (pass == 1) s.ToLevel(1, true);
        s.File("start_level.sk").File("kill_wave_but_one_level1.sk").File("kill_last_enemy.sk");
        if (pass == 3) {
            s.Line("until log \"Wiating for review man\" timeout 5");
            s.Line("wait 3");  // it waits for an answer, however long
            s.Line("press /Canvas/RateUs/AskForReview/Later");
        }
        s.File("take_cleared_screen.sk").Line("press /Canvas/LevelCleared/Buttons/Restart");
    }
    s.File("back_on_start_screen.sk");
    RunTrace trace;
    ASSERT_EQ(Run(s, trace), 0);

    std::vector<int> rateIndex;
    for (const json& l : trace.Stored("RATE_INDEX")) rateIndex.push_back(l["value"]);
    EXPECT_EQ(rateIndex, (std::vector<int>{2, 3, 4}));
    const auto rateUs = trace.Shown("GamePlay", "RateUs");
    ASSERT_EQ(rateUs.size(), 1u);
    const auto cleared = trace.Shown("GamePlay", "LevelCleared");
    ASSERT_EQ(cleared.size(), 3u);
    const auto answered = trace.Events("RateUsDone");
    ASSERT_EQ(answered.size(), 1u);
    // The third pass: the rate-us screen after the second cleared screen, the cleared screen
    // only once it was answered, and the third rate index stored with it.
    EXPECT_GT(rateUs[0]["f"].get<long long>(), cleared[1]["f"].get<long long>());
    EXPECT_GE(answered[0]["f"].get<long long>() - rateUs[0]["f"].get<long long>(), 3 * 60);
    EXPECT_GE(cleared[2]["f"].get<long long>(), answered[0]["f"].get<long long>());
    EXPECT_EQ(trace.Stored("RATE_INDEX")[2]["f"], cleared[2]["f"]);
    // Replays of a passed level pay each time but unlock nothing more.
    EXPECT_EQ(trace.Stored("LAST_UNLOCK_LEVEL0").size(), 1u);
    EXPECT_EQ(trace.Stored("COINS").size(), 1u + 3u);  // the first balance, then three bonuses
}

struct RateCase {
    int rateIndex;  // stored before the pass; 0 for none
    bool reviewed;
    bool rateUsShown;
};

void PrintTo(const RateCase& c, std::ostream* os) { *os << "index " << c.rateIndex << (c.reviewed ? " reviewed" : ""); }

class RatePacing : public Scenario, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RatePacing, ThePassedLevelAsksForARatingOnlyOnAMultipleOfThreeWithoutAReview) {
    const RateCase& c = GetParam();
    if (c.rateIndex > 0) Seed("RATE_INDEX", c.rateIndex);
    if (c.reviewed) SeedBool("REVIEW_SUBMITTED", true);
    ScriptText s = ClearLevel1();
    if (c.rateUsShown) s.Line("until screen GamePlay RateUs timeout 5").Line("press /Canvas/RateUs/AskForReview/Later");
    RunTrace trace;
    ASSERT_EQ(Run(s.Line("until screen GamePlay LevelCleared timeout 5").Line("quit"), trace), 0);
    EXPECT_EQ(trace.Shown("GamePlay", "RateUs").size(), c.rateUsShown ? 1u : 0u);
    EXPECT_EQ(trace.Logs("Wiating for review man").size(), c.rateUsShown ? 1u : 0u);
    EXPECT_EQ(Store().at("RATE_INDEX").value, (c.rateIndex > 0 ? c.rateIndex : 1) + 1);
}

INSTANTIATE_TEST_SUITE_P(StoredTurns, RatePacing,
                         ::testing::Values(RateCase{0, false, false}, RateCase{2, false, false},
                                           RateCase{3, false, true}, RateCase{6, false, true},
                                           RateCase{7, false, false}, RateCase{3, true, false},
                                           RateCase{6, true, false}),
                         [](const ::testing::TestParamInfo<RateCase>& info) {
                             return "Index" + std::to_string(info.param.rateIndex) +
                                    (info.param.reviewed ? "Reviewed" : "");
                         });

// ---------------------------------------------------------------------------------------------
// Repeatability

TEST_F(Scenario, TheSameSeedAndScriptGiveTheSameTraceByteForByte) {
    ScriptText s = ClearLevel1();
    s.File("take_cleared_screen.sk").Line("press /Canvas/LevelCleared/Buttons/Next").File("back_on_start_screen.sk");
    RunTrace a, b, other;
    ASSERT_EQ(Run(s, a, 11, "a.jsonl"), 0);
    fs::remove(save_);
    ASSERT_EQ(Run(s, b, 11, "b.jsonl"), 0);
    ASSERT_FALSE(a.raw.empty());
    EXPECT_TRUE(a.raw == b.raw) << "the two traces differ";
    // And the seed matters, so the equality above is not that of a run with no chance in it.
    fs::remove(save_);
    ASSERT_EQ(Run(s, other, 12, "other.jsonl"), 0);
    EXPECT_FALSE(a.raw == other.raw);
}

// ---------------------------------------------------------------------------------------------
// In the running game: what the trace does not show

// The default game in this process, taken through the menu to the start screen of level 1.
class LiveLevel : public ::testing::Test {
protected:
    void Open(uint64_t seed, const std::string& script) {
        SessionOptions o;
        o.save = ":memory:";
        o.seed = seed;
        session_ = std::make_unique<Session>(o);
        session_->Start(0);
        std::string err;
        ScriptText walk;
        walk.ToLevel(1, true).Line(script);
        // Strict: a refused tap or a mistyped name stops the walk instead of passing unseen.
        ASSERT_EQ(ScriptRunner(world(), {.strict = true}).Run(Script::Parse(walk.text(), "live.sk"), err),
                  ScriptResult::Done)
            << err;
    }
    World& world() { return session_->world(); }
    KDR_Spawnpoint* Point(const std::string& name) {
        GameObject* go = world().FindByPath("/SpawnPoints/" + name);
        return go ? go->GetComponent<KDR_Spawnpoint>() : nullptr;
    }
    std::string NameAt(Vector3 p) {
        for (KDR_Spawnpoint* sp : world().FindObjectsOfType<KDR_Spawnpoint>())
            if (Vector3::Distance(sp->transform().position(), p) < 1e-3f) return sp->gameObject().name;
        return "";
    }

    std::unique_ptr<Session> session_;
};

struct SightCase {
    const char* from;                      // the spawn point the player stands on
    std::vector<std::string> available;    // in the ring and in sight
    std::vector<std::string> unavailable;  // inside the ring, out of range, or hidden
};

void PrintTo(const SightCase& c, std::ostream* os) { *os << "from " << c.from; }

class ArenaSensor : public LiveLevel, public ::testing::WithParamInterface<SightCase> {};

// The player's sensor in the authored arena: scaled wall boxes and the other spawn points block
// the line of sight; points close to a ring edge or grazing a wall are left out of the table.
TEST_P(ArenaSensor, OffersTheSpawnPointsInTheRingThatThePlayerCanSee) {
    const SightCase& c = GetParam();
    Open(3, "until screen GamePlay MissionPannel timeout 15\n");
    GameObject* player = world().FindByPath("/Player");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(Point(c.from), nullptr);
    player->transform().set_position(Point(c.from)->transform().position());
    world().Get<PhysicsWorld>().SyncTransforms();
    KDR_Sensore::Instance()->Puls();
    for (const auto& name : c.available) {
        ASSERT_NE(Point(name), nullptr) << name;
        EXPECT_TRUE(Point(name)->IsPawnPointAvailable()) << name;
    }
    for (const auto& name : c.unavailable) {
        ASSERT_NE(Point(name), nullptr) << name;
        EXPECT_FALSE(Point(name)->IsPawnPointAvailable()) << name;
    }
    // The spawner's refresh offers exactly what the pulse marked.
    auto* spawner = KDR_NPC_Spawning_System::Instance().get();
    ASSERT_NE(spawner, nullptr);
    spawner->UpdateTheListOfvailableSpawnPoints();
    std::set<std::string> offered;
    for (const auto& sp : spawner->AvailableSpawnPoints) offered.insert(sp->gameObject().name);
    for (const auto& name : c.available) EXPECT_TRUE(offered.count(name)) << name;
    for (const auto& name : c.unavailable) EXPECT_FALSE(offered.count(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(DefaultArena, ArenaSensor,
                         ::testing::Values(
                             // Beside the middle wall: the near ring is too close, the far side hides behind the wall,
                             // and two points stand behind others.
                             SightCase{"SP22",
                                       {"SP01", "SP02", "SP04", "SP07", "SP17", "SP20"},
                                       {"SP14", "SP15", "SP21", "SP23", "SP24", "SP06", "SP09", "SP10", "SP11", "SP18",
                                        "SP19", "SP08", "SP12"}},
                             // On the east edge: the west half of the arena is out of range.
                             SightCase{
                                 "SP01",
                                 {"SP03", "SP14", "SP19", "SP21", "SP22", "SP24"},
                                 {"SP04", "SP05", "SP06", "SP08", "SP09", "SP10", "SP15", "SP16", "SP17", "SP18"}},
                             // Behind the short south-east wall.
                             SightCase{"SP12",
                                       {"SP02", "SP13", "SP14"},
                                       {"SP20", "SP18", "SP19", "SP23", "SP24", "SP03", "SP05", "SP07", "SP09"}}),
                         [](const ::testing::TestParamInfo<SightCase>& info) { return std::string(info.param.from); });

TEST_F(LiveLevel, EveryWaypointGroupHoldsDistinctSpawnPointsThatWereInSightAtTheStart) {
    std::set<std::string> starts;
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The routes are built half a second after the start screen comes up.
        Open(seed, "until screen GamePlay MissionPannel timeout 15\nwait 0.6\n");
        auto* manager = KDR_Shooter_GamePlayManager::Instance().get();
        auto* spawner = KDR_NPC_Spawning_System::Instance().get();
        ASSERT_TRUE(manager && spawner);
        starts.insert(NameAt(world().FindByPath("/Player")->transform().position()));

        std::set<std::string> available;
        for (const auto& sp : spawner->AvailableSpawnPoints) available.insert(sp->gameObject().name);
        const size_t perGroup = static_cast<size_t>(manager->NumberOfPathPointInAOneGroup);
        // With fewer points in sight than a group needs, the first group takes them all and
        // no further group is made.
        const size_t groups = available.size() >= perGroup ? static_cast<size_t>(manager->NumberOfWaypointGroups) : 1;
        ASSERT_EQ(manager->RandomWaypoints.size(), groups);
        for (const auto& groupObject : manager->RandomWaypoints) {
            ASSERT_TRUE(groupObject);
            auto* group = groupObject->GetComponent<WaypointGroup>();
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->waypoints.size(), std::min(perGroup, available.size()));
            std::set<std::string> points;
            for (const auto& wp : group->waypoints) {
                ASSERT_TRUE(wp);
                const std::string name = NameAt(wp->position());
                EXPECT_TRUE(available.count(name)) << "a waypoint off the available spawn points: " << name;
                points.insert(name);
            }
            EXPECT_EQ(points.size(), group->waypoints.size()) << "a spawn point twice in one group";
        }
    }
    EXPECT_GE(starts.size(), 3u) << "the seeds should start the player at several places";
}

// Auto-shoot switched off in one level stays off, flag and switch alike, in the next level of
// the run and in the next run on the same save.
TEST_F(Scenario, AutoShootSwitchedOffStaysOffInTheNextLevelAndTheNextRun) {
    auto state = [](World& world) {
        auto* toggle = world.FindByPath("/Canvas/HeadsUp/AutoShoot")->GetComponent<Toggle>();
        return std::pair<bool, bool>{KDR_Shooter_GamePlayManager::EnableAutoShoot(), toggle->isOn()};
    };
    const std::pair<bool, bool> off{false, false};
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        SessionOptions o;
        o.save = save_;
        o.seed = 5;
        Session session(o);
        session.Start(0);
        ScriptRunner runner(session.world(), {.strict = true});
        std::string err;
        auto play = [&](const std::string& text) {
            ASSERT_EQ(runner.Run(Script::Parse(text, "autoshoot.sk"), err), ScriptResult::Done) << err;
        };
        ScriptText walk;
        walk.ToLevel(1, run == 1).Line("until screen GamePlay MissionPannel timeout 15");
        play(walk.text());
        if (run == 1) {
            EXPECT_EQ(state(session.world()), (std::pair<bool, bool>{true, true}));
            play("press /Canvas/MissionPannel/Start\nframes 2\ntoggle /Canvas/HeadsUp/AutoShoot off\n");
            EXPECT_EQ(state(session.world()), off);
            // The next level of this run: the scene loads again.
            play(
                "press /Canvas/HeadsUp/PauseButton\nframes 2\npress /Canvas/Pause/Restart\n"
                "until screen GamePlay MissionPannel timeout 15\n");
        }
        EXPECT_EQ(state(session.world()), off);
        play("press /Canvas/MissionPannel/Start\nwait 3\n");
        EXPECT_EQ(state(session.world()), off);
        EXPECT_FALSE(session.world().store().LoadBool("AUTOSHOOT"));
    }
}

}  // namespace
}  // namespace sk::test
