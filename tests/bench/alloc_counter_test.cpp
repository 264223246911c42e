// The benchmarks' allocation counter sees every way a program can take heap memory, including
// the allocations made inside shared libraries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <sqlite3.h>

#include "../../bench/alloc_counter.h"

namespace {

// Takes the difference of a running total, so nothing needs resetting between calls, but any
// allocation made while f runs is included.
template <class F>
long long Counted(F&& f) {
    long long before = bench::Allocations();
    f();
    return bench::Allocations() - before;
}

// An alignment of 64 is above what plain operator new guarantees on common platforms, so new Wide
// goes through the aligned overload.
struct alignas(64) Wide {
    char bytes[64];
};
// Kept in volatile places, so the compiler may not drop a new and its delete as a pair.
int* volatile g_int;
Wide* volatile g_wide;

TEST(AllocCounter, CountsEachAllocationCallOnce) {
    struct Case {
        const char* what;
        long long expected;
        std::function<void()> run;
    };
    // Each case frees what it takes yet expects only the allocations, so a free must not count.
    // Growing by realloc gives 2: one for the malloc and one for the realloc.
    std::vector<Case> cases = {
        {"malloc", 1, [] { std::free(std::malloc(24)); }},
        {"calloc", 1, [] { std::free(std::calloc(3, 8)); }},
        {"realloc growing", 2, [] { std::free(std::realloc(std::malloc(8), 4096)); }},
        {"posix_memalign", 1,
         [] {
             // ASSERT returns from the lambda only; the loop goes on to the next case.
             void* p = nullptr;
             ASSERT_EQ(posix_memalign(&p, 64, 100), 0);
             std::free(p);
         }},
        {"aligned_alloc", 1, [] { std::free(std::aligned_alloc(64, 128)); }},
        {"operator new", 1,
         [] {
             g_int = new int(3);
             delete g_int;
         }},
        {"aligned new", 1,
         [] {
             g_wide = new Wide;
             delete g_wide;
         }},
        {"a vector's growth", 3,
         [] {
             // The vector stays empty and each reserve asks for more than the last, 1, 2, then 4,
             // so each has to allocate a new block.
             std::vector<int> v;
             v.reserve(1);
             v.reserve(2);
             v.reserve(4);
         }},
        {"nothing", 0,
         [] {
             // The baseline: calling through std::function must add nothing to the other cases'
             // counts.
             volatile int x = 1;
             (void)x;
         }},
    };
    for (const Case& c : cases) EXPECT_EQ(Counted(c.run), c.expected) << c.what;
}

TEST(AllocCounter, SeesAllocationsInsideSharedLibraries) {
    // Only "more than none" is asked, since the exact number is the library's own affair and may
    // change with its version.
    EXPECT_GT(Counted([] {
                  sqlite3* db = nullptr;
                  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
                  sqlite3_exec(db, "CREATE TABLE t(k TEXT, v INT); INSERT INTO t VALUES ('a', 1);", nullptr, nullptr,
                               nullptr);
                  sqlite3_close(db);
              }),
              0)
        << "SQLite";
    EXPECT_GT(Counted([] {
                  // The dispatcher is given a pointer to config, so config is declared first and
                  // destroyed last.
                  btDefaultCollisionConfiguration config;
                  btCollisionDispatcher dispatcher(&config);
              }),
              0)
        << "Bullet";
}

}  // namespace
