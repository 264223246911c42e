#pragma once
// Memory by size class, per thread, for what the runtime makes and frees again and again:
// objects and components, their reference handles and lists, physics bodies, sequence frames.
// A block given back is the next one of its size handed out, so a level that spawns and removes
// enemies takes nothing from the heap once it has had its most at once.
#include <cstddef>
#include <new>
#include <vector>

namespace sk {

namespace block_pool {
// Up to this size (and an alignment of at most kMaxAlignment) blocks come from the free lists;
// larger ones from the heap.
constexpr std::size_t kLargest = 2048;
constexpr std::size_t kMaxAlignment = 64;

// A block of at least size bytes at the alignment; throws std::bad_alloc as operator new does.
void* Take(std::size_t size, std::size_t alignment = alignof(std::max_align_t));
// Gives back a block taken with the same size and alignment, on any thread (it joins the
// free lists of the thread that gives it back).
void Give(void* p, std::size_t size, std::size_t alignment = alignof(std::max_align_t)) noexcept;
// Bytes of the calling thread's chunks: what its free lists hold at most.
std::size_t ThreadChunkBytes();
}  // namespace block_pool

// A standard allocator over the block pool, for the lists and shared blocks of the runtime.
template <class T>
class PoolAllocator {
public:
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(block_pool::Take(n * sizeof(T), alignof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { block_pool::Give(p, n * sizeof(T), alignof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

// A list that grows anew in every copy of a template (a new enemy's sensor finds), from the pool.
template <class T>
using PooledVector = std::vector<T, PoolAllocator<T>>;

}  // namespace sk
