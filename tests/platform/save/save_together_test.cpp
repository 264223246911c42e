// Several keys saved as one change: all of them or none, in both stores, and never a half
// change left in the file when a statement inside the change fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/save/memory_store.h"
#include "platform/save/sqlite_store.h"
#include "save_test_util.h"
#include "store_backends.h"

namespace sk {
namespace {

using test::RawDb;
using test::ScratchDir;
using testing::HasSubstr;

template <class Backend>
class SaveTogetherTest : public test::StoreBackendTest<Backend> {};
TYPED_TEST_SUITE(SaveTogetherTest, test::StoreBackends, test::StoreBackendNames);

TYPED_TEST(SaveTogetherTest, WritesEveryKeyAndReportsEachInOrderOnceAllAreReadable) {
    SaveStore& s = *this->store;
    s.SaveInt("COINS", 500);
    s.SaveBool("OBJECT_LOCK1", true);
    std::vector<StoreEntry> seen;
    std::vector<std::pair<bool, int>> stateAtEachReport;
    s.SetObserver([&](const StoreEntry& e) {
        seen.push_back(e);
        // The observer hears of the first key only when the second is also in.
        stateAtEachReport.push_back({s.LoadBool("OBJECT_LOCK1"), s.LoadInt("COINS")});
    });
    s.SaveTogether({StoreEntry::Bool("OBJECT_LOCK1", false), StoreEntry::Int("COINS", 0)});
    EXPECT_EQ(seen, (std::vector<StoreEntry>{StoreEntry::Bool("OBJECT_LOCK1", false), StoreEntry::Int("COINS", 0)}));
    EXPECT_EQ(stateAtEachReport, (std::vector<std::pair<bool, int>>{{false, 0}, {false, 0}}));
    // A key may change type inside a change, and the last value of a repeated key wins.
    s.SetObserver([&](const StoreEntry& e) { seen.push_back(e); });
    s.SaveTogether({StoreEntry::Int("OBJECT_LOCK1", 3), StoreEntry::Int("COINS", 7), StoreEntry::Int("COINS", 8)});
    EXPECT_EQ(s.LoadInt("OBJECT_LOCK1"), 3);
    EXPECT_EQ(s.LoadInt("COINS"), 8);
    // Nothing to save writes and reports nothing.
    s.SaveTogether({});
    EXPECT_EQ(seen.size(), 5u);
}

TYPED_TEST(SaveTogetherTest, ABadEntryRefusesTheWholeChange) {
    SaveStore& s = *this->store;
    s.SaveInt("COINS", 500);
    int reports = 0;
    s.SetObserver([&](const StoreEntry&) { ++reports; });
    const StoreEntry notABool{"OBJECT_LOCK2", StoreEntry::Type::Bool, 7};
    try {
        s.SaveTogether({StoreEntry::Int("COINS", 0), notABool});
        FAIL() << "the change was taken";
    } catch (const StoreError& e) {
        EXPECT_THAT(e.what(), HasSubstr("OBJECT_LOCK2"));
    }
    EXPECT_EQ(s.LoadInt("COINS"), 500);
    EXPECT_FALSE(s.HasKey("OBJECT_LOCK2"));
    EXPECT_EQ(reports, 0);
}

// A statement that fails inside the change (here a trigger the database refuses it with) takes
// the keys already written back out, and the store goes on working afterwards.
TEST(SqliteSaveTogetherTest, AFailureHalfWayLeavesNoKeyChanged) {
    ScratchDir dir;
    const std::string path = dir.File("progress.db");
    auto store = SqliteStore::Open(path);
    store->SaveInt("COINS", 500);
    store->SaveBool("OBJECT_LOCK1", true);
    {
        RawDb raw(path);
        raw.Exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON progress WHEN NEW.key = 'OBJECT_LOCK1' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    EXPECT_THROW(store->SaveTogether({StoreEntry::Int("COINS", 0), StoreEntry::Bool("OBJECT_LOCK1", false)}),
                 StoreError);
    EXPECT_EQ(store->LoadInt("COINS"), 500);
    EXPECT_TRUE(store->LoadBool("OBJECT_LOCK1"));
    store->SaveTogether({StoreEntry::Int("COINS", 400), StoreEntry::Int("RATE_INDEX", 2)});
    store.reset();
    auto again = SqliteStore::Open(path);
    EXPECT_EQ(again->LoadInt("COINS"), 400);
    EXPECT_EQ(again->LoadInt("RATE_INDEX"), 2);
    EXPECT_TRUE(again->LoadBool("OBJECT_LOCK1"));
}

}  // namespace
}  // namespace sk
