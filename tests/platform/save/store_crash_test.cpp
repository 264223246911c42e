// Kills a process in the middle of saving, over and over on one file, and checks
// that the file stays a sound database holding every save that had returned.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <random>

#include "platform/save/sqlite_store.h"
#include "save_test_util.h"

#include "killable_child.h"

namespace sk {
namespace {

using Clock = std::chrono::steady_clock;
using test::Drain;

constexpr int kRounds = 20;
constexpr int kKeys = 40;

// What the child reports after a save returned: the save's place in its sequence
// and what it stored, so the parent can check the report against the sequence.
struct Report {
    int32_t seq;
    int32_t key;
    int32_t value;
};
static_assert(sizeof(Report) <= PIPE_BUF, "reports must reach the pipe whole");

struct Save {
    int32_t key;
    bool is_bool;
    int32_t value;
};

// The child's seq-th save in a round. Deterministic, so the parent knows which save
// was in flight when the kill landed. Some keys switch type between rounds so that
// type replacement is interrupted too.
Save NthSave(int round, int32_t seq) {
    Save s;
    s.key = seq % kKeys;
    s.is_bool = s.key % 5 == 0 && round % 2 == 1;
    s.value = s.is_bool ? (seq / kKeys) % 2 : round * 1'000'000 + seq;
    return s;
}

std::string KeyName(int32_t key) { return "key" + std::to_string(key); }

StoreEntry EntryOf(const Save& s) {
    return {KeyName(s.key), s.is_bool ? StoreEntry::Type::Bool : StoreEntry::Type::Int, s.value};
}

[[noreturn]] void SaveUntilKilled(const std::string& path, int round, int fd) {
    try {
        auto store = SqliteStore::Open(path);
        for (int32_t seq = 0;; ++seq) {
            const Save s = NthSave(round, seq);
            if (s.is_bool) store->SaveBool(KeyName(s.key), s.value != 0);
            else store->SaveInt(KeyName(s.key), s.value);
            const Report r{seq, s.key, s.value};
            if (::write(fd, &r, sizeof r) != static_cast<ssize_t>(sizeof r)) _exit(3);
        }
    } catch (...) {
        _exit(2);
    }
}

std::vector<StoreEntry> Sorted(const std::map<std::string, StoreEntry>& m) {
    std::vector<StoreEntry> v;
    for (const auto& [k, e] : m) v.push_back(e);
    return v;
}

TEST(StoreCrashTest, KilledSaverLosesNothingThatReturned) {
    unsigned seed = 20240611;
    if (const char* s = std::getenv("SKIRMISH_CRASH_SEED")) seed = static_cast<unsigned>(std::strtoul(s, nullptr, 10));
    SCOPED_TRACE("seed " + std::to_string(seed) + " (set SKIRMISH_CRASH_SEED to replay another)");
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delay_us(1'000, 15'000);

    test::ScratchDir dir;
    const std::string path = dir.File("progress.db");
    std::map<std::string, StoreEntry> durable;  // everything a returned save promised
    int reported_saves = 0;
    int in_flight_kept = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string buffer;
        int status = 0;
        {
            test::KillableChild saver([&](int fd) { SaveUntilKilled(path, round, fd); });
            // Even rounds count the delay from the start, so some kills land while the
            // store is being opened or created; odd rounds from the first returned save,
            // so a slow machine still gets kills in the middle of saving.
            if (round % 2 == 1) {
                Drain(saver.fd(), buffer, Clock::now() + std::chrono::seconds(5), sizeof(Report));
                ASSERT_FALSE(buffer.empty()) << "the saver made no save within 5 s";
            }
            Drain(saver.fd(), buffer, Clock::now() + std::chrono::microseconds(delay_us(rng)));
            status = saver.Kill();
            Drain(saver.fd(), buffer, std::nullopt);
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saver stopped by itself, exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        ASSERT_EQ(buffer.size() % sizeof(Report), 0u);

        int32_t next_seq = 0;
        for (size_t off = 0; off < buffer.size(); off += sizeof(Report)) {
            Report r;
            std::memcpy(&r, buffer.data() + off, sizeof r);
            const Save expected = NthSave(round, next_seq);
            ASSERT_EQ(r.seq, next_seq);
            ASSERT_EQ(r.key, expected.key);
            ASSERT_EQ(r.value, expected.value);
            durable.insert_or_assign(KeyName(r.key), EntryOf(expected));
            ++next_seq;
        }
        reported_saves += next_seq;

        // The save after the last report may have returned just before the kill
        // without being reported; it may be there, all earlier ones must be.
        std::map<std::string, StoreEntry> with_in_flight = durable;
        const StoreEntry in_flight = EntryOf(NthSave(round, next_seq));
        with_in_flight.insert_or_assign(in_flight.key, in_flight);

        std::unique_ptr<SqliteStore> store;
        ASSERT_NO_THROW(store = SqliteStore::Open(path));
        EXPECT_EQ(test::RawDb(path).Query("PRAGMA integrity_check"), "ok");
        const std::vector<StoreEntry> stored = store->All();
        if (stored == Sorted(with_in_flight) && stored != Sorted(durable)) {
            durable = with_in_flight;
            ++in_flight_kept;
        }
        ASSERT_EQ(stored, Sorted(durable)) << next_seq << " saves reported this round";
    }
    RecordProperty("reported_saves", reported_saves);
    RecordProperty("unreported_saves_kept", in_flight_kept);
}

}  // namespace
}  // namespace sk
