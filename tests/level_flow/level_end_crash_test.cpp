// Kills a process that passes levels over and over on one progress file, shooting and driving
// levels in turn, at random moments. A passed level saves its stars, its bonus and the next
// level's unlock as one change, so after every kill the file holds a whole number of passed
// levels: never stars without their coins, or coins without the unlock.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "core/kdr_constants.h"
#include "core/progress_keys.h"
#include "level_flow/driving_missions.h"
#include "level_flow_fixture.h"
#include "platform/save/killable_child.h"
#include "platform/save/save_test_util.h"
#include "platform/save/sqlite_store.h"
#include "shooting/manager_fixture.h"

namespace sk::test::level_end_crash_test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 200;
constexpr int kBonus = 100;
// Levels of a mode in the fixtures' data container (a mode record's default): mode 0 is played
// to its end, later modes lie outside the container.
constexpr int kLevelsPerMode = 20;

// The level the n-th pass (from 0) plays: modes in turn, each from its first level to its last.
int ModeOf(int n) { return n / kLevelsPerMode; }
int LevelOf(int n) { return n % kLevelsPerMode + 1; }

// Passes level LevelOf(n) of ModeOf(n), an even n as a shooting level whose wave is cleared, an
// odd n as a driving level whose finish is reached: the game's own end of each.
void PassLevel(const std::string& path, int n) {
    TestWorld w;
    w.world.SetStore(SqliteStore::Open(path));
    KDR_Constants::ModesNumber() = ModeOf(n);
    KDR_Constants::CurrentlySelectedLevel() = LevelOf(n);
    const nlohmann::json bonus = {{"GiveFixBonus", true}, {"FixBonus", kBonus}};
    if (n % 2 == 0) {
        LevelOptions o;
        o.container = true;
        o.level = {{"levelInfoForShootingGames", {{"MissionNoDamageToPlayer", true}}}};
        o.gui = bonus;
        w.Build(LevelScene(o).dump());
        w.Seconds(0.7);
        auto* manager = w.Get<KDR_Shooter_GamePlayManager>("/Manager");
        manager->StartGameButtonpressed();
        manager->CheckMissionsAtTheEndWhenAllEnemiesDie();
    } else {
        FlowOptions o;
        o.container = true;
        o.gui = bonus;
        w.Build(FlowScene(o).dump());
        w.Build(R"([{"name": "Driving", "components": [{"type": "KDR_General_GamePlayManager"}]},
                    {"name": "Missions", "components": [{"type": "DrivingMissions"}]}])");
        // What the finish's feedback binding calls.
        w.Get<DrivingMissions>("/Missions")->RecordStars();
        w.Get<KDR_General_GUI_Manager>("/Level")->LevelPassed();
    }
}

// How many levels the stored coins pay for; the passes made so far.
int PassesPaid(const SaveStore& store) {
    return (store.LoadInt(ProgressKeys::COINS, KDR_Constants::Values{}.InitialCoins) -
            KDR_Constants::Values{}.InitialCoins) /
           kBonus;
}

[[noreturn]] void PassUntilKilled(const std::string& path, int fd) {
    try {
        int n = PassesPaid(*SqliteStore::Open(path));
        for (;; ++n) {
            PassLevel(path, n);
            const int32_t done = n + 1;
            if (::write(fd, &done, sizeof done) != static_cast<ssize_t>(sizeof done)) _exit(3);
        }
    } catch (...) {
        _exit(2);
    }
}

// The stars, coins and unlocked levels after `passes` whole passes, as "KEY=value" lines.
std::map<std::string, int32_t> AfterPasses(int passes) {
    std::map<std::string, int32_t> keys;
    keys[std::string(ProgressKeys::COINS)] = KDR_Constants::Values{}.InitialCoins + passes * kBonus;
    for (int n = 0; n < passes; ++n) {
        for (int star = 1; star <= 3; ++star) keys[ProgressKeys::StarKey(ModeOf(n), LevelOf(n) - 1, star)] = 1;
        keys[ProgressKeys::LastUnlockLevelKey(ModeOf(n))] = LevelOf(n) + 1;
    }
    return keys;
}

// The keys of a level's outcome in the file (the level's other saves, such as AUTOSHOOT, left out).
std::map<std::string, int32_t> OutcomeKeys(const SaveStore& store) {
    std::map<std::string, int32_t> keys;
    for (const StoreEntry& e : store.All())
        if (e.key == ProgressKeys::COINS || e.key.starts_with("MODE") ||
            e.key.starts_with(ProgressKeys::LAST_UNLOCK_LEVEL))
            keys[e.key] = e.value;
    if (!keys.count(std::string(ProgressKeys::COINS)))
        keys[std::string(ProgressKeys::COINS)] = KDR_Constants::Values{}.InitialCoins;
    return keys;
}

std::string Listed(const std::map<std::string, int32_t>& keys) {
    std::string out;
    for (const auto& [k, v] : keys) out += k + "=" + std::to_string(v) + " ";
    return out;
}

TEST(LevelEndCrashTest, AKilledLevelEndLeavesEveryPassWholeOrNotAtAll) {
    unsigned seed = 20270104;
    if (const char* s = std::getenv("SKIRMISH_CRASH_SEED")) seed = static_cast<unsigned>(std::strtoul(s, nullptr, 10));
    SCOPED_TRACE("seed " + std::to_string(seed) + " (set SKIRMISH_CRASH_SEED to replay another)");
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delay_us(500, 12'000);

    ScratchDir dir;
    const std::string path = dir.File("progress.db");
    int known = 0;  // passes the file held after the last kill
    int reported = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string buffer;
        int status = 0;
        {
            KillableChild player([&](int fd) { PassUntilKilled(path, fd); });
            // Every fourth round waits for a first pass, so a slow machine still kills in the middle.
            if (round % 4 == 3) {
                Drain(player.fd(), buffer, Clock::now() + std::chrono::seconds(10), sizeof(int32_t));
                ASSERT_FALSE(buffer.empty()) << "no level was passed within 10 s";
            }
            Drain(player.fd(), buffer, Clock::now() + std::chrono::microseconds(delay_us(rng)));
            status = player.Kill();
            Drain(player.fd(), buffer, std::nullopt);
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the player stopped by itself, exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        ASSERT_EQ(buffer.size() % sizeof(int32_t), 0u);
        int last = known;
        if (!buffer.empty()) {
            int32_t v = 0;
            std::memcpy(&v, buffer.data() + buffer.size() - sizeof v, sizeof v);
            last = v;
            reported += static_cast<int>(buffer.size() / sizeof v);
        }

        auto store = SqliteStore::Open(path);
        EXPECT_EQ(RawDb(path).Query("PRAGMA integrity_check"), "ok");
        const int paid = PassesPaid(*store);
        // Every pass that reported itself is in; the one after it may have finished unreported.
        ASSERT_TRUE(paid == last || paid == last + 1) << "coins pay for " << paid << " passes, " << last << " reported";
        ASSERT_EQ(Listed(OutcomeKeys(*store)), Listed(AfterPasses(paid))) << "a pass was saved in part";
        known = paid;
    }
    RecordProperty("passes", known);
    RecordProperty("reported", reported);
}

}  // namespace
}  // namespace sk::test::level_end_crash_test
