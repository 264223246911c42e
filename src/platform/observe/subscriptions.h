/*
 * Collects the id of each handler added through On and unsubscribes them all in Clear, which the
 * destructor also runs, so the Observations must outlive this object.
 */
#pragma once
// A runner's subscriptions to the world's observations, dropped together when it goes.
#include <vector>

#include "platform/observe/observations.h"

namespace sk {

class Subscriptions {
public:
    explicit Subscriptions(Observations& observations) : observations_(observations) {}
    // A copy would hold the same ids, and its end would cut off the original's handlers.
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { Clear(); }

    template <class R>
    Subscriptions& On(Observations::Handler<R> fn) {
        ids_.push_back(observations_.Subscribe<R>(std::move(fn)));
        return *this;
    }
    void Clear() {
        for (int id : ids_) observations_.Unsubscribe(id);
        ids_.clear();
    }

private:
    Observations& observations_;
    std::vector<int> ids_;
};

}  // namespace sk
