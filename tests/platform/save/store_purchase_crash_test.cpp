// Kills a process in the middle of purchases over and over on one file: a purchase saves the
// coins and an object's lock as one change, so after every kill the file must hold either both
// or neither, never coins taken without the object or the object without the coins.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <optional>
#include <random>
#include <stdexcept>

#include "platform/save/sqlite_store.h"
#include "save_test_util.h"

#include "killable_child.h"

// A namespace of its own: the tests of a folder compile together in unity batches, and this
// file's helpers share names with another's.
namespace sk::store_purchase_crash_test {
namespace {

using Clock = std::chrono::steady_clock;
using test::Drain;

constexpr int kRounds = 20;
constexpr std::array<int32_t, 4> kPrices = {500, 900, 1500, 2500};
constexpr int32_t kStartCoins = 100'000;

std::string LockKey(size_t n) { return "OBJECT_LOCK" + std::to_string(n); }

struct Shop {
    int32_t coins = kStartCoins;
    std::array<bool, kPrices.size()> locked{true, true, true, true};

    bool operator==(const Shop&) const = default;

    // Purchase seq: object seq % N is bought when locked, sold back otherwise (so the loop never
    // runs out of coins). Returns the change it saves.
    std::vector<StoreEntry> Next(int32_t seq) {
        const size_t n = static_cast<size_t>(seq) % kPrices.size();
        coins += locked[n] ? -kPrices[n] : kPrices[n];
        locked[n] = !locked[n];
        return {StoreEntry::Bool(LockKey(n), locked[n]), StoreEntry::Int("COINS", coins)};
    }
    // What any consistent store holds: coins and owned objects always add up to the start.
    int32_t Worth() const {
        int32_t w = coins;
        for (size_t n = 0; n < kPrices.size(); ++n) w += locked[n] ? 0 : kPrices[n];
        return w;
    }
    static Shop Read(const SaveStore& s) {
        Shop shop;
        shop.coins = s.LoadInt("COINS", kStartCoins);
        for (size_t n = 0; n < kPrices.size(); ++n) shop.locked[n] = s.LoadBool(LockKey(n), true);
        return shop;
    }
};

[[noreturn]] void BuyUntilKilled(const std::string& path, int fd) {
    try {
        auto store = SqliteStore::Open(path);
        Shop shop = Shop::Read(*store);
        for (int32_t seq = 0;; ++seq) {
            store->SaveTogether(shop.Next(seq));
            if (::write(fd, &seq, sizeof seq) != static_cast<ssize_t>(sizeof seq)) _exit(3);
        }
    } catch (...) {
        _exit(2);
    }
}

TEST(StorePurchaseCrashTest, AKilledPurchaseLeavesBothKeysOrNeither) {
    unsigned seed = 20261224;
    if (const char* s = std::getenv("SKIRMISH_CRASH_SEED")) seed = static_cast<unsigned>(std::strtoul(s, nullptr, 10));
    SCOPED_TRACE("seed " + std::to_string(seed) + " (set SKIRMISH_CRASH_SEED to replay another)");
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delay_us(1'000, 15'000);

    test::ScratchDir dir;
    const std::string path = dir.File("progress.db");
    Shop known;  // the state every returned purchase promised
    int purchases = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string buffer;
        int status = 0;
        {
            test::KillableChild buyer([&](int fd) { BuyUntilKilled(path, fd); });
            // Odd rounds wait for a first purchase, so a slow machine still kills in the middle.
            if (round % 2 == 1) {
                Drain(buyer.fd(), buffer, Clock::now() + std::chrono::seconds(5), sizeof(int32_t));
                ASSERT_FALSE(buffer.empty()) << "the buyer made no purchase within 5 s";
            }
            Drain(buyer.fd(), buffer, Clock::now() + std::chrono::microseconds(delay_us(rng)));
            status = buyer.Kill();
            Drain(buyer.fd(), buffer, std::nullopt);
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the buyer stopped by itself, exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        ASSERT_EQ(buffer.size() % sizeof(int32_t), 0u);
        const int32_t reported = static_cast<int32_t>(buffer.size() / sizeof(int32_t));
        Shop expected = known;
        for (int32_t seq = 0; seq < reported; ++seq) expected.Next(seq);
        purchases += reported;
        // The purchase after the last report may have returned unreported; it may be there whole.
        Shop withInFlight = expected;
        withInFlight.Next(reported);

        auto store = SqliteStore::Open(path);
        EXPECT_EQ(test::RawDb(path).Query("PRAGMA integrity_check"), "ok");
        const Shop stored = Shop::Read(*store);
        EXPECT_EQ(stored.Worth(), kStartCoins) << "coins " << stored.coins << " do not match the objects owned";
        ASSERT_TRUE(stored == expected || stored == withInFlight) << reported << " purchases reported this round";
        known = stored;
    }
    RecordProperty("purchases", purchases);
}

}  // namespace
}  // namespace sk::store_purchase_crash_test
