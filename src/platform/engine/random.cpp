/*
 * Expands a 64-bit seed into four 32-bit state words and steps them with shifts, xors and
 * rotations. Both ranges draw through Next(), one draw a call, except that an empty integer range
 * spends none; the order of calls therefore decides every later value.
 */
#include "platform/engine/random.h"

namespace sk {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
    uint64_t x = seed;
    // The seeding steps give distinct 64-bit values, so the four words can't all be zero, a state
    // Next() would never leave.
    for (int i = 0; i < 4; i += 2) {
        uint64_t v = SplitMix(x);
        s_[i] = static_cast<uint32_t>(v);
        s_[i + 1] = static_cast<uint32_t>(v >> 32);
    }
}

uint32_t RandomGenerator::Next() {
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first: from -2000000000 to 2000000000 the span is 4000000000, too big for an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift keeps the draw uniform enough without a rejection loop.
    uint64_t r = (static_cast<uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(r));
}

float RandomGenerator::Range(float min, float max) {
    double u = static_cast<double>(Next()) / 4294967295.0;  // both ends reachable
    return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

}  // namespace sk
