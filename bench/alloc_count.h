#pragma once
// The allocation counts kept by bench/alloc_counter.h, for files of a binary other than the one
// that includes the counter itself.
#include <atomic>

namespace bench {
inline std::atomic<long long> g_allocations{0};
inline thread_local long long t_allocations = 0;
// Every thread's allocations so far.
inline long long Allocations() { return g_allocations.load(std::memory_order_relaxed); }
// The calling thread's: what a frame of the main thread took, whatever other threads did meanwhile.
inline long long ThreadAllocations() { return t_allocations; }
}  // namespace bench
