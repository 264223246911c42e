#include "platform/render/resting_renderers.h"

#include <algorithm>
#include <cmath>

#include "platform/render/renderer.h"

namespace sk {

namespace {
constexpr uint32_t kLeafSize = 8;

// Far above the rounding of SeesSphere's few operations on values of these sizes.
float Margin(const CameraView& v, Vector3 local, float radius) {
    return 1e-4f * (std::fabs(local.x) + std::fabs(local.y) + std::fabs(local.z) + radius + std::fabs(v.nearClip) +
                    std::fabs(v.farClip) + 1.0f);
}

// Slopes of a perspective view's sides (x, y); false when they are not the plain non-negative
// numbers the bounds below assume.
bool Slopes(const CameraView& v, float& kx, float& ky) {
    ky = v.halfViewSlope;
    kx = ky * v.aspect;
    return std::isfinite(kx) && std::isfinite(ky) && kx >= 0 && ky >= 0;
}
}  // namespace

// A sphere of radius r inside one of radius R: its centre is at most R - r away, which moves
// its depth and its offsets across by as much, and a side of the view, which widens by k per
// unit of depth, by k times as much again: in all at most sqrt(1 + k^2) R.
bool RestingRenderers::SurelyOutside(const CameraView& v, Vector3 center, float radius) {
    const Vector3 l = v.toLocal * (center - v.position);
    const float m = Margin(v, l, radius);
    if (l.z + radius + m < v.nearClip || l.z - radius - m > v.farClip) return true;
    if (v.orthographic) {
        const float halfH = v.orthographicSize, halfW = halfH * v.aspect;
        return std::fabs(l.x) > halfW + radius + m || std::fabs(l.y) > halfH + radius + m;
    }
    float kx, ky;
    if (!Slopes(v, kx, ky)) return false;
    const float reach = std::sqrt(1 + std::max(kx, ky) * std::max(kx, ky)) * radius + m;
    const float z = std::max(l.z, 0.0f);
    return std::fabs(l.x) > kx * z + reach || std::fabs(l.y) > ky * z + reach;
}

bool RestingRenderers::SurelyInside(const CameraView& v, Vector3 center, float radius) {
    const Vector3 l = v.toLocal * (center - v.position);
    const float m = Margin(v, l, radius);
    if (!(l.z - radius - m >= v.nearClip && l.z + radius + m <= v.farClip && l.z - radius - m >= 0)) return false;
    if (v.orthographic) {
        const float halfH = v.orthographicSize, halfW = halfH * v.aspect;
        return std::fabs(l.x) + radius + m <= halfW && std::fabs(l.y) + radius + m <= halfH;
    }
    float kx, ky;
    if (!Slopes(v, kx, ky)) return false;
    const float reach = std::sqrt(1 + std::max(kx, ky) * std::max(kx, ky)) * radius + m;
    return std::fabs(l.x) + reach <= kx * l.z && std::fabs(l.y) + reach <= ky * l.z;
}

void RestingRenderers::Clear() {
    for (Member& m : members_)
        if (m.live) m.renderer->restSlot_ = -1;
    members_.clear();
    nodes_.clear();
    leafOf_.clear();
    live_ = 0;
}

void RestingRenderers::Build(std::vector<Member> members) {
    Clear();
    members_ = std::move(members);
    live_ = members_.size();
    leafOf_.assign(members_.size(), -1);
    if (!members_.empty()) BuildNode(0, static_cast<uint32_t>(members_.size()), -1);
    for (size_t i = 0; i < members_.size(); ++i) members_[i].renderer->restSlot_ = static_cast<int32_t>(i);
}

int32_t RestingRenderers::BuildNode(uint32_t first, uint32_t count, int32_t parent) {
    const auto self = static_cast<int32_t>(nodes_.size());
    nodes_.push_back({});
    nodes_[static_cast<size_t>(self)].parent = parent;
    Vector3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
    for (uint32_t i = first; i < first + count; ++i) {
        const Member& m = members_[i];
        lo = {std::min(lo.x, m.center.x - m.radius), std::min(lo.y, m.center.y - m.radius),
              std::min(lo.z, m.center.z - m.radius)};
        hi = {std::max(hi.x, m.center.x + m.radius), std::max(hi.y, m.center.y + m.radius),
              std::max(hi.z, m.center.z + m.radius)};
    }
    const Vector3 c = (lo + hi) * 0.5f;
    float r = 0;
    for (uint32_t i = first; i < first + count; ++i)
        r = std::max(r, (members_[i].center - c).magnitude() + members_[i].radius);
    // Rounding of the sums above must not leave a member poking out.
    r = r * (1 + 1e-5f) + 1e-5f;
    if (count <= kLeafSize) {
        Node& n = nodes_[static_cast<size_t>(self)];
        n.center = c;
        n.radius = r;
        n.first = first;
        n.count = count;
        for (uint32_t i = first; i < first + count; ++i) leafOf_[i] = self;
        return self;
    }
    // Halved at the median along the widest extent of the centres.
    const Vector3 size = hi - lo;
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
    auto key = [axis](const Member& m) { return axis == 0 ? m.center.x : axis == 1 ? m.center.y : m.center.z; };
    const uint32_t half = count / 2;
    std::nth_element(members_.begin() + first, members_.begin() + first + half, members_.begin() + first + count,
                     [&](const Member& a, const Member& b) { return key(a) < key(b); });
    const int32_t left = BuildNode(first, half, self);
    const int32_t right = BuildNode(first + half, count - half, self);
    Node& n = nodes_[static_cast<size_t>(self)];
    n.center = c;
    n.radius = r;
    n.left = left;
    n.right = right;
    return self;
}

void RestingRenderers::Remove(int32_t slot) {
    Member& m = members_[static_cast<size_t>(slot)];
    if (!m.live) return;
    m.live = false;
    --live_;
    for (int32_t n = leafOf_[static_cast<size_t>(slot)]; n >= 0; n = nodes_[static_cast<size_t>(n)].parent)
        nodes_[static_cast<size_t>(n)].stale = true;
}

void RestingRenderers::MarkAllStale() {
    for (Node& n : nodes_) n.stale = true;
}

void RestingRenderers::Walk(const std::vector<CameraView>& views, uint64_t viewsVersion,
                            std::vector<Renderer*>& flips) {
    if (nodes_.empty() || (viewsVersion == walkedViews_ && !nodes_[0].stale)) return;
    Visit(0, views, flips);
    walkedViews_ = viewsVersion;
}

void RestingRenderers::Visit(int32_t index, const std::vector<CameraView>& views, std::vector<Renderer*>& flips) {
    Node& n = nodes_[static_cast<size_t>(index)];
    if (!n.stale) {
        // With no camera at all nothing is seen, and every group is outside.
        bool outside = true;
        for (const CameraView& v : views)
            if (!SurelyOutside(v, n.center, n.radius)) {
                outside = false;
                break;
            }
        if (outside && !n.anySeen) return;
        if (n.allSeen)
            for (const CameraView& v : views)
                if (SurelyInside(v, n.center, n.radius)) return;
    }
    bool any = false, all = true;
    if (n.left < 0) {
        for (uint32_t i = n.first; i < n.first + n.count; ++i) {
            const Member& m = members_[i];
            if (!m.live) continue;
            // The pass's own test, on the bounds it worked out when the renderer came to rest.
            bool seen = false;
            for (const CameraView& v : views)
                if (v.SeesSphere(m.center, m.radius)) {
                    seen = true;
                    break;
                }
            if (seen != m.renderer->visible_) flips.push_back(m.renderer);
            any = any || seen;
            all = all && seen;
        }
    } else {
        const int32_t left = n.left, right = n.right;
        Visit(left, views, flips);
        Visit(right, views, flips);
        const Node& l = nodes_[static_cast<size_t>(left)];
        const Node& r = nodes_[static_cast<size_t>(right)];
        any = l.anySeen || r.anySeen;
        all = l.allSeen && r.allSeen;
    }
    Node& self = nodes_[static_cast<size_t>(index)];
    self.anySeen = any;
    self.allSeen = all;
    self.stale = false;
}

}  // namespace sk
