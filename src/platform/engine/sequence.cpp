#include "platform/engine/sequence.h"

#include "platform/engine/time.h"
#include "platform/engine/world.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SK_FRAMES_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SK_FRAMES_ON_HEAP 1
#endif
#endif

namespace sk {

#ifndef SK_FRAMES_ON_HEAP
namespace {
// Coroutine frames by size class, per thread (a frame given back on another thread joins that
// thread's lists). The blocks are cut from chunks that are never handed back, so the memory
// stays at what the most sequences alive at once needed. Sanitizer builds use the heap, so
// that they see every frame.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameClasses = 32;  // up to 2 KiB; larger frames use the heap
constexpr std::size_t kFrameChunk = 64 * 1024;

struct FreeFrame {
    FreeFrame* next;
};

struct FramePool {
    FreeFrame* free[kFrameClasses] = {};
    char* chunk = nullptr;
    std::size_t left = 0;
};

thread_local FramePool t_frames;
}  // namespace
#endif

void* Sequence::promise_type::operator new(std::size_t size) {
#ifndef SK_FRAMES_ON_HEAP
    const std::size_t cls = (size + kFrameGrain - 1) / kFrameGrain - 1;
    if (size != 0 && cls < kFrameClasses) {
        FramePool& pool = t_frames;
        if (FreeFrame* f = pool.free[cls]) {
            pool.free[cls] = f->next;
            return f;
        }
        const std::size_t need = (cls + 1) * kFrameGrain;
        if (pool.left < need) {
            pool.chunk = static_cast<char*>(std::malloc(kFrameChunk));
            if (!pool.chunk) {
                pool.left = 0;
                throw std::bad_alloc();
            }
            pool.left = kFrameChunk;
        }
        void* p = pool.chunk;
        pool.chunk += need;
        pool.left -= need;
        return p;
    }
#endif
    return ::operator new(size);
}

void Sequence::promise_type::operator delete(void* p, std::size_t size) noexcept {
#ifndef SK_FRAMES_ON_HEAP
    const std::size_t cls = (size + kFrameGrain - 1) / kFrameGrain - 1;
    if (size != 0 && cls < kFrameClasses) {
        auto* f = static_cast<FreeFrame*>(p);
        f->next = t_frames.free[cls];
        t_frames.free[cls] = f;
        return;
    }
#endif
    ::operator delete(p);
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(handle_type h) noexcept {
    auto& p = h.promise();
    if (p.parent) {
        if (p.record) p.record->current = p.parent;
        return p.parent;
    }
    if (p.record) p.record->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::await_suspend(handle_type parent) noexcept {
    auto& child = h_.promise();
    child.record = parent.promise().record;
    child.parent = parent;
    if (child.record) child.record->current = h_;
    return h_;
}

void Sequence::await_resume() {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

namespace {
SequenceRecord& Arm(Sequence::handle_type h, WaitKind kind) {
    SequenceRecord& rec = *h.promise().record;
    rec.current = h;
    rec.wait = kind;
    rec.dueFrame = World::Current().frame() + 1;
    return rec;
}
}  // namespace

void WaitSeconds::await_suspend(Sequence::handle_type h) const {
    Arm(h, WaitKind::Scaled).due = World::Current().time() + GameSeconds(seconds);
}

void WaitRealtime::await_suspend(Sequence::handle_type h) const {
    Arm(h, WaitKind::Realtime).due = World::Current().unscaledTime() + GameSeconds(seconds);
}

void NextFrame::await_suspend(Sequence::handle_type h) const { Arm(h, WaitKind::Frame); }

void WaitUntil::await_suspend(Sequence::handle_type h) {
    SequenceRecord& rec = Arm(h, WaitKind::Until);
    rec.until = std::move(predicate);
}

}  // namespace sk
