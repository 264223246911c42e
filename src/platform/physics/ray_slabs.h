#pragma once
// The slab test the ray queries walk their trees and grids with.
#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/engine/math.h"

namespace sk {

// Slab test of a ray against the broadphase's boxes, without early exits: the walk tests two
// boxes per node, and a mispredicted branch costs more than the arithmetic it would save.
class RaySlabs {
public:
    // Bullet's large float: its square still fits in a float.
    static constexpr float kLargeFloat = 1e18f;

    RaySlabs(Vector3 origin, Vector3 dir) {
        float d[3] = {dir.x, dir.y, dir.z}, inv[3];
        // Large, not infinite: 0 * inf would be NaN for a ray starting on a box face.
        for (int i = 0; i < 3; ++i) inv[i] = d[i] == 0 ? kLargeFloat : 1.0f / d[i];
#if defined(__SSE2__)
        o_ = _mm_setr_ps(origin.x, origin.y, origin.z, 0);
        inv_ = _mm_setr_ps(inv[0], inv[1], inv[2], 0);
#else
        o_[0] = origin.x, o_[1] = origin.y, o_[2] = origin.z;
        for (int i = 0; i < 3; ++i) inv_[i] = inv[i];
#endif
    }

    // Where the ray enters the box, or infinity when it misses it within maxT.
    template <class Volume>
    float Enter(const Volume& v, float maxT) const {
        return Enter(v.Mins(), v.Maxs(), maxT);
    }

    // The same for a box given by its corners, each 16-byte aligned with a fourth lane to spare.
    float Enter(const float* mn, const float* mx, float maxT) const {
#if defined(__SSE2__)
        // Bullet keeps its vectors 16-byte aligned, as the index does its boxes.
        // The fourth lane is cleared first: whatever it holds (the index keeps its links there)
        // may read as a denormal, which the processor computes with slowly.
        const __m128 xyz = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
        __m128 t1 = _mm_mul_ps(_mm_sub_ps(_mm_and_ps(_mm_load_ps(mn), xyz), o_), inv_);
        __m128 t2 = _mm_mul_ps(_mm_sub_ps(_mm_and_ps(_mm_load_ps(mx), xyz), o_), inv_);
        __m128 lo = _mm_min_ps(t1, t2), hi = _mm_max_ps(t1, t2);
        // Lane 0 becomes the largest entry and the smallest exit over x, y and z.
        __m128 lo1 = _mm_shuffle_ps(lo, lo, _MM_SHUFFLE(3, 3, 3, 1)),
               lo2 = _mm_shuffle_ps(lo, lo, _MM_SHUFFLE(3, 3, 3, 2));
        __m128 hi1 = _mm_shuffle_ps(hi, hi, _MM_SHUFFLE(3, 3, 3, 1)),
               hi2 = _mm_shuffle_ps(hi, hi, _MM_SHUFFLE(3, 3, 3, 2));
        __m128 enter = _mm_max_ss(_mm_max_ss(_mm_max_ss(lo, lo1), lo2), _mm_setzero_ps());
        __m128 exit = _mm_min_ss(_mm_min_ss(_mm_min_ss(hi, hi1), hi2), _mm_set_ss(maxT));
        return _mm_comile_ss(enter, exit) ? _mm_cvtss_f32(enter) : INFINITY;
#else
        float lo = 0, hi = maxT;
        for (int i = 0; i < 3; ++i) {
            float t1 = (mn[i] - o_[i]) * inv_[i], t2 = (mx[i] - o_[i]) * inv_[i];
            lo = std::max(lo, std::min(t1, t2));
            hi = std::min(hi, std::max(t1, t2));
        }
        return lo <= hi ? lo : INFINITY;
#endif
    }

private:
#if defined(__SSE2__)
    __m128 o_, inv_;
#else
    float o_[3], inv_[3];
#endif
};

}  // namespace sk
