#pragma once
// The progress store's rules hold for every implementation: a typed test suite over this fixture
// runs each test once against the store in memory and once against a fresh SQLite file.
//   template <class B> class MyStoreTest : public test::StoreBackendTest<B> {};
//   TYPED_TEST_SUITE(MyStoreTest, test::StoreBackends, test::StoreBackendNames);
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "platform/save/memory_store.h"
#include "platform/save/sqlite_store.h"
#include "scratch_dir.h"

namespace sk::test {

struct MemoryBackend {
    std::unique_ptr<SaveStore> Open() { return std::make_unique<MemoryStore>(); }
};

struct SqliteBackend {
    ScratchDir dir;
    std::unique_ptr<SaveStore> Open() { return SqliteStore::Open(dir.File("progress.db")); }
};

template <class Backend>
class StoreBackendTest : public testing::Test {
protected:
    Backend backend;
    std::unique_ptr<SaveStore> store = backend.Open();
};

using StoreBackends = testing::Types<MemoryBackend, SqliteBackend>;

// The tests' names end in /Memory or /Sqlite instead of /0 and /1.
struct StoreBackendNames {
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, MemoryBackend> ? "Memory" : "Sqlite";
    }
};

}  // namespace sk::test
