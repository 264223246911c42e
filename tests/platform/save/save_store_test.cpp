// The progress store's rules, checked against both implementations, and the file
// store's own duties: persistence, refusing foreign files, literal keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/save/memory_store.h"
#include "platform/save/sqlite_store.h"
#include "save_test_util.h"
#include "store_backends.h"

namespace sk {
namespace {

using test::RawDb;
using test::ScratchDir;
using testing::HasSubstr;
using Type = StoreEntry::Type;

// Each TYPED_TEST on this fixture runs once per backend, so a rule written here binds all of them.
// The base depends on the template parameter, which is why the tests must write `this->store`.
template <class Backend>
class SaveStoreTest : public test::StoreBackendTest<Backend> {};
TYPED_TEST_SUITE(SaveStoreTest, test::StoreBackends, test::StoreBackendNames);

// Keys that would break or change a statement if they were ever spliced into SQL,
// plus bytes that a C string or a pattern match would mangle.
const std::vector<std::string>& AwkwardKeys() {
    // Built once and returned by reference, so the order is the same in every test that goes by
    // index. The key with a zero byte is given its length 3, since a plain literal would end at
    // the zero and become a second "a".
    static const std::vector<std::string> keys = {
        "it's",
        "\"double\"",
        "'; DROP TABLE progress; --",
        "x') ON CONFLICT DO NOTHING; --",
        "%",
        "_",
        "a",
        std::string("a\0b", 3),
        "",
        "back\\slash",
        "ключ/уровень 1",
    };
    return keys;
}

// The probed keys differ from stored ones by a missing letter, an added space or the case, so
// matching by prefix, with trimming or without regard to case would show up.
TYPED_TEST(SaveStoreTest, MissingKeysYieldTheDefault) {
    this->store->SaveInt("level", 3);
    this->store->SaveBool("sound", true);
    // Neighbours of stored keys must not match them.
    for (const char* key : {"missing", "leve", "level ", "LEVEL", "soun"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(this->store->HasKey(key));
        EXPECT_EQ(this->store->LoadInt(key), 0);
        // Asking with two different defaults tells a default that is passed through from a fixed
        // fallback value.
        EXPECT_EQ(this->store->LoadInt(key, -7), -7);
        EXPECT_FALSE(this->store->LoadBool(key));
        EXPECT_TRUE(this->store->LoadBool(key, true));
    }
    EXPECT_TRUE(this->store->HasKey("level"));
    EXPECT_TRUE(this->store->HasKey("sound"));
}

// Saves both ends of the 32-bit range, replaces a value with the same type and with the other
// type, and then reads everything back singly and as a list.
TYPED_TEST(SaveStoreTest, LatestSaveWinsAndAllIsSortedByKey) {
    SaveStore& s = *this->store;
    s.SaveInt("score", INT32_MAX);
    s.SaveInt("best", INT32_MIN);
    s.SaveBool("unlocked", true);
    s.SaveBool("tutorial", false);
    s.SaveInt("score", -5);  // replaces
    s.SaveInt("mode", 2);
    s.SaveBool("mode", false);  // type changes with the value
    s.SaveBool("unlocked", false);

    // The defaults passed here differ from the stored values, so a lost key could not pass for a
    // successful read.
    EXPECT_EQ(s.LoadInt("score", 99), -5);
    EXPECT_EQ(s.LoadInt("best"), INT32_MIN);
    EXPECT_FALSE(s.LoadBool("unlocked", true));
    EXPECT_FALSE(s.LoadBool("tutorial", true));  // a stored false beats the default
    EXPECT_FALSE(s.LoadBool("mode", true));
    // "mode" was an int first and a bool last. The old int must be gone, and reading it as one is
    // an error rather than a conversion of false to 0.
    EXPECT_THROW(s.LoadInt("mode"), StoreError);

    // Eight saves leave five entries, one per key, in key order and not in the order of saving. A
    // bool is listed with the value 0 or 1.
    const std::vector<StoreEntry> expected = {
        {"best", Type::Int, INT32_MIN}, {"mode", Type::Bool, 0},     {"score", Type::Int, -5},
        {"tutorial", Type::Bool, 0},    {"unlocked", Type::Bool, 0},
    };
    EXPECT_EQ(s.All(), expected);
}

// Each mismatch is tried with and without a default, because a default stands in for a missing key
// and must not hide a wrong type.
TYPED_TEST(SaveStoreTest, ReadingWithTheOtherTypeNamesKeyAndBothTypes) {
    SaveStore& s = *this->store;
    s.SaveInt("coins", 12);
    s.SaveBool("muted", true);
    struct Case {
        const char* key;
        const char* stored;
        const char* requested;
        std::function<void()> read;
    };
    const Case cases[] = {
        {"coins", "int", "bool", [&] { s.LoadBool("coins"); }},
        {"coins", "int", "bool", [&] { s.LoadBool("coins", true); }},
        {"muted", "bool", "int", [&] { s.LoadInt("muted"); }},
        {"muted", "bool", "int", [&] { s.LoadInt("muted", 42); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " as " + c.requested);
        // Caught by hand instead of with EXPECT_THROW, as the message has to be examined for the
        // key, the stored type and the requested type.
        try {
            c.read();
            ADD_FAILURE() << "no StoreError";
        } catch (const StoreError& e) {
            EXPECT_THAT(e.what(), HasSubstr(std::string("\"") + c.key + "\""));
            EXPECT_THAT(e.what(), HasSubstr(std::string("holds a ") + c.stored));
            EXPECT_THAT(e.what(), HasSubstr(std::string("read as ") + c.requested));
        }
    }
    // The failed reads changed nothing.
    EXPECT_EQ(s.LoadInt("coins"), 12);
    EXPECT_TRUE(s.LoadBool("muted"));
}

TYPED_TEST(SaveStoreTest, KeysAreStoredLiterally) {
    SaveStore& s = *this->store;
    const auto& keys = AwkwardKeys();
    // Every key gets its own number, and all are saved before the first is read. If "a" (106) and
    // the key with the zero byte (107) were taken for one key, the later save would replace the
    // earlier and the read of "a" would fail.
    for (size_t i = 0; i < keys.size(); ++i) s.SaveInt(keys[i], static_cast<int32_t>(100 + i));

    std::vector<StoreEntry> expected;
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(testing::PrintToString(keys[i]));
        EXPECT_EQ(s.LoadInt(keys[i], -1), static_cast<int32_t>(100 + i));
        expected.push_back({keys[i], Type::Int, static_cast<int32_t>(100 + i)});
    }
    // std::string compares bytes as unsigned values, so the empty key comes first and the Cyrillic
    // one, whose UTF-8 bytes lie above ASCII, comes last. `All` has to sort the same way in every
    // backend.
    std::sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.key < b.key; });
    EXPECT_EQ(s.All(), expected);
}

TYPED_TEST(SaveStoreTest, ObserverSeesEachSaveOnceItIsReadable) {
    SaveStore& s = *this->store;
    std::vector<StoreEntry> seen;
    std::vector<bool> readable;
    // The observer reads from the store while the save that called it is still under way, so a
    // store must have the new value in place, and accept reads, before it calls out.
    s.SetObserver([&](const StoreEntry& e) {
        seen.push_back(e);
        // The default is chosen to differ from the value saved, so a key that is not yet readable
        // gives false. For 4 the default is ~4 = -5, and for a saved false it is true.
        readable.push_back(e.type == Type::Int ? s.LoadInt(e.key, ~e.value) == e.value
                                               : s.LoadBool(e.key, e.value == 0) == (e.value != 0));
    });
    s.SaveInt("level", 4);
    s.SaveBool("level", true);
    s.SaveBool("hard", false);
    s.SaveInt("level", -1);
    // Reads must not reach the observer: the list compared below holds the four saves and nothing
    // for these two calls.
    s.LoadInt("level");
    s.All();

    const std::vector<StoreEntry> expected = {
        {"level", Type::Int, 4}, {"level", Type::Bool, 1}, {"hard", Type::Bool, 0}, {"level", Type::Int, -1}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(readable, std::vector<bool>(expected.size(), true));

    // A null observer ends the reports, and saving afterwards must still work.
    s.SetObserver(nullptr);
    s.SaveInt("level", 5);
    EXPECT_EQ(seen.size(), expected.size());
}

// ---- The file store's own duties.

std::vector<std::string> Listing(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // directory_iterator gives its entries in no particular order, so they are sorted to make two
    // listings comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// Three sessions on one path: the first writes, the second reads and overwrites, the third must
// find what the second left. The stores of the first two close at the end of their blocks, before
// the next one opens.
TEST(SqliteStoreTest, EverySaveSurvivesReopening) {
    ScratchDir dir;
    const std::string path = dir.File("nested/deeper/progress.db");  // parents do not exist yet
    const auto& keys = AwkwardKeys();
    {
        auto store = SqliteStore::Open(path);
        store->SaveInt("score", 10);
        store->SaveBool("unlocked", true);
        store->SaveInt("mode", 1);
        // The value follows from the key's length, so it can be worked out again after reopening:
        // "it's" has 4 bytes and gets true, "a" has 1 and gets false.
        for (const std::string& k : keys) store->SaveBool(k, k.size() % 2 == 0);
    }
    std::vector<StoreEntry> expected;
    {
        auto store = SqliteStore::Open(path);
        EXPECT_EQ(store->LoadInt("score"), 10);
        EXPECT_TRUE(store->LoadBool("unlocked"));
        // The default is the opposite of the value expected, so a key lost on the way to disk
        // fails here.
        for (const std::string& k : keys) EXPECT_EQ(store->LoadBool(k, k.size() % 2 != 0), k.size() % 2 == 0);
        store->SaveInt("score", 11);
        // "mode" was saved as an int in the first session; the change of type has to last as well
        // as the change of value.
        store->SaveBool("mode", true);
        expected = store->All();
    }
    auto store = SqliteStore::Open(path);
    EXPECT_EQ(store->All(), expected);
    EXPECT_EQ(store->LoadInt("score"), 11);
    EXPECT_TRUE(store->LoadBool("mode"));
    // The three extra entries are score, unlocked and mode. Overwriting them in the second session
    // added no rows.
    EXPECT_EQ(expected.size(), keys.size() + 3);
}

// Looks at the closed store through a plain SQLite connection, so the on-disk format is pinned
// independently of the code that reads it back.
TEST(SqliteStoreTest, FileIsATaggedDatabaseWithKeysAsPlainRows) {
    ScratchDir dir;
    const std::string path = dir.File("progress.db");
    {
        auto store = SqliteStore::Open(path);
        store->SaveInt("'; DROP TABLE progress; --", 7);
        store->SaveBool("it's", true);
    }
    RawDb raw(path, SQLITE_OPEN_READONLY);
    // The id and the version in the database header are what mark a file as a store; the cases of
    // refused files below vary them one at a time.
    EXPECT_EQ(raw.Query("PRAGMA application_id"), std::to_string(SqliteStore::kApplicationId));
    EXPECT_EQ(raw.Query("PRAGMA user_version"), "1");
    EXPECT_EQ(raw.Query("PRAGMA journal_mode"), "wal");
    // The result is this one name, so the key that spells out a DROP TABLE did no harm and no
    // helper tables were added.
    EXPECT_EQ(raw.Query("SELECT name FROM sqlite_schema WHERE type = 'table'"), "progress");
    EXPECT_EQ(raw.Query("SELECT key, type, value FROM progress ORDER BY key"),
              "'; DROP TABLE progress; --|int|7\nit's|bool|1");
}

TEST(SqliteStoreTest, RefusesFilesThatAreNotStoresAndLeavesThemUntouched) {
    // `make` puts a file at the given path, and `problem` is a part of the message that opening it
    // must give.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* problem;
    };
    const Case cases[] = {
        {"text file", [](const std::string& p) { test::WriteBytes(p, "level=3\nsound=on\n"); },
         "not an SQLite database"},
        {"short binary file", [](const std::string& p) { test::WriteBytes(p, std::string("SQL\0\x01", 5)); },
         "not an SQLite database"},
        {"foreign database",
         [](const std::string& p) {
             // A healthy database whose application_id was not set and so is SQLite's default of
             // 0, which is not the store's.
             RawDb db(p);
             db.Exec("CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes(body) VALUES ('hi');");
         },
         "another application"},
        {"foreign database shaped like ours",
         [](const std::string& p) {
             // Table name and version fit, so the application id is all that gives this file away.
             RawDb db(p);
             db.Exec(
                 "PRAGMA application_id = 1234; PRAGMA user_version = 1;"
                 "CREATE TABLE progress(key TEXT PRIMARY KEY, type TEXT NOT NULL, value INTEGER NOT NULL);");
         },
         "another application"},
        {"foreign database with unmerged changes in its WAL",
         [](const std::string& p) {
             RawDb db(p);
             db.Exec("PRAGMA journal_mode = WAL; CREATE TABLE notes(body TEXT);");
             // SQLite normally merges the WAL and deletes it when the last connection closes.
             // Keeping it leaves the row inserted next in the WAL alone, and a refusal must not
             // merge it into the database as a side effect.
             db.KeepWalOnClose();
             db.Exec("INSERT INTO notes VALUES ('pending');");
         },
         "another application"},
        {"store of a newer version",
         [](const std::string& p) {
             // The id is right and the version is one higher than the 1 that the store writes, so
             // the file must be refused rather than used as an older layout.
             RawDb db(p);
             db.Exec("PRAGMA application_id = " + std::to_string(SqliteStore::kApplicationId) +
                     "; PRAGMA user_version = 2;"
                     "CREATE TABLE progress(key TEXT PRIMARY KEY, type TEXT NOT NULL, value INTEGER NOT NULL);");
         },
         "newer version"},
        {"store of ours by id and version with another layout",
         [](const std::string& p) {
             // The columns have the expected names, but the table's definition is not the one the
             // store creates. Id and version alone are therefore not enough to accept a file.
             RawDb db(p);
             db.Exec("PRAGMA application_id = " + std::to_string(SqliteStore::kApplicationId) +
                     "; PRAGMA user_version = 1;"
                     "CREATE TABLE progress(key TEXT PRIMARY KEY, type TEXT NOT NULL, value INTEGER NOT NULL);");
         },
         "not the one this build writes"},
        {"store of ours by id and version without its table",
         [](const std::string& p) {
             // Carries the right id and version, so the refusal has to come from looking for the
             // table itself.
             RawDb db(p);
             db.Exec("PRAGMA application_id = " + std::to_string(SqliteStore::kApplicationId) +
                     "; PRAGMA user_version = 1; CREATE TABLE notes(body TEXT);");
         },
         "no progress table"},
        {"store of ours with a damaged first page",
         [](const std::string& p) {
             // The temporary store closes at the end of this statement, before the bytes are read
             // and changed.
             SqliteStore::Open(p)->SaveInt("COINS", 5);
             std::string bytes = test::ReadBytes(p);
             // An SQLite file begins with a header of 100 bytes. Overwriting the 100 bytes after
             // it keeps the id and version readable while the first page's content is broken,
             // which leads to the message about a damaged store and not to one about a foreign
             // file.
             for (size_t i = 100; i < 200; ++i) bytes[i] = '\x33';
             test::WriteBytes(p, bytes);
         },
         "damaged progress store"},
        {"database with a stray rollback journal",
         [](const std::string& p) {
             {
                 // The inner block closes the database first, so the journal written afterwards is
                 // not touched by this connection.
                 RawDb db(p);
                 db.Exec("CREATE TABLE notes(body TEXT);");
             }
             test::WriteBytes(p + "-journal", std::string(512, '\x7f'));
         },
         "stray journal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string path = dir.File("progress.db");
        c.make(path);
        // The database, its WAL, its journal and the folder's listing are recorded before the
        // attempt, since opening an SQLite file can change or create any of them.
        const std::string before = test::ReadBytes(path);
        const std::string wal_before = test::ReadBytes(path + "-wal");
        const std::string journal_before = test::ReadBytes(path + "-journal");
        const auto listing = Listing(dir.path());
        try {
            SqliteStore::Open(path);
            ADD_FAILURE() << "opened";
        } catch (const StoreError& e) {
            EXPECT_THAT(e.what(), HasSubstr(path));
            EXPECT_THAT(e.what(), HasSubstr(c.problem));
        }
        // Compared inside EXPECT_TRUE so that a failure prints the path and not the binary content
        // of both files.
        EXPECT_TRUE(test::ReadBytes(path) == before) << path << " was modified";
        EXPECT_TRUE(test::ReadBytes(path + "-wal") == wal_before) << path << "-wal was modified";
        EXPECT_TRUE(test::ReadBytes(path + "-journal") == journal_before) << path << "-journal was modified";
        EXPECT_EQ(Listing(dir.path()), listing);  // no journal or WAL left beside it either
    }
}

// A value whose storage class is not its key's type (a hand edit, another tool) is an error
// naming the key, never read as a number and never overwritten.
TEST(SqliteStoreTest, AValueOfTheWrongStorageClassIsReportedUnderItsKey) {
    // Each statement edits the stored row behind the store's back. The last one leaves a proper
    // integer, yet 5 is not a value a bool can have.
    struct Case {
        const char* sql;
        const char* problem;
    } cases[] = {
        {"UPDATE progress SET value = 1.5 WHERE key = 'COINS'", "stored as a real number"},
        {"UPDATE progress SET value = 'lots' WHERE key = 'COINS'", "stored as text"},
        {"UPDATE progress SET value = x'00' WHERE key = 'COINS'", "stored as a blob"},
        {"UPDATE progress SET type = 'bool', value = 5 WHERE key = 'COINS'", "a bool holds 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        ScratchDir dir;
        const std::string path = dir.File("progress.db");
        // The store creates the table itself, so the row edited below lies in a layout that
        // opening accepts.
        SqliteStore::Open(path)->SaveInt("COINS", 1200);
        {
            RawDb db(path);
            db.Exec(std::string("PRAGMA ignore_check_constraints = 1; ") + c.sql);
        }
        // quote() shows the storage class as well as the value: text comes in quotes and a blob as
        // X'00'. A change of class alone would therefore be noticed.
        const std::string before = RawDb(path).Query("SELECT quote(value) FROM progress WHERE key = 'COINS'");
        auto store = SqliteStore::Open(path);
        // Read twice, so that a first failure which repaired the row or upset the store would show
        // in the second.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                store->LoadInt("COINS", 1000);
                ADD_FAILURE() << "read";
            } catch (const StoreError& e) {
                EXPECT_THAT(e.what(), HasSubstr("\"COINS\""));
                // In the bool case LoadInt also asks for the wrong type, but the message expected
                // is the one about the bad value.
                EXPECT_THAT(e.what(), HasSubstr(c.problem));
            }
        }
        // One bad row makes the whole listing fail instead of being left out of it.
        EXPECT_THROW(store->All(), StoreError);
        // Closes the store before the file is read again with a separate connection.
        store.reset();
        EXPECT_EQ(RawDb(path).Query("SELECT quote(value) FROM progress WHERE key = 'COINS'"), before);
    }
}

// The file holds 64-bit integers; a saved value is 32 bits. Both ends of that range read back
// as they are, one beyond either end is an error under its key, never wrapped into range.
TEST(SqliteStoreTest, ValuesAreReadUpToBothEndsOfThe32BitRangeAndNotBeyond) {
    struct Case {
        // Wider than the store's values, so that the numbers one beyond either end can be written
        // down, such as 2147483648.
        long long stored;
        bool readable;
    } cases[] = {
        {INT32_MAX, true},
        {INT32_MIN, true},
        {static_cast<long long>(INT32_MAX) + 1, false},
        {static_cast<long long>(INT32_MIN) - 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ScratchDir dir;
        const std::string path = dir.File("progress.db");
        SqliteStore::Open(path)->SaveInt("COINS", 1200);
        {
            RawDb db(path);
            db.Exec("PRAGMA ignore_check_constraints = 1; UPDATE progress SET value = " + std::to_string(c.stored) +
                    " WHERE key = 'COINS'");
        }
        auto store = SqliteStore::Open(path);
        if (c.readable) {
            // The default 1000 is none of the stored numbers, so falling back to it would fail.
            EXPECT_EQ(store->LoadInt("COINS", 1000), c.stored);
            EXPECT_EQ(store->All(),
                      (std::vector<StoreEntry>{StoreEntry::Int("COINS", static_cast<int32_t>(c.stored))}));
            continue;
        }
        try {
            // Cut to 32 bits, 2147483648 would come out as -2147483648; a failure prints the
            // number that was read.
            const int32_t read = store->LoadInt("COINS", 1000);
            ADD_FAILURE() << "read as " << read;
        } catch (const StoreError& e) {
            EXPECT_THAT(e.what(), HasSubstr("\"COINS\""));
            EXPECT_THAT(e.what(), HasSubstr("value out of range"));
        }
        EXPECT_THROW(store->All(), StoreError);
        store.reset();
        // The refused number must still be in the file exactly as it was put there.
        EXPECT_EQ(RawDb(path).Query("SELECT value FROM progress WHERE key = 'COINS'"), std::to_string(c.stored));
    }
}

TEST(SqliteStoreTest, ALockHeldByAnotherConnectionIsReportedAfterTheBusyTimeout) {
    ScratchDir dir;
    const std::string path = dir.File("progress.db");
    // Opened before the lock is taken, so that the save, and not the opening, is what meets it.
    auto store = SqliteStore::Open(path);
    RawDb other(path);
    // BEGIN IMMEDIATE takes the write lock straight away, and the open transaction holds it until
    // the ROLLBACK below.
    other.Exec("BEGIN IMMEDIATE; INSERT INTO progress(key, type, value) VALUES ('X', 'int', 1);");
    try {
        store->SaveInt("COINS", 5);
        ADD_FAILURE() << "saved under another writer's lock";
    } catch (const StoreError& e) {
        EXPECT_THAT(e.what(), HasSubstr(path));
        EXPECT_THAT(e.what(), HasSubstr("locked by another process"));
        // The message names the time waited, so this text has to change together with the store's
        // busy timeout. The test itself takes about that long.
        EXPECT_THAT(e.what(), HasSubstr("2000 ms"));
    }
    other.Exec("ROLLBACK");
    // The same store object must work once the lock is gone; the failed save has not left it in a
    // state that needs reopening.
    store->SaveInt("COINS", 5);
    EXPECT_EQ(store->LoadInt("COINS", 0), 5);
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    // The space goes in front of every name but the first, so {"a", "b"} gives "a b" and an empty
    // list gives "".
    for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
}

// Run as nobody when the tests run as root; the scratch folder is opened to that user.
TEST(SqliteStoreTest, AReadOnlyFileIsReportedWhenOpened) {
    ScratchDir dir;
    ::chmod(dir.path().c_str(), 0777);
    const std::string path = dir.File("progress.db");
    // The body runs in a child process, where a failed EXPECT would not reach this test, so it
    // returns text instead: empty when all is well, otherwise what went wrong. No value at all
    // means that the child could not run as asked.
    const auto report = test::InChild(
        [&]() -> std::string {
            // The child creates the file itself, so its unprivileged user owns it and may change
            // its mode. Root would be able to write in spite of mode 0444.
            SqliteStore::Open(path)->SaveInt("COINS", 5);
            ::chmod(path.c_str(), 0444);
            const std::string before = test::ReadBytes(path);
            const auto listing = Listing(dir.path());
            try {
                SqliteStore::Open(path);
                return "opened";
            } catch (const StoreError& e) {
                // Just the start of the message is compared; what follows it is left open.
                if (!std::string(e.what()).starts_with(path + ": the progress file is read-only"))
                    return std::string("reported as: ") + e.what();
            }
            if (test::ReadBytes(path) != before) return "the file was modified";
            if (Listing(dir.path()) != listing) return "the folder holds " + Joined(Listing(dir.path()));
            return {};
        },
        /*unprivileged=*/true, dir.path());
    // A missing report is a limit of the environment, not a failed check, so the test is skipped.
    if (!report) GTEST_SKIP() << "root privileges cannot be given up here, or nobody cannot use " << dir.path();
    EXPECT_EQ(*report, "");
}

TEST(SqliteStoreTest, AStoreInAReadOnlyFolderIsReportedAsSuch) {
    ScratchDir dir;
    ::chmod(dir.path().c_str(), 0777);
    // A folder of its own inside the scratch folder, so that it can be closed to writing while the
    // scratch folder stays open.
    const std::string folder = dir.File("saves");
    const std::string path = folder + "/progress.db";
    const auto report = test::InChild(
        [&]() -> std::string {
            // Opening creates the folder as the child's user, who can then take away its write
            // permission. The file stays writable, so the folder is the sole obstacle.
            SqliteStore::Open(path)->SaveInt("COINS", 5);
            ::chmod(folder.c_str(), 0555);
            const std::string before = test::ReadBytes(path);
            const auto listing = Listing(folder);
            try {
                SqliteStore::Open(path);
                return "opened";
            } catch (const StoreError& e) {
                // Compared in full, as the message has to explain why a folder matters when the
                // file itself can be written.
                if (std::string(e.what()) != path + ": its folder " + folder +
                                                 " is read-only (Permission denied); the store keeps its "
                                                 "write-ahead log beside the file")
                    return std::string("reported as: ") + e.what();
            }
            if (test::ReadBytes(path) != before) return "the file was modified";
            if (Listing(folder) != listing) return "the folder holds " + Joined(Listing(folder));
            return {};
        },
        /*unprivileged=*/true, dir.path());
    ::chmod(folder.c_str(), 0777);
    if (!report) GTEST_SKIP() << "root privileges cannot be given up here, or nobody cannot use " << dir.path();
    EXPECT_EQ(*report, "");
}

// SQLite reads ":memory:" as a database in memory; given as a store's path it is a file of that
// name like any other (a child changes its folder to make it a relative path).
TEST(SqliteStoreTest, AFileNamedLikeSqlitesMemoryDatabaseIsAFile) {
    ScratchDir dir;
    // The working folder belongs to the whole process, so it is changed in a child and the other
    // tests keep theirs.
    const auto report = test::InChild([&]() -> std::string {
        if (::chdir(dir.path().c_str()) != 0) return "chdir failed";
        SqliteStore::Open(":memory:")->SaveInt("COINS", 5);
        // The first store is already closed here. A database in memory would have vanished with
        // it, and the default 0 would come back.
        if (SqliteStore::Open(":memory:")->LoadInt("COINS", 0) != 5) return "the save did not last";
        // Exactly one entry also shows that closing left no WAL beside the file.
        if (Listing(".") != std::vector<std::string>{":memory:"}) return "the folder holds " + Joined(Listing("."));
        return {};
    });
    ASSERT_TRUE(report);
    EXPECT_EQ(*report, "");
}

// A file of zero bytes holds nobody's data, so unlike the foreign files above it is taken over as
// a new store.
TEST(SqliteStoreTest, EmptyFileBecomesAStore) {
    ScratchDir dir;
    const std::string path = dir.File("progress.db");
    test::WriteBytes(path, "");
    SqliteStore::Open(path)->SaveInt("level", 2);
    EXPECT_EQ(SqliteStore::Open(path)->LoadInt("level"), 2);
}

// A WAL left beside a deleted store holds valid frames; replaying them into a new
// store would resurrect (or corrupt) old progress.
TEST(SqliteStoreTest, NewStoreIgnoresAnOrphanedWal) {
    ScratchDir dir;
    const std::string path = dir.File("progress.db");
    std::string orphan;
    {
        auto store = SqliteStore::Open(path);
        store->SaveInt("old", 1);
        // Read while the store is still open, because closing it removes the WAL.
        orphan = test::ReadBytes(path + "-wal");
    }
    // With an empty WAL there would be nothing to replay, and the checks below would pass without
    // proving anything.
    ASSERT_FALSE(orphan.empty());
    // The database goes first and the saved WAL is put back afterwards, which gives the state of a
    // store deleted without its WAL.
    std::filesystem::remove(path);
    test::WriteBytes(path + "-wal", orphan);

    auto store = SqliteStore::Open(path);
    EXPECT_EQ(store->All(), std::vector<StoreEntry>{});
    store->SaveInt("new", 2);
    // Saving also has to work after the old WAL was set aside, with "new" as the sole entry.
    EXPECT_EQ(store->All(), (std::vector<StoreEntry>{{"new", Type::Int, 2}}));
}

TEST(SqliteStoreTest, UnusablePathsAreReportedWithThePath) {
    ScratchDir dir;
    std::filesystem::create_directory(dir.File("a_directory"));
    test::WriteBytes(dir.File("a_file"), "x");
    // One path is itself a directory; the other needs a parent folder where a regular file already
    // stands, so that folder cannot be created.
    for (const std::string& path : {dir.File("a_directory"), dir.File("a_file/progress.db")}) {
        SCOPED_TRACE(path);
        try {
            SqliteStore::Open(path);
            ADD_FAILURE() << "opened";
        } catch (const StoreError& e) {
            EXPECT_THAT(e.what(), HasSubstr(path));
        }
    }
}

// ---- Where the store lives.

class EnvOverride {
public:
    // Sets the variable, or removes it when no value is given, until this object goes out of
    // scope. The old value is copied before the change, as the pointer from getenv may become
    // invalid once the environment is modified.
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    // Puts back the old value, or removes the variable if there was none before.
    ~EnvOverride() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Not copied, so the name must outlive the object; the tests pass string literals.
    const char* name_;
    // Empty when the variable was not set, which is different from being set to an empty string.
    std::optional<std::string> old_;
};

TEST(DefaultSavePathTest, FollowsXdgDataHomeThenHome) {
    struct Case {
        // No value means that the variable is removed for the case, while "" sets it to an empty
        // string. Both lead to the path under HOME.
        std::optional<std::string> xdg;
        std::string expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/skirmish/progress.db"},
        {std::nullopt, "/home/player/.local/share/skirmish/progress.db"},
        {"", "/home/player/.local/share/skirmish/progress.db"},
        {"relative/dir", "/home/player/.local/share/skirmish/progress.db"},  // XDG: relative means unset
    };
    // Fixed for the whole test, so the expected paths do not depend on who runs it.
    EnvOverride home("HOME", "/home/player");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("<unset>"));
        // Undone at the end of each round, so one case cannot leak into the next.
        EnvOverride xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DefaultSavePath(), c.expected);
    }
}

}  // namespace
}  // namespace sk
