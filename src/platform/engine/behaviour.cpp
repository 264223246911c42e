/*
 * Passes a behaviour's sequences and delayed calls to the current world with the behaviour as
 * owner, and keeps its sequence records in a doubly linked list. The links live in the records, so
 * a record fits in one such list at a time.
 */
#include "platform/engine/behaviour.h"

#include "platform/engine/world.h"

namespace sk {

// The flag is written before the world is told, so OnEnabledChanged finds the new value.
void Behaviour::set_enabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (World* w = gameObject().world()) w->OnEnabledChanged(*this);
}

SequenceRecord* Behaviour::StartSequence(Sequence s) { return StartSequence(std::string{}, std::move(s)); }

SequenceRecord* Behaviour::StartSequence(std::string name, Sequence s) {
    return World::Current().StartSequence(*this, std::move(name), std::move(s));
}

void Behaviour::LinkSequence(SequenceRecord& r) {
    r.ownerPrev = lastSequence_;
    r.ownerNext = nullptr;
    if (lastSequence_) lastSequence_->ownerNext = &r;
    else firstSequence_ = &r;
    lastSequence_ = &r;
    ++sequenceCount_;
}

// A null neighbour means r was at that end, so the end moves: unlinking A from A, B makes B both
// first and last.
void Behaviour::UnlinkSequence(SequenceRecord& r) {
    if (r.ownerPrev) r.ownerPrev->ownerNext = r.ownerNext;
    else firstSequence_ = r.ownerNext;
    if (r.ownerNext) r.ownerNext->ownerPrev = r.ownerPrev;
    else lastSequence_ = r.ownerPrev;
    r.ownerPrev = r.ownerNext = nullptr;
    --sequenceCount_;
}

void Behaviour::StopSequence(const std::string& name) {
    // Stopping unlinks the record; the world keeps it (and its links' targets) until the frame's end.
    for (SequenceRecord* r = firstSequence_; r;) {
        // Read before the stop, because UnlinkSequence clears r's links.
        SequenceRecord* next = r->ownerNext;
        if (r->name == name) World::Current().StopSequence(r);
        r = next;
    }
}

void Behaviour::StopSequence(SequenceRecord* record) {
    if (record && record->owner == this) World::Current().StopSequence(record);
}

// Relies on each stop unlinking the first record; otherwise the loop would not end.
void Behaviour::StopAllSequences() {
    while (firstSequence_) World::Current().StopSequence(firstSequence_);
}

void Behaviour::ScheduleCall(std::function<void()> fn, float seconds) {
    World::Current().ScheduleCall(*this, std::move(fn), seconds);
}

void Behaviour::CancelInvoke() { World::Current().CancelCalls(*this); }

}  // namespace sk
