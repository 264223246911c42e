#include "platform/physics/query_index.h"

#include <algorithm>

#include "platform/physics/physics_impl.h"

namespace sk {

namespace {

// Entries per leaf: fewer, larger leaves mean fewer nodes for an overlap to wait for once the
// tree outgrows the cache, at the cost of more entries tested outside the query. Spheres are
// cheap to test and go four to a leaf; other shapes, whose exact tests cost much more, two.
constexpr size_t kLeafSize = 2, kSphereLeafSize = 4;

struct Item {
    float mn[3], mx[3], mid[3];
    PhysicsBody* body;
};

// The box over items[lo, hi) with its subtree, splitting at the median of the longest side of
// the centres' bounds.
IndexBox BuildBox(std::vector<IndexNode>& nodes, std::vector<Item>& items, size_t lo, size_t hi) {
    IndexBox box{};
    float cmn[3], cmx[3];
    for (int k = 0; k < 3; ++k) {
        box.mn[k] = cmn[k] = INFINITY;
        box.mx[k] = cmx[k] = -INFINITY;
    }
    for (size_t i = lo; i < hi; ++i)
        for (int k = 0; k < 3; ++k) {
            box.mn[k] = std::min(box.mn[k], items[i].mn[k]);
            box.mx[k] = std::max(box.mx[k], items[i].mx[k]);
            cmn[k] = std::min(cmn[k], items[i].mid[k]);
            cmx[k] = std::max(cmx[k], items[i].mid[k]);
        }
    bool leaf = hi - lo <= kLeafSize;
    if (!leaf && hi - lo <= kSphereLeafSize) {
        leaf = true;
        for (size_t i = lo; i < hi; ++i) leaf = leaf && items[i].body->shape.kind == ShapeKind::Sphere;
    }
    if (leaf) {
        box.link = static_cast<int32_t>(lo);
        box.count = static_cast<int32_t>(hi - lo);
        return box;
    }
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (cmx[k] - cmn[k] > cmx[axis] - cmn[axis]) axis = k;
    // Halves by leaves rather than by entries: the first child takes a whole number of full
    // leaves (the larger half of them), so that only one leaf of the tree is short. A split at
    // the median leaves half empty whenever the count over the leaves' size is just above a
    // power of two (10,000 spheres made leaves of two and three).
    const size_t count = hi - lo, leaves = (count + kSphereLeafSize - 1) / kSphereLeafSize;
    const size_t mid = count <= kSphereLeafSize ? lo + count / 2 : lo + kSphereLeafSize * ((leaves + 1) / 2);
    std::nth_element(items.begin() + static_cast<std::ptrdiff_t>(lo), items.begin() + static_cast<std::ptrdiff_t>(mid),
                     items.begin() + static_cast<std::ptrdiff_t>(hi),
                     [axis](const Item& a, const Item& b) { return a.mid[axis] < b.mid[axis]; });
    const size_t at = nodes.size();
    nodes.emplace_back();
    const IndexBox first = BuildBox(nodes, items, lo, mid);
    const IndexBox second = BuildBox(nodes, items, mid, hi);
    nodes[at].child[0] = first;
    nodes[at].child[1] = second;
    box.link = static_cast<int32_t>(at);
    box.count = 0;
    return box;
}

}  // namespace

void QueryIndex::Rebuild(const std::vector<std::unique_ptr<PhysicsBody>>& bodies) {
    nodes_.clear();
    entries_.clear();
    boxes_.clear();
    bodies_.clear();
    loose_.clear();
    looseStatics_ = dead_ = 0;
    stale_ = false;
    const uint32_t ended = build_++;
    ++version_;
    // Kept from one rebuild to the next on the thread: a rebuild takes no new memory.
    static thread_local std::vector<Item> t_items;
    std::vector<Item>& items = t_items;
    items.clear();
    items.reserve(bodies.size());
    for (const auto& bp : bodies) {
        PhysicsBody& b = *bp;
        b.indexEntry = b.indexLoose = -1;
        if (!b.inWorld) continue;
        const btBroadphaseProxy* proxy = b.object->getBroadphaseHandle();
        if (b.kind != BodyKind::Static || !proxy) {
            AddLoose(b);
            continue;
        }
        if (b.indexMovedIn == ended) {  // a static that moves: loose, and not counted as turned loose
            b.indexLoose = static_cast<int32_t>(loose_.size());
            loose_.push_back(&b);
            continue;
        }
        // Bullet's own box for it, which holds the shape with a margin to spare.
        Item it{};
        for (int k = 0; k < 3; ++k) {
            it.mn[k] = proxy->m_aabbMin[k];
            it.mx[k] = proxy->m_aabbMax[k];
            it.mid[k] = 0.5f * (it.mn[k] + it.mx[k]);
        }
        it.body = &b;
        items.push_back(it);
    }
    root_ = IndexBox{};
    if (!items.empty()) root_ = BuildBox(nodes_, items, 0, items.size());
    entries_.resize(items.size());
    boxes_.resize(items.size());
    bodies_.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        PhysicsBody& b = *items[i].body;
        IndexEntry& e = entries_[i];
        IndexBox& box = boxes_[i];
        for (int k = 0; k < 3; ++k) {
            box.mn[k] = items[i].mn[k];
            box.mx[k] = items[i].mx[k];
        }
        box.link = box.count = 0;
        e.origin = b.origin;
        e.radius = b.shape.radius;
        e.layerBit = b.layerBit;
        e.trigger = b.trigger;
        e.sphere = b.shape.kind == ShapeKind::Sphere;
        e.seq = b.seq;
        e.collider = b.collider;
        e.go = b.go;
        bodies_[i] = &b;
        b.indexEntry = static_cast<int32_t>(i);
    }
}

void QueryIndex::Kill(PhysicsBody& b) {
    if (b.indexEntry < 0) return;
    IndexEntry& e = entries_[static_cast<size_t>(b.indexEntry)];
    e.layerBit = 0;
    bodies_[static_cast<size_t>(b.indexEntry)] = nullptr;
    b.indexEntry = -1;
    ++version_;
    if (++dead_ > 16 + entries_.size() / 4) stale_ = true;
}

void QueryIndex::AddLoose(PhysicsBody& b) {
    b.indexLoose = static_cast<int32_t>(loose_.size());
    loose_.push_back(&b);
    if (b.kind == BodyKind::Static && ++looseStatics_ > 8 + entries_.size() / 16) stale_ = true;
}

void QueryIndex::Changed(PhysicsBody& b) {
    // While stale, the next rebuild reads every body afresh; a loose body is read where it is.
    if (stale_ || b.indexLoose >= 0) return;
    Kill(b);
    if (b.inWorld && !stale_) AddLoose(b);
}

void QueryIndex::Moved(PhysicsBody& b) {
    b.indexMovedIn = build_;
    Changed(b);
}

void QueryIndex::Left(PhysicsBody& b) {
    if (stale_) return;
    Kill(b);
    if (b.indexLoose < 0) return;
    const size_t at = static_cast<size_t>(b.indexLoose);
    if (b.kind == BodyKind::Static) --looseStatics_;
    loose_[at] = loose_.back();
    loose_[at]->indexLoose = static_cast<int32_t>(at);
    loose_.pop_back();
    b.indexLoose = -1;
}

}  // namespace sk
