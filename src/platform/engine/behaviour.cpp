/*
 * Passes a behaviour's enabling, sequences and delayed calls on to the world. Sequences and calls
 * go to World::Current() with this behaviour as their owner, while a change of the enabled flag
 * goes to the world of its object.
 */
#include "platform/engine/behaviour.h"

#include "platform/engine/world.h"

namespace sk {

void Behaviour::set_enabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // The flag is already changed when the world is told; without a world it is only stored.
    if (World* w = gameObject().world()) w->OnEnabledChanged(*this);
}

SequenceRecord* Behaviour::StartSequence(Sequence s) { return StartSequence(std::string{}, std::move(s)); }

SequenceRecord* Behaviour::StartSequence(std::string name, Sequence s) {
    return World::Current().StartSequence(*this, std::move(name), std::move(s));
}

void Behaviour::StopSequence(const std::string& name) {
    // Copy: stopping edits the list.
    auto seqs = sequences_;
    for (SequenceRecord* r : seqs)
        if (r->name == name) World::Current().StopSequence(r);
}

void Behaviour::StopSequence(SequenceRecord* record) {
    // A null record or another behaviour's record is ignored.
    if (record && record->owner == this) World::Current().StopSequence(record);
}

void Behaviour::StopAllSequences() {
    auto seqs = sequences_;
    for (SequenceRecord* r : seqs) World::Current().StopSequence(r);
}

void Behaviour::ScheduleCall(std::function<void()> fn, float seconds) {
    World::Current().ScheduleCall(*this, std::move(fn), seconds);
}

void Behaviour::CancelInvoke() { World::Current().CancelCalls(*this); }

}  // namespace sk
