#pragma once
// The run's seeded random generator and Random::Range.
#include <cstdint>

namespace sk {

// The run's single seeded generator (xoshiro128**), so runs repeat exactly for a seed.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t Next();
    // [min, max); min when the range is empty.
    int Range(int min, int max);
    // [min, max], both ends reachable.
    float Range(float min, float max);
    float Value() { return Range(0.0f, 1.0f); }

private:
    uint32_t s_[4];
};

struct Random {
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();
};

}  // namespace sk
