#pragma once
// The resting colliders around one point in a grid, for the rays a sensor casts from there.
//
// A sensor's pulse is a sphere overlap and then a ray from the sphere's centre to each find.
// Walked from the query index's root, each ray costs more the larger the scene (the tree is
// deeper, and its nodes no longer stay in the cache). The overlap lists the index's leaves it
// meets (those whose boxes meet its cube) that hold a live entry; the first ray from its centre
// puts them in a grid over the cube, and each ray steps through the cells it passes, nearest
// first, testing the colliders they hold in the index's own entries, which stay as they were
// while the grid serves. The loose bodies are tested by every ray, as in the
// index walk.
//
// The answer is the index walk's: both take the nearest hit (then the lowest sequence) among the
// colliders they test, and a collider the grid skips cannot be nearer than the hit it gives. A
// leaf goes into every cell its box meets, grown by a margin far above rounding; a ray enters the
// box of any collider it hits no later than the hit (the index walk rests on the same), so once
// the ray has passed the cells up to a hit, nothing nearer is left. Leaves outside the cube are
// beyond the centre's reach within the cube's half side, so the grid answers only rays whose
// nearest hit (or, without one, whose length) stays short of that, less the margin; any other
// ray goes on through the index from what the grid found.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/physics/query_index.h"
#include "platform/physics/ray_slabs.h"

namespace sk {

// A leaf of the query index an overlap met: its box (which lists its entries) and the layers of
// its live entries.
struct GridLeaf {
    IndexBox box;
    uint32_t layers;
};

class RayGrid {
public:
    // A new overlap begins (the grid serves no ray until Aim): whether it should keep the leaves
    // it meets, which it does while rays have followed one of the last few overlaps from their
    // centre. A sensor that casts no rays costs its overlaps nothing.
    bool Begin() {
        if (aimed_ && !followed_ && idle_ < kIdleOverlaps) ++idle_;
        aimed_ = false;
        return idle_ < kIdleOverlaps;
    }
    std::vector<GridLeaf>& leaves() { return leaves_; }
    // The overlap ran on the index at this sphere, and kept its leaves or not: rays from its
    // centre may use the grid, built at the first of them, until the index changes.
    void Aim(Vector3 center, float radius, uint64_t indexVersion, bool kept);

    // Whether a ray from origin may use the grid, building it if need be.
    bool Serves(const QueryIndex& index, Vector3 origin);

    // Calls test(i) with the places in the index's entries of the leaves in the cells the ray
    // (unit dir, slabs its slab test) passes, nearest cells first, while they may hold a hit
    // within limit, which test lowers as it finds hits; of a leaf whose box the ray meets within
    // limit, as the index walk would, entries gone loose or gone included. True when limit is
    // then the index walk's answer (no hit at all if nothing lowered it).
    template <class Test>
    bool Walk(const RaySlabs& slabs, Vector3 o, Vector3 dir, float& limit, uint32_t layerMask, Test test);

private:
    static constexpr int kIdleOverlaps = 8;
    void Build();

    Vector3 center_;
    float radius_ = 0;
    uint64_t version_ = 0;
    bool aimed_ = false, built_ = false, kept_ = false, followed_ = false;
    int idle_ = 0;               // overlaps in a row without rays after them; the first few keep their leaves
    float pad_ = 0, reach_ = 0;  // the margin; how far a ray's answer may lie
    // The cells span mn_ to mx_, n_ a side, each size_ long.
    float mn_[3] = {}, mx_[3] = {}, size_[3] = {}, inv_[3] = {};
    int n_[3] = {};
    std::vector<GridLeaf> leaves_;
    std::vector<uint32_t> cellStart_, cellLeaves_, cellLayers_;
    std::vector<uint16_t> spans_;  // each leaf's first and last cell a side
    struct CellPair {
        uint32_t cell, leaf;
    };
    std::vector<CellPair> pairs_;  // the build's cells of each leaf, in leaf order
    std::vector<uint32_t> seen_;   // the ray that last tested each leaf
    uint32_t ray_ = 0;
};

template <class Test>
bool RayGrid::Walk(const RaySlabs& slabs, Vector3 o, Vector3 dir, float& limit, uint32_t layerMask, Test test) {
    if (cellLeaves_.empty()) return limit <= reach_;
    const float org[3] = {o.x, o.y, o.z}, d[3] = {dir.x, dir.y, dir.z};
    // The part of the ray inside the cells, up to the grid's reach.
    float inv[3], tIn = 0, tOut = reach_ + pad_;
    int step[3];
    for (int k = 0; k < 3; ++k) {
        // A component this small moves the ray less than the margin over any length a query allows.
        if (std::fabs(d[k]) < 1e-20f) {
            if (org[k] < mn_[k] || org[k] > mx_[k]) return limit <= reach_;
            step[k] = 0;
            inv[k] = 0;
            continue;
        }
        inv[k] = 1.0f / d[k];
        step[k] = d[k] > 0 ? 1 : -1;
        float t1 = (mn_[k] - org[k]) * inv[k], t2 = (mx_[k] - org[k]) * inv[k];
        tIn = std::max(tIn, std::min(t1, t2));
        tOut = std::min(tOut, std::max(t1, t2));
    }
    if (!(tIn <= tOut)) return limit <= reach_;

    if (++ray_ == 0) {  // the numbers went round
        std::fill(seen_.begin(), seen_.end(), 0u);
        ray_ = 1;
    }
    int cell[3];
    float tNext[3];
    for (int k = 0; k < 3; ++k) {
        const float p = org[k] + d[k] * tIn;
        // Clamped first, so the cut is the floor.
        cell[k] = static_cast<int>(std::clamp((p - mn_[k]) * inv_[k], 0.0f, static_cast<float>(n_[k] - 1)));
        tNext[k] = step[k] == 0 ? INFINITY
                                : (mn_[k] + static_cast<float>(cell[k] + (step[k] > 0)) * size_[k] - org[k]) * inv[k];
    }
    for (;;) {
        const int a = tNext[0] <= tNext[1] ? (tNext[0] <= tNext[2] ? 0 : 2) : (tNext[1] <= tNext[2] ? 1 : 2);
        const float tExit = tNext[a];
        const size_t c = (static_cast<size_t>(cell[2]) * static_cast<size_t>(n_[1]) + static_cast<size_t>(cell[1])) *
                             static_cast<size_t>(n_[0]) +
                         static_cast<size_t>(cell[0]);
        if (cellLayers_[c] & layerMask) {
            for (uint32_t i = cellStart_[c], end = cellStart_[c + 1]; i < end; ++i) {
                const uint32_t l = cellLeaves_[i];
                if (seen_[l] == ray_) continue;
                seen_[l] = ray_;
                const GridLeaf& leaf = leaves_[l];
                const IndexBox& box = leaf.box;
                if (!(leaf.layers & layerMask) || slabs.Enter(box.mn, box.mx, limit) > limit) continue;
                for (int32_t e = box.link, stop = box.link + box.count; e < stop; ++e) test(static_cast<size_t>(e));
            }
        }
        // Every collider the ray can meet before leaving this cell has been tested.
        if (limit < tExit - pad_ || tExit >= tOut) break;
        cell[a] += step[a];
        if (cell[a] < 0 || cell[a] >= n_[a]) break;
        tNext[a] = (mn_[a] + static_cast<float>(cell[a] + (step[a] > 0)) * size_[a] - org[a]) * inv[a];
    }
    return limit <= reach_;
}

}  // namespace sk
