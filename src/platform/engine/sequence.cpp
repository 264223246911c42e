/*
 * Ties coroutines to the frame loop. A wait notes in the sequence's record which coroutine to
 * resume and when, and an awaited sequence borrows its caller's record until it ends. The
 * outermost promise must have its record before the first wait, as Arm dereferences it.
 */
#include "platform/engine/sequence.h"

#include "platform/engine/block_pool.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace sk {

void* Sequence::promise_type::operator new(std::size_t size) { return block_pool::Take(size); }

void Sequence::promise_type::operator delete(void* p, std::size_t size) noexcept { block_pool::Give(p, size); }

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(handle_type h) noexcept {
    auto& p = h.promise();
    if (p.parent) {
        if (p.record) p.record->current = p.parent;
        return p.parent;
    }
    // With no parent this is the outermost coroutine. Its frame stays suspended here, so the error
    // in its promise can still be read.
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
    // An exception from the child is thrown again inside the caller, which may catch it.
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

namespace {
SequenceRecord& Arm(Sequence::handle_type h, WaitKind kind) {
    SequenceRecord& rec = *h.promise().record;
    rec.current = h;
    rec.wait = kind;
    // A wait of 0 seconds armed in frame 10 is due in frame 11.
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
