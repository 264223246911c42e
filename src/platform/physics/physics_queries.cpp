// Overlap and ray queries on Bullet's broadphase trees, with exact tests against each candidate shape.
#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/engine/world.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_impl.h"
#include "platform/physics/ray_slabs.h"
#include "platform/physics/shape_geometry.h"

namespace sk {

namespace {

static_assert(RaySlabs::kLargeFloat == BT_LARGE_FLOAT);

// Far enough for any level, finite for the slab tests.
constexpr float kLongestRay = 1e7f;

const PhysicsBody* BodyOf(const btDbvtNode* leaf) {
    auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
    return static_cast<const PhysicsBody*>(
        static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

// The cheap filters, before any exact shape test.
// The body's layer and trigger flag are those of its last sync (a fixed step or SyncTransforms).
template <class Body>
bool Accepts(const Body& b, int layerMask, bool queryTriggers) {
    if (!(static_cast<uint32_t>(layerMask) & b.layerBit)) return false;
    return queryTriggers || !b.trigger;
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Whether the shape reaches within radius of center.
bool Touches(const PhysicsBody& b, Vector3 center, float radius) {
    if (b.shape.kind == ShapeKind::Sphere) {
        float reach = b.shape.radius + radius;
        return (b.origin - center).sqrMagnitude() <= reach * reach;
    }
    return PointDistance(b.shape, b.origin, b.rotation, center) <= radius;
}

// A usable ray: finite origin, a direction to normalise and a positive length.
bool PrepareRay(Vector3 origin, Vector3& direction, float& maxDistance) {
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance <= 0) return false;
    direction = direction.normalized();
    if (direction.sqrMagnitude() == 0) return false;
    maxDistance = std::min(maxDistance, kLongestRay);
    return true;
}

// Walks Bullet's broadphase trees along the ray, nearest box first, skipping boxes that start
// beyond limit; leaf may lower limit (a nearest-hit search) as it finds hits.
template <class Leaf>
void WalkRay(PhysicsWorld::Impl& m, const RaySlabs& ray, float& limit, Leaf leaf) {
    auto& stack = m.rayStack;
    for (const btDbvt& tree : m.broadphase.m_sets) {
        if (!tree.m_root) continue;
        float t = ray.Enter(tree.m_root->volume, limit);
        if (t > limit) continue;
        stack.clear();
        stack.emplace_back(tree.m_root, t);
        while (!stack.empty()) {
            auto [node, tEnter] = stack.back();
            stack.pop_back();
            if (tEnter > limit) continue;
            if (node->isleaf()) {
                if (const PhysicsBody* b = BodyOf(node)) leaf(*b);
                continue;
            }
            const btDbvtNode* c0 = node->childs[0];
            const btDbvtNode* c1 = node->childs[1];
            float t0 = ray.Enter(c0->volume, limit), t1 = ray.Enter(c1->volume, limit);
            // The far child goes on the stack first, so the near one is walked first.
            if (t1 < t0) {
                std::swap(c0, c1);
                std::swap(t0, t1);
            }
            // The near child is next: ask for what it leads to while the stack is updated.
            if (t0 <= limit) {
                if (c0->isinternal()) {
                    __builtin_prefetch(c0->childs[0]);
                    __builtin_prefetch(c0->childs[1]);
                } else {
                    __builtin_prefetch(c0->data);
                }
            }
            if (t1 <= limit) stack.emplace_back(c1, t1);
            if (t0 <= limit) stack.emplace_back(c0, t0);
        }
    }
}

// What a ray test reads of a sphere in the query index, under the names a body gives them.
struct SphereView {
    Collider* collider;
    uint64_t seq;
    uint32_t layerBit;
    bool trigger;
    ShapeDesc shape;
    Vector3 origin;
    Quaternion rotation;
};

// An index entry of a shape other than a sphere: its own box first, then, when the ray meets
// that within limit, the body's exact test.
template <class Leaf>
void RayIndexedBody(const PhysicsWorld::Impl& m, const RaySlabs& ray, size_t i, float limit, Leaf& leaf) {
    const IndexBox& own = m.index.boxes()[i];
    if (ray.Enter(own.mn, own.mx, limit) <= limit) leaf(*m.index.bodies()[i]);
}

// WalkRay on the query index: its tree nearest box first, then the loose bodies.
template <class Leaf>
void WalkIndexRay(PhysicsWorld::Impl& m, const RaySlabs& ray, float& limit, Leaf leaf) {
    const auto& nodes = m.index.nodes();
    const auto& entries = m.index.entries();
    auto& stack = m.indexRayStack;
    stack.clear();
    if (!entries.empty()) {
        const IndexBox& root = m.index.root();
        if (float t = ray.Enter(root.mn, root.mx, limit); t <= limit) stack.emplace_back(&root, t);
    }
    while (!stack.empty()) {
        auto [box, tEnter] = stack.back();
        stack.pop_back();
        if (tEnter > limit) continue;
        if (box->count > 0) {
            for (int32_t i = box->link, end = box->link + box->count; i < end; ++i) {
                const IndexEntry& e = entries[static_cast<size_t>(i)];
                if (!e.layerBit) continue;  // loose or gone
                if (!e.sphere) {
                    RayIndexedBody(m, ray, static_cast<size_t>(i), limit, leaf);
                    continue;
                }
                SphereView v{e.collider, e.seq, e.layerBit, e.trigger, ShapeDesc{}, e.origin, Quaternion{}};
                v.shape.kind = ShapeKind::Sphere;
                v.shape.radius = e.radius;
                leaf(v);
            }
            continue;
        }
        const IndexNode& n = nodes[static_cast<size_t>(box->link)];
        const IndexBox *c0 = &n.child[0], *c1 = &n.child[1];
        float t0 = ray.Enter(c0->mn, c0->mx, limit), t1 = ray.Enter(c1->mn, c1->mx, limit);
        // The far child goes on the stack first, so the near one is walked first.
        if (t1 < t0) {
            std::swap(c0, c1);
            std::swap(t0, t1);
        }
        if (t1 <= limit) stack.emplace_back(c1, t1);
        if (t0 <= limit) stack.emplace_back(c0, t0);
    }
    for (const PhysicsBody* b : m.index.loose()) leaf(*b);
}

// The ray walk for a query: on the query index while it is current, else on Bullet's trees.
template <class Leaf>
void WalkQueryRay(PhysicsWorld::Impl& m, const RaySlabs& ray, float& limit, Leaf leaf) {
    if (m.index.stale()) m.index.Rebuild(m.bodies);
    if (m.index.usable()) WalkIndexRay(m, ray, limit, leaf);
    else WalkRay(m, ray, limit, leaf);
}

// Bullet keeps a collision object's user pointer behind a protected member; its address, to ask
// for it ahead of use.
struct UserPointerSlot : btCollisionObject {
    static const void* Of(const btCollisionObject* o) { return &(o->*(&UserPointerSlot::m_userObjectPointer)); }
};

void Prefetch(const void* p) { __builtin_prefetch(p); }

// Both cache lines a node may straddle (Bullet aligns them to 16 bytes, not to a line).
void PrefetchNode(const btDbvtNode* n) {
    Prefetch(n);
    Prefetch(reinterpret_cast<const char*>(n) + sizeof(btDbvtNode) - 1);
}

// The proxies of the leaves in Bullet's broadphase trees whose boxes meet box. The walk goes a
// level at a time and asks for every node as soon as it is known: the nodes of a level are
// independent loads the processor can wait for together, where a depth-first walk waits for one
// node after another once the trees outgrow the cache.
void LeavesInBox(PhysicsWorld::Impl& m, const btDbvtVolume& box) {
    auto& leaves = m.boxLeaves;
    auto& level = m.boxLevel;
    auto& next = m.boxNext;
    leaves.clear();
    for (const btDbvt& tree : m.broadphase.m_sets) {
        if (!tree.m_root) continue;
        level.assign(1, tree.m_root);
        while (!level.empty()) {
            next.clear();
            for (const btDbvtNode* node : level) {
                if (!Intersect(node->volume, box)) continue;
                if (node->isleaf()) {
                    leaves.push_back(static_cast<const btBroadphaseProxy*>(node->data));
                    continue;
                }
                for (const btDbvtNode* child : node->childs) {
                    PrefetchNode(child);
                    next.push_back(child);
                }
            }
            level.swap(next);
        }
    }
}

// Calls leaf with the body of each proxy. Each body is three dependent loads away (proxy,
// collision object, body); each is asked for a few proxies ahead, so the waits overlap.
template <class Leaf>
void ForEachBody(const std::vector<const btBroadphaseProxy*>& proxies, Leaf leaf) {
    constexpr size_t kAhead = 8;
    const size_t n = proxies.size();
    auto object = [&](size_t i) { return static_cast<const btCollisionObject*>(proxies[i]->m_clientObject); };
    for (size_t i = 0; i < n; ++i) {
        if (i + 3 * kAhead < n) Prefetch(proxies[i + 3 * kAhead]);
        if (i + 2 * kAhead < n) Prefetch(UserPointerSlot::Of(object(i + 2 * kAhead)));
        if (i + kAhead < n) {
            const char* b = static_cast<const char*>(object(i + kAhead)->getUserPointer());
            if (b) Prefetch(b);
        }
        if (const auto* b = static_cast<const PhysicsBody*>(object(i)->getUserPointer())) leaf(*b);
    }
}

// Set bits of a word. Without a popcount instruction in the target, std::popcount calls a
// library routine; these few shifts and one multiply are quicker.
int Popcount(uint64_t x) {
#if defined(__POPCNT__)
    return std::popcount(x);
#else
    x -= (x >> 1) & 0x5555555555555555ull;
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
#endif
}

// An overlap's finds, written into m.overlapFound (kept at least as long as any overlap may find,
// and never shortened, so a find is one store rather than a push_back the compiler keeps out of
// line), with the range of their sequences.
struct Finds {
    PhysicsWorld::OverlapFind* at = nullptr;
    size_t n = 0;
    uint64_t lo = UINT64_MAX, hi = 0;

    void Add(Collider* collider, GameObject* go, uint64_t seq) {
        at[n++] = {collider, go, seq};
        lo = std::min(lo, seq);
        hi = std::max(hi, seq);
    }
};

// Room in m.overlapFound for at least n finds, from its start.
Finds FindsFor(PhysicsWorld::Impl& m, size_t n) {
    if (m.overlapFound.size() < n) m.overlapFound.resize(n);
    return Finds{m.overlapFound.data()};
}

// Below this many finds a comparison sort is quicker than the radix sort's counting passes.
constexpr size_t kRadixSortFrom = 64;

// Calls place(rank, i) for each place i of the finds, rank being its place by sequence, in
// time linear in the finds. Sequences are unique, so any sort gives the same order. When they are
// dense (a scene's colliders mostly come into being together), a find's rank is the number of
// sequences found below its own, counted on a bitmap of them, and each find goes straight to its
// rank: the finds are read in the order found and written out of order, where a list of places
// would be read out of order. Sparse sequences go through a radix sort over the bytes in which
// they differ. Either way a large find costs no n log n comparison sort.
template <class Place>
void PlaceBySequence(PhysicsWorld::Impl& m, const Finds& finds, Place place) {
    const PhysicsWorld::OverlapFind* found = finds.at;
    const size_t n = finds.n;
    if (n == 0) return;
    const uint64_t lo = finds.lo, span = finds.hi - lo;

    if (span / 64 < 4 * n) {
        auto& bits = m.overlapBits;
        auto& below = m.overlapRanks;  // finds in the words before each word
        const size_t words = static_cast<size_t>(span / 64) + 1;
        bits.assign(words, 0);
        below.resize(words);
        for (size_t i = 0; i < n; ++i) {
            const uint64_t at = found[i].sequence - lo;
            bits[at / 64] |= uint64_t{1} << (at % 64);
        }
        uint32_t count = 0;
        for (size_t w = 0; w < words; ++w) {
            below[w] = count;
            count += static_cast<uint32_t>(Popcount(bits[w]));
        }
        for (size_t i = 0; i < n; ++i) {
            const uint64_t at = found[i].sequence - lo;
            const uint64_t lower = bits[at / 64] & ((uint64_t{1} << (at % 64)) - 1);
            place(below[at / 64] + static_cast<size_t>(Popcount(lower)), i);
        }
        return;
    }
    auto& order = m.overlapOrder;
    order.resize(n);
    if (span > UINT32_MAX || n > UINT32_MAX) {  // far beyond any level; sort the places themselves
        for (size_t i = 0; i < n; ++i) order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](uint64_t a, uint64_t b) { return found[a].sequence < found[b].sequence; });
    } else {
        // Keys hold the sequence (less the smallest) above the place.
        for (size_t i = 0; i < n; ++i) order[i] = (found[i].sequence - lo) << 32 | i;
        if (n < kRadixSortFrom) {
            std::sort(order.begin(), order.end());
        } else {
            int digits = 0;
            while (digits < 4 && (span >> (8 * digits)) != 0) ++digits;
            size_t start[4][257] = {};  // every digit's counts, from one read of the keys
            for (uint64_t k : order)
                for (int d = 0; d < digits; ++d) ++start[d][((k >> (32 + 8 * d)) & 0xff) + 1];
            auto& scratch = m.overlapScratch;
            scratch.resize(n);
            for (int d = 0; d < digits; ++d) {
                for (int b = 0; b < 256; ++b) start[d][b + 1] += start[d][b];
                for (uint64_t k : order) scratch[start[d][(k >> (32 + 8 * d)) & 0xff]++] = k;
                order.swap(scratch);
            }
        }
        for (uint64_t& k : order) k &= UINT32_MAX;
    }
    for (size_t r = 0; r < n; ++r) place(r, static_cast<size_t>(order[r]));
}

// The overlap on the query index: the resting colliders from its compact copy, tree order, then
// the loose ones from their bodies.
// With kLeaves, the leaves it meets with a live entry go to the ray grid, for the rays that may
// follow.
template <bool kLeaves>
void OverlapIndex(PhysicsWorld::Impl& m, Vector3 center, float radius, int layerMask, bool queryTriggers,
                  Finds& found) {
    auto& leaves = m.rayGrid.leaves();
    const auto& nodes = m.index.nodes();
    const auto& entries = m.index.entries();
    const uint32_t mask = static_cast<uint32_t>(layerMask);
    const float qmn[3] = {center.x - radius, center.y - radius, center.z - radius};
    const float qmx[3] = {center.x + radius, center.y + radius, center.z + radius};
    auto meets = [&](const IndexBox& b) {
        return !(b.mn[0] > qmx[0] || b.mx[0] < qmn[0] || b.mn[1] > qmx[1] || b.mx[1] < qmn[1] || b.mn[2] > qmx[2] ||
                 b.mx[2] < qmn[2]);
    };
    auto& stack = m.indexStack;
    stack.clear();
    if (!entries.empty() && meets(m.index.root())) stack.push_back(&m.index.root());
    while (!stack.empty()) {
        const IndexBox& box = *stack.back();
        stack.pop_back();
        if (box.count == 0) {
            // The second child goes on the stack first, so the walk goes through the nodes and
            // entries in the order they are stored, which the processor can fetch ahead of it.
            const IndexNode& n = nodes[static_cast<size_t>(box.link)];
            if (meets(n.child[1])) stack.push_back(&n.child[1]);
            if (meets(n.child[0])) stack.push_back(&n.child[0]);
            continue;
        }
        uint32_t layers = 0;
        for (int32_t i = box.link, end = box.link + box.count; i < end; ++i) {
            const IndexEntry& e = entries[static_cast<size_t>(i)];
            if (kLeaves) layers |= e.layerBit;
            if (!(mask & e.layerBit) || (e.trigger && !queryTriggers)) continue;
            bool touches;
            if (e.sphere) {
                // As Touches does for a sphere, on the copy of the same values.
                float reach = e.radius + radius;
                touches = (e.origin - center).sqrMagnitude() <= reach * reach;
            } else {
                touches = meets(m.index.boxes()[static_cast<size_t>(i)]) &&
                          Touches(*m.index.bodies()[static_cast<size_t>(i)], center, radius);
            }
            if (touches) found.Add(e.collider, e.go, e.seq);
        }
        if (kLeaves && layers) leaves.push_back({box, layers});
    }
    for (const PhysicsBody* b : m.index.loose())
        if (Accepts(*b, layerMask, queryTriggers) && Touches(*b, center, radius)) found.Add(b->collider, b->go, b->seq);
}

// The colliders touching the sphere, in no particular order.
Finds CollectOverlap(PhysicsWorld::Impl& m, Vector3 center, float radius, int layerMask, bool queryTriggers) {
    const bool keepLeaves = m.rayGrid.Begin();
    if (!Finite(center) || !(radius >= 0) || !std::isfinite(radius)) return Finds{};
    m.FlushDirty();
    if (m.index.stale()) m.index.Rebuild(m.bodies);
    const Vector3 r{radius, radius, radius};
    if (m.index.usable()) {
        m.rayGrid.leaves().clear();
        Finds found = FindsFor(m, m.index.entries().size() + m.index.loose().size());
        if (keepLeaves) OverlapIndex<true>(m, center, radius, layerMask, queryTriggers, found);
        else OverlapIndex<false>(m, center, radius, layerMask, queryTriggers, found);
        m.rayGrid.Aim(center, radius, m.index.version(), keepLeaves);
        return found;
    }
    LeavesInBox(m, btDbvtVolume::FromMM(ToBt(center - r), ToBt(center + r)));
    Finds found = FindsFor(m, m.boxLeaves.size());
    ForEachBody(m.boxLeaves, [&](const PhysicsBody& b) {
        if (Accepts(b, layerMask, queryTriggers) && Touches(b, center, radius)) found.Add(b.collider, b.go, b.seq);
    });
    return found;
}

}  // namespace

int PhysicsWorld::OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results, int layerMask,
                                        bool queryTriggers) {
    Impl& m = *impl_;
    const Finds found = CollectOverlap(m, center, radius, layerMask, queryTriggers);
    results.resize(found.n);
    PlaceBySequence(m, found, [&](size_t rank, size_t i) { results[rank] = found.at[i].collider; });
    return static_cast<int>(results.size());
}

