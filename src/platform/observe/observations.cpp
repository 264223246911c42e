#include "platform/observe/observations.h"

#include <atomic>

namespace sk {

size_t Observations::NewSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

void Observations::Deliver(size_t slot, const void* record) {
    ++delivering_;
    // Index, and look the list up again each time: a handler may subscribe to this type.
    for (size_t i = 0; i < lists_[slot].size(); ++i) {
        Subscriber& s = *lists_[slot][i];
        if (s.id != 0) s.call(record);
    }
    if (--delivering_ == 0 && anyGone_) {
        anyGone_ = false;
        for (auto& list : lists_) std::erase_if(list, [](const auto& s) { return s->id == 0; });
    }
}

void Observations::Unsubscribe(int id) {
    for (auto& list : lists_)
        for (auto it = list.begin(); it != list.end(); ++it)
            if ((*it)->id == id) {
                // A handler that is running is dropped once the delivery is over.
                if (delivering_ > 0) {
                    (*it)->id = 0;
                    anyGone_ = true;
                } else {
                    list.erase(it);
                }
                return;
            }
}

}  // namespace sk
