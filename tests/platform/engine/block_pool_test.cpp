// The block pool hands out blocks at the alignment asked for, whatever was taken and given back
// before, and blocks of one size never overlap while they are held.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/engine/block_pool.h"

namespace sk::test {
namespace {

struct Held {
    char* p;
    size_t size, alignment;
};

TEST(BlockPool, BlocksKeepTheirAlignmentAndNeverOverlapWhileHeld) {
    std::vector<Held> held;
    const size_t sizes[] = {1, 8, 16, 24, 40, 64, 100, 200, 256, 1000, 2048, 2049, 5000};
    const size_t alignments[] = {8, 16, 32, 64, 128};
    for (int round = 0; round < 3; ++round) {
        for (size_t a : alignments)
            for (size_t s : sizes) {
                auto* p = static_cast<char*>(block_pool::Take(s, a));
                EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % a, 0u) << s << " bytes at " << a;
                std::memset(p, static_cast<int>(held.size() & 0xff), s);
                held.push_back({p, s, a});
            }
        for (size_t i = 0; i < held.size(); ++i)
            for (size_t k = 0; k < held[i].size; ++k)
                ASSERT_EQ(static_cast<unsigned char>(held[i].p[k]), i & 0xff) << "block " << i << " was overwritten";
        // Every other block goes back, so the next round takes some from the free lists.
        std::vector<Held> kept;
        for (size_t i = 0; i < held.size(); ++i) {
            if (i % 2) block_pool::Give(held[i].p, held[i].size, held[i].alignment);
            else kept.push_back(held[i]);
        }
        held.clear();
        for (Held& h : kept) {
            std::memset(h.p, static_cast<int>(held.size() & 0xff), h.size);
            held.push_back(h);
        }
    }
    // A block given back on another thread joins that thread's lists.
    std::thread other([&] {
        for (Held& h : held) block_pool::Give(h.p, h.size, h.alignment);
    });
    other.join();
}

}  // namespace
}  // namespace sk::test
