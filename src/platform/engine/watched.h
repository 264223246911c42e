#pragma once
// A field that tells the services watching its object when it is written.
#include <cstring>

#include "platform/engine/transform.h"

namespace sk {

// A plain value that services keep a copy of while its object rests (a collider's shape, an
// object's layer): a write that changes its bits queues the object's transform on their change
// lists, as a move does, so they need not compare it every step to know. Reads convert to the
// value; a member of the value is read through get().
template <class T>
class Watched {
public:
    using value_type = T;
    // transform: where the owner keeps its transform pointer (null until it has one).
    Watched(Transform* const* transform, T value) : value_(value), transform_(transform) {}
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched& other) { return *this = other.value_; }
    Watched& operator=(const T& v) {
        if (std::memcmp(&v, &value_, sizeof(T)) != 0) {
            value_ = v;
            if (Transform* t = *transform_) t->SignalChanged();
        }
        return *this;
    }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }

private:
    T value_;
    Transform* const* transform_;
};

}  // namespace sk
