#include "platform/physics/ray_grid.h"

namespace sk {

namespace {

// The margin, relative to the largest coordinate a ray from the centre may reach: rounding in
// the slab and cell arithmetic is some ten thousand times smaller.
constexpr float kMargin = 1e-4f;
// About this many leaves a cell, and at most this many cells a side and about as many in all.
constexpr double kLeavesPerCell = 2;
constexpr int kMaxSide = 255;  // odd, and fits the spans' 16 bits
constexpr double kMaxCells = 1 << 16;

}  // namespace

void RayGrid::Aim(Vector3 center, float radius, uint64_t indexVersion, bool kept) {
    kept_ = kept;
    followed_ = false;
    center_ = center;
    radius_ = radius;
    version_ = indexVersion;
    aimed_ = true;
    built_ = false;
}

bool RayGrid::Serves(const QueryIndex& index, Vector3 origin) {
    if (!aimed_ || index.version() != version_ || origin.x != center_.x || origin.y != center_.y ||
        origin.z != center_.z)
        return false;
    if (!followed_) {
        followed_ = true;
        idle_ = 0;
    }
    if (!kept_) return false;  // the next overlaps keep theirs
    if (!built_) Build();
    return reach_ > 0;
}

void RayGrid::Build() {
    built_ = true;
    cellLeaves_.clear();
    const float c[3] = {center_.x, center_.y, center_.z};
    const float scale = std::max({std::fabs(c[0]), std::fabs(c[1]), std::fabs(c[2])}) + radius_;
    pad_ = kMargin * scale + 1e-6f;
    reach_ = radius_ - 8 * pad_;
    if (!(reach_ > 0) || leaves_.empty()) return;

    // The cells cover the leaves within the cube; an axis shorter than the side others would
    // give their cells has one cell (a flat scene gets a flat grid).
    float lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (const GridLeaf& leaf : leaves_)
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], leaf.box.mn[k]);
            hi[k] = std::max(hi[k], leaf.box.mx[k]);
        }
    double ext[3];
    bool single[3];
    for (int k = 0; k < 3; ++k) {
        mn_[k] = std::max(lo[k], c[k] - radius_) - pad_;
        mx_[k] = std::min(hi[k], c[k] + radius_) + pad_;
        ext[k] = static_cast<double>(mx_[k]) - mn_[k];
        single[k] = !(ext[k] > 0);
    }
    const double want = std::min(kMaxCells, std::max(1.0, static_cast<double>(leaves_.size()) / kLeavesPerCell));
    double side = 0;
    for (bool again = true; again;) {
        again = false;
        double volume = 1;
        int axes = 0;
        for (int k = 0; k < 3; ++k)
            if (!single[k]) volume *= ext[k], ++axes;
        if (axes == 0) break;
        side = std::pow(volume / want, 1.0 / axes);
        for (int k = 0; k < 3; ++k)
            if (!single[k] && ext[k] < side) single[k] = again = true;
    }
    for (int k = 0; k < 3; ++k) {
        // An odd count a side: when the leaves fill the cube, the centre the rays start from is
        // then the middle of a cell, where an even count would put it on a boundary between two
        // or four cells, and rays ending near it would test them all.
        n_[k] = single[k] ? 1
                          : 2 * static_cast<int>(
                                    std::clamp(std::round((ext[k] / side - 1) / 2), 0.0, double{(kMaxSide - 1) / 2})) +
                                1;
        size_[k] = ext[k] > 0 ? static_cast<float>(ext[k] / n_[k]) : 1.0f;
        inv_[k] = ext[k] > 0 ? static_cast<float>(n_[k] / ext[k]) : 0.0f;
    }

    // Each leaf in every cell its box, grown by the margin, meets: listed as (cell, leaf) pairs in
    // leaf order, counted, then placed. A cell number is clamped first, so the cut is the floor.
    const size_t cells = static_cast<size_t>(n_[0]) * static_cast<size_t>(n_[1]) * static_cast<size_t>(n_[2]);
    cellStart_.assign(cells + 1, 0);
    cellLayers_.assign(cells, 0);
    spans_.resize(6 * leaves_.size());
    const float top[3] = {static_cast<float>(n_[0] - 1), static_cast<float>(n_[1] - 1), static_cast<float>(n_[2] - 1)};
    size_t placements = 0;
    for (size_t l = 0; l < leaves_.size(); ++l) {
        const IndexBox& box = leaves_[l].box;
        uint16_t* span = &spans_[6 * l];
        size_t count = 1;
        for (int k = 0; k < 3; ++k) {
            span[k] = static_cast<uint16_t>(std::clamp((box.mn[k] - pad_ - mn_[k]) * inv_[k], 0.0f, top[k]));
            span[3 + k] = static_cast<uint16_t>(std::clamp((box.mx[k] + pad_ - mn_[k]) * inv_[k], 0.0f, top[k]));
            count *= size_t{span[3 + k]} - span[k] + 1u;
        }
        placements += count;
    }
    // The pairs are listed in one pass of the leaves' short, unpredictable cell loops; counting
    // and placing them are then flat loops over the list, instead of a second pass of those loops.
    pairs_.resize(placements);
    const uint32_t rowStep = static_cast<uint32_t>(n_[0]), layerStep = rowStep * static_cast<uint32_t>(n_[1]);
    CellPair* out = pairs_.data();
    for (size_t l = 0; l < leaves_.size(); ++l) {
        const uint16_t* span = &spans_[6 * l];
        const uint32_t leaf = static_cast<uint32_t>(l);
        for (uint32_t z = span[2]; z <= span[5]; ++z)
            for (uint32_t y = span[1]; y <= span[4]; ++y) {
                const uint32_t row = z * layerStep + y * rowStep;
                for (uint32_t x = span[0]; x <= span[3]; ++x) *out++ = {row + x, leaf};
            }
    }
    for (size_t p = 0; p < placements; ++p) {
        ++cellStart_[pairs_[p].cell + 1];
        cellLayers_[pairs_[p].cell] |= leaves_[pairs_[p].leaf].layers;
    }
    for (size_t i = 0; i < cells; ++i) cellStart_[i + 1] += cellStart_[i];
    cellLeaves_.resize(placements);
    for (size_t p = 0; p < placements; ++p) cellLeaves_[cellStart_[pairs_[p].cell]++] = pairs_[p].leaf;
    // Each start moved on to the next cell's; put them back.
    for (size_t i = cells; i > 0; --i) cellStart_[i] = cellStart_[i - 1];
    cellStart_[0] = 0;
    seen_.assign(leaves_.size(), 0);
    ray_ = 0;
}

}  // namespace sk