int PhysicsWorld::OverlapSphereFinds(Vector3 center, float radius, PooledVector<OverlapFind>& results, int layerMask,
                                     bool queryTriggers) {
    Impl& m = *impl_;
    const Finds found = CollectOverlap(m, center, radius, layerMask, queryTriggers);
    results.resize(found.n);
    PlaceBySequence(m, found, [&](size_t rank, size_t i) { results[rank] = found.at[i]; });
    return static_cast<int>(results.size());
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask, bool queryTriggers) {
    std::vector<Collider*> out;
    OverlapSphereNonAlloc(center, radius, out, layerMask, queryTriggers);
    return out;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit& hit,
                           bool queryTriggers) {
    if (!PrepareRay(origin, direction, maxDistance)) return false;
    Impl& m = *impl_;
    m.FlushDirty();
    // Bullet's own broadphase ray walk visits every box along the whole ray; this one goes
    // nearest box first and skips whatever lies beyond the best hit so far.
    const RaySlabs ray(origin, direction);
    // The nearest hit, then the lowest sequence, whatever order the colliders come in.
    Collider* best = nullptr;
    uint64_t bestSeq = 0;
    float bestT = maxDistance;
    Vector3 bestN;
    const IndexEntry* bestSphere = nullptr;  // a sphere's normal is found once it has won
    auto leaf = [&](const auto& b) {
        float t;
        Vector3 n;
        if (Accepts(b, layerMask, queryTriggers) &&
            RayShape(b.shape, b.origin, b.rotation, origin, direction, bestT, t, n) &&
            (!best || t < bestT || b.seq < bestSeq)) {
            best = b.collider;
            bestSeq = b.seq;
            bestT = t;
            bestN = n;
            bestSphere = nullptr;
        }
    };
    const IndexEntry* entries = m.index.entries().data();
    auto entry = [&](size_t i) {
        const IndexEntry& e = entries[i];
        if (!e.layerBit) return;  // loose (tested as such) or gone
        if (!e.sphere) {
            RayIndexedBody(m, ray, i, bestT, leaf);
            return;
        }
        float t;
        if (Accepts(e, layerMask, queryTriggers) &&
            RaySphereShapeWithin(e.origin, e.radius, origin, direction, bestT, t) && t <= bestT &&
            (!best || t < bestT || e.seq < bestSeq)) {
            best = e.collider;
            bestSeq = e.seq;
            bestT = t;
            bestSphere = &e;
        }
    };
    // A ray from the centre of the last overlap (a sensor's sight test) tries the grid around it
    // first; one it cannot answer goes on through the index from what the grid found.
    if (m.index.stale()) m.index.Rebuild(m.bodies);
    bool answered = false;
    if (m.index.usable() && m.rayGrid.Serves(m.index, origin)) {
        for (const PhysicsBody* b : m.index.loose()) leaf(*b);
        answered = m.rayGrid.Walk(ray, origin, direction, bestT, static_cast<uint32_t>(layerMask), entry);
    }
    if (!answered) WalkQueryRay(m, ray, bestT, leaf);
    if (!best) return false;
    // A sphere's normal as RayShape gives it.
    if (bestSphere)
        bestN = SphereEntryNormal(bestSphere->origin, bestSphere->radius, origin, direction, bestT).normalized();
    hit = RaycastHit{best, origin + direction * bestT, bestN, bestT};
    return true;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(origin, direction, maxDistance, layerMask, hit, false);
}

