#pragma once
// Marks on the objects one sensor pulse meets, in a table keyed by address. A new pulse empties
// the table by taking a new number instead of clearing it, so a pulse costs time in proportion to
// the objects it meets, not to the table's size or to a sort of them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/block_pool.h"

namespace sk {

class GameObject;

struct PulseMark {
    const GameObject* object = nullptr;
    uint32_t stamp = 0;     // twice the pulse the mark belongs to, plus one once looked at
    int32_t previous = -1;  // the place in the last pulse's list of an object at this address, or -1

    bool looked() const { return stamp & 1u; }
    void Look() { stamp |= 1u; }
};

class PulseMarks {
public:
    // Forgets every mark, for a pulse that will mark at most n objects.
    void Begin(size_t n) {
        size_t want = 16;
        while (want < 2 * n) want *= 2;  // at most half full, so probes stay short
        if (slots_.size() < want) {
            slots_.assign(want, PulseMark{});
            shift_ = 64;
            for (size_t s = want; s > 1; s /= 2) --shift_;
            pulse_ = 0;
        }
        pulse_ += 2;
        if (pulse_ == 0) {  // the numbers went round: old marks could pass for new ones
            for (PulseMark& m : slots_) m.stamp = 0;
            pulse_ = 2;
        }
    }

    // The object's mark this pulse, a fresh one when it has none yet.
    PulseMark& operator[](const GameObject* go) {
        const size_t mask = slots_.size() - 1;
        size_t i = static_cast<size_t>(
            (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(go)) * 0x9E3779B97F4A7C15ull) >> shift_);
        for (;; i = (i + 1) & mask) {
            PulseMark& m = slots_[i];
            if ((m.stamp & ~1u) != pulse_) {
                m = PulseMark{go, pulse_};
                return m;
            }
            if (m.object == go) return m;
        }
    }

private:
    PooledVector<PulseMark> slots_;
    int shift_ = 64;
    uint32_t pulse_ = 0;
};

}  // namespace sk
