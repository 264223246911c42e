#pragma once
// A set of physics layers (bit n = layer n). Content writes it as a list of layer numbers,
// [9, 10], or as the bits themselves.
#include <cstdint>
#include <initializer_list>

namespace sk {

struct LayerMask {
    int value = -1;  // every layer

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }
    static constexpr LayerMask Of(std::initializer_list<int> layers) {
        int v = 0;
        for (int l : layers) v |= static_cast<int>(1u << l);
        return LayerMask(v);
    }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<uint32_t>(value) >> layer) & 1u;
    }
};

}  // namespace sk