int PhysicsWorld::RaycastAllNonAlloc(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                     std::vector<RaycastHit>& results, bool queryTriggers) {
    results.clear();
    if (!PrepareRay(origin, direction, maxDistance)) return 0;
    Impl& m = *impl_;
    m.FlushDirty();
    float limit = maxDistance;
    WalkQueryRay(m, RaySlabs(origin, direction), limit, [&](const auto& b) {
        float t;
        Vector3 n;
        if (Accepts(b, layerMask, queryTriggers) &&
            RayShape(b.shape, b.origin, b.rotation, origin, direction, limit, t, n))
            results.push_back(RaycastHit{b.collider, origin + direction * t, n, t});
    });
    std::sort(results.begin(), results.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->sequence() < b.collider->sequence();
    });
    return static_cast<int>(results.size());
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                                 bool queryTriggers) {
    std::vector<RaycastHit> out;
    RaycastAllNonAlloc(origin, direction, maxDistance, layerMask, out, queryTriggers);
    return out;
}

GameObject* PhysicsWorld::PointerDown(Vector3 rayOrigin, Vector3 rayDir) {
    pressed_.reset();
    RaycastHit hit;
    if (!Raycast(rayOrigin, rayDir, kInfiniteDistance, kAllLayers, hit)) return nullptr;
    GameObject* go = &hit.collider->gameObject();
    pressed_ = go;
    Ref<GameObject> ref(go);
    for (size_t i = 0; ref && i < go->components().size(); ++i)
        if (auto* b = go->components()[i]->As<Behaviour>(); b && !b->destroyed() && b->isActiveAndEnabled())
            b->OnPointerDown();
    return ref.get();
}

void PhysicsWorld::PointerUp() {
    Ref<GameObject> ref = pressed_;
    pressed_.reset();
    for (size_t i = 0; ref && i < ref->components().size(); ++i)
        if (auto* b = ref->components()[i]->As<Behaviour>(); b && !b->destroyed() && b->isActiveAndEnabled())
            b->OnPointerUp();
}

}  // namespace sk
