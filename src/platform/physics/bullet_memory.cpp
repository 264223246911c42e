#include "platform/physics/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SK_BULLET_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SK_BULLET_ON_HEAP 1
#endif
#endif

namespace sk {

namespace {

// Every block starts with a header saying where it came from, so a block is given back to the
// place it was taken from, whichever way the pool was set when it was taken.
constexpr uint64_t kPooled = 0x736b706f6f6c6564ull;  // from a free list
constexpr uint64_t kLarge = 0x736b6c6172676521ull;   // from the heap, through here
constexpr size_t kHeader = 16;                       // keeps the block 16-byte aligned
constexpr size_t kGrain = 16;
constexpr size_t kLargest = 1024;
constexpr size_t kClasses = kLargest / kGrain;
constexpr size_t kChunk = 64 * 1024;

struct Header {
    uint64_t magic;
    uint32_t value;  // the size class, or the offset back to the heap block
    uint32_t unused;
};
static_assert(sizeof(Header) == kHeader);

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex mutex;
    FreeBlock* free[kClasses] = {};
    char* chunk = nullptr;  // the part of the newest chunk not yet cut into blocks
    size_t chunkLeft = 0;
    size_t bytes = 0;
};

Pool& ThePool() {
    // Never destroyed: Bullet objects freed during exit still find it.
    static Pool* pool = new Pool;
    return *pool;
}

void* TakeLarge(size_t size, size_t alignment) {
    if (alignment < kHeader) alignment = kHeader;
    char* raw = static_cast<char*>(std::malloc(size + alignment + kHeader));
    if (!raw) return nullptr;
    uintptr_t user = (reinterpret_cast<uintptr_t>(raw) + kHeader + alignment - 1) & ~(uintptr_t(alignment) - 1);
    auto* h = reinterpret_cast<Header*>(user - kHeader);
    h->magic = kLarge;
    h->value = static_cast<uint32_t>(user - reinterpret_cast<uintptr_t>(raw));
    return reinterpret_cast<void*>(user);
}

// Unused in sanitizer builds, which keep Bullet on the heap.
[[maybe_unused]] void* Take(size_t size, int alignment) {
    if (size == 0) size = 1;
    if (size > kLargest || static_cast<size_t>(alignment) > kHeader)
        return TakeLarge(size, static_cast<size_t>(alignment));
    const size_t cls = (size + kGrain - 1) / kGrain - 1;
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> lock(pool.mutex);
    char* block;
    if (FreeBlock* f = pool.free[cls]) {
        pool.free[cls] = f->next;
        block = reinterpret_cast<char*>(f) - kHeader;
    } else {
        const size_t need = kHeader + (cls + 1) * kGrain;
        if (pool.chunkLeft < need) {
            // The tail of the old chunk is too small for this class: it stays unused.
            pool.chunk = static_cast<char*>(std::malloc(kChunk));
            if (!pool.chunk) {
                pool.chunkLeft = 0;
                return nullptr;
            }
            pool.chunkLeft = kChunk;
            pool.bytes += kChunk;
        }
        block = pool.chunk;
        pool.chunk += need;
        pool.chunkLeft -= need;
    }
    auto* h = reinterpret_cast<Header*>(block);
    h->magic = kPooled;
    h->value = static_cast<uint32_t>(cls);
    return block + kHeader;
}

[[maybe_unused]] void Give(void* p) {
    if (!p) return;
    const auto* h = reinterpret_cast<const Header*>(static_cast<char*>(p) - kHeader);
    if (h->magic == kPooled) {
        Pool& pool = ThePool();
        std::lock_guard<std::mutex> lock(pool.mutex);
        auto* f = static_cast<FreeBlock*>(p);
        f->next = pool.free[h->value];
        pool.free[h->value] = f;
    } else if (h->magic == kLarge) {
        std::free(static_cast<char*>(p) - h->value);
    } else {
        // Taken by Bullet's own allocator before the pool was set: it keeps the heap block's
        // address just before the block.
        std::free(*(static_cast<void**>(p) - 1));
    }
}

}  // namespace

void UseBulletBlockPool() {
#ifndef SK_BULLET_ON_HEAP
    static std::once_flag once;
    std::call_once(once, [] { btAlignedAllocSetCustomAligned(&Take, &Give); });
#endif
}

size_t BulletBlockPoolBytes() {
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> lock(pool.mutex);
    return pool.bytes;
}

}  // namespace sk
