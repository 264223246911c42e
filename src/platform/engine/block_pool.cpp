#include "platform/engine/block_pool.h"

#include <cstdint>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SK_BLOCKS_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SK_BLOCKS_ON_HEAP 1
#endif
#endif

namespace sk::block_pool {

namespace {

constexpr std::size_t kDefaultAlignment = alignof(std::max_align_t);
constexpr std::size_t kChunk = 64 * 1024;

bool Pooled(std::size_t size, std::size_t alignment) {
#ifdef SK_BLOCKS_ON_HEAP
    // Sanitizer builds use the heap, so that they see every block's use after it is given back.
    (void)size;
    (void)alignment;
    return false;
#else
    return size != 0 && size <= kLargest && alignment <= kMaxAlignment;
#endif
}

void* FromHeap(std::size_t size, std::size_t alignment) {
    if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) return ::operator new(size, std::align_val_t(alignment));
    return ::operator new(size);
}

// The unsized forms: clang declares the global sized ones only with -fsized-deallocation.
void ToHeap(void* p, std::size_t /*size*/, std::size_t alignment) noexcept {
    if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) ::operator delete(p, std::align_val_t(alignment));
    else ::operator delete(p);
}

struct FreeBlock {
    FreeBlock* next;
};

// One set of size classes per grain: 16 bytes for ordinary alignment, 64 for blocks aligned to
// a cache line. Blocks are cut from chunks that are never handed back, so a thread's memory
// stays at what the most blocks in use at once needed.
struct Lists {
    std::size_t grain;
    FreeBlock* free[kLargest / kDefaultAlignment] = {};
    char* chunk = nullptr;
    std::size_t left = 0;
};

struct Pool {
    Lists normal{kDefaultAlignment};
    Lists line{kMaxAlignment};
    std::size_t bytes = 0;
    Lists& For(std::size_t alignment) { return alignment <= kDefaultAlignment ? normal : line; }
};

thread_local Pool t_pool;

}  // namespace

void* Take(std::size_t size, std::size_t alignment) {
    if (!Pooled(size, alignment)) return FromHeap(size, alignment);
    Pool& pool = t_pool;
    Lists& lists = pool.For(alignment);
    const std::size_t cls = (size + lists.grain - 1) / lists.grain - 1;
    if (FreeBlock* f = lists.free[cls]) {
        lists.free[cls] = f->next;
        return f;
    }
    const std::size_t need = (cls + 1) * lists.grain;
    // Chunks start at a cache line, and every block of a set is a whole number of its grain.
    if (lists.left < need) {
        // The tail of the old chunk is too small for this class: it stays unused.
        void* chunk = std::aligned_alloc(kMaxAlignment, kChunk);
        if (!chunk) throw std::bad_alloc();
        lists.chunk = static_cast<char*>(chunk);
        lists.left = kChunk;
        pool.bytes += kChunk;
    }
    void* p = lists.chunk;
    lists.chunk += need;
    lists.left -= need;
    return p;
}

void Give(void* p, std::size_t size, std::size_t alignment) noexcept {
    if (!p) return;
    if (!Pooled(size, alignment)) {
        ToHeap(p, size, alignment);
        return;
    }
    Lists& lists = t_pool.For(alignment);
    const std::size_t cls = (size + lists.grain - 1) / lists.grain - 1;
    auto* f = static_cast<FreeBlock*>(p);
    f->next = lists.free[cls];
    lists.free[cls] = f;
}

std::size_t ThreadChunkBytes() { return t_pool.bytes; }

}  // namespace sk::block_pool
