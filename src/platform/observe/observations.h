#pragma once
// The world's observations: game and kit code publish typed records of what happened; a runner
// subscribes to the record types it needs, and the recorder (the trace writer) sees every one
// first. Publishing allocates nothing: a subscriber is made once, when it subscribes.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/observe/record_writer.h"

namespace sk {

class Observations {
public:
    template <class R>
    using Handler = std::function<void(const R&)>;

    // Calls fn with every record of type R published from now on, until Unsubscribe(id). A
    // handler may subscribe and unsubscribe (itself too) while it runs.
    template <class R>
    int Subscribe(Handler<R> fn) {
        auto sub = std::make_unique<Subscriber>();
        sub->id = nextId_++;
        sub->call = [fn = std::move(fn)](const void* r) { fn(*static_cast<const R*>(r)); };
        std::vector<std::unique_ptr<Subscriber>>& list = ListOf(SlotOf<R>());
        list.push_back(std::move(sub));
        return list.back()->id;
    }
    void Unsubscribe(int id);

    // The recorder sees every record before the subscribers; nullptr: none. Not owned.
    void SetWriter(RecordWriter* r) { writer_ = r; }

    // Whether a record of type R goes anywhere: a publisher asks before it gathers an
    // expensive one (an object's path, a list).
    template <class R>
    bool Wants() const {
        if (writer_ && writer_->Recording()) return true;
        const size_t slot = SlotOf<R>();
        return slot < lists_.size() && !lists_[slot].empty();
    }

    template <class R>
    void Publish(const R& record) {
        if (writer_ && writer_->Recording()) writer_->Record(record);
        const size_t slot = SlotOf<R>();
        if (slot >= lists_.size() || lists_[slot].empty()) return;
        Deliver(slot, &record);
    }

private:
    struct Subscriber {
        int id = 0;  // 0: unsubscribed while a record was being delivered
        std::function<void(const void*)> call;
    };
    // Subscribers by a small number per record type, held apart so a list that grows while it is
    // delivering moves no handler that is running.
    std::vector<std::vector<std::unique_ptr<Subscriber>>> lists_;
    RecordWriter* writer_ = nullptr;
    int nextId_ = 1;
    int delivering_ = 0;
    bool anyGone_ = false;

    std::vector<std::unique_ptr<Subscriber>>& ListOf(size_t slot) {
        if (lists_.size() <= slot) lists_.resize(slot + 1);
        return lists_[slot];
    }
    void Deliver(size_t slot, const void* record);
    static size_t NewSlot();
    template <class R>
    static size_t SlotOf() {
        static const size_t slot = NewSlot();
        return slot;
    }
};

}  // namespace sk
