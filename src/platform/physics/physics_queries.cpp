// Overlap and ray queries on Bullet's broadphase trees, with exact tests against each candidate shape.
#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "platform/engine/world.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_impl.h"
#include "platform/physics/shape_geometry.h"

namespace sk {

namespace {

// Far enough for any level, finite for the slab tests.
constexpr float kLongestRay = 1e7f;

const PhysicsBody* BodyOf(const btDbvtNode* leaf) {
    auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
    return static_cast<const PhysicsBody*>(
        static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

// The cheap filters, before any exact shape test.
// The body's layer and trigger flag are those of its last sync (a fixed step or SyncTransforms).
bool Accepts(const PhysicsBody& b, int layerMask, bool queryTriggers) {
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

// Slab test of a ray against the broadphase's boxes, without early exits: the walk tests two
// boxes per node, and a mispredicted branch costs more than the arithmetic it would save.
class RaySlabs {
public:
    RaySlabs(Vector3 origin, Vector3 dir) {
        float d[3] = {dir.x, dir.y, dir.z}, inv[3];
        // Large, not infinite: 0 * inf would be NaN for a ray starting on a box face.
        for (int i = 0; i < 3; ++i) inv[i] = d[i] == 0 ? BT_LARGE_FLOAT : 1.0f / d[i];
#if defined(__SSE2__)
        o_ = _mm_setr_ps(origin.x, origin.y, origin.z, 0);
        inv_ = _mm_setr_ps(inv[0], inv[1], inv[2], 0);
#else
        o_[0] = origin.x, o_[1] = origin.y, o_[2] = origin.z;
        for (int i = 0; i < 3; ++i) inv_[i] = inv[i];
#endif
    }

    // Where the ray enters the box, or infinity when it misses it within maxT.
    float Enter(const btDbvtVolume& v, float maxT) const {
        const btScalar* mn = v.Mins();
        const btScalar* mx = v.Maxs();
#if defined(__SSE2__)
        // Bullet keeps its vectors 16-byte aligned; the fourth lane is never read.
        __m128 t1 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(mn), o_), inv_);
        __m128 t2 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(mx), o_), inv_);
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
            if (t1 <= limit) stack.emplace_back(c1, t1);
            if (t0 <= limit) stack.emplace_back(c0, t0);
        }
    }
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
            if (b)
                for (size_t line = 0; line < sizeof(PhysicsBody); line += 64) Prefetch(b + line);
        }
        if (const auto* b = static_cast<const PhysicsBody*>(object(i)->getUserPointer())) leaf(*b);
    }
}

// Below this many finds a comparison sort is quicker than the radix sort's counting passes.
constexpr size_t kRadixSortFrom = 64;

// Puts finds in sequence order. Sequences are unique, so every sort gives the same order; a radix
// sort over the bytes in which they differ keeps a large find linear (two passes for up to 65,536
// colliders between the first and the last found) where a comparison sort grows as n log n.
void SortBySequence(std::vector<std::pair<uint64_t, Collider*>>& finds,
                    std::vector<std::pair<uint64_t, Collider*>>& scratch) {
    if (finds.size() < kRadixSortFrom) {
        std::sort(finds.begin(), finds.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return;
    }
    uint64_t lo = finds[0].first, hi = lo;
    for (const auto& f : finds) {
        lo = std::min(lo, f.first);
        hi = std::max(hi, f.first);
    }
    const uint64_t span = hi - lo;
    scratch.resize(finds.size());
    for (int shift = 0; shift < 64 && (span >> shift) != 0; shift += 8) {
        size_t start[257] = {};
        for (const auto& f : finds) ++start[((f.first - lo) >> shift & 0xff) + 1];
        for (int d = 0; d < 256; ++d) start[d + 1] += start[d];
        for (const auto& f : finds) scratch[start[(f.first - lo) >> shift & 0xff]++] = f;
        finds.swap(scratch);
    }
}

}  // namespace

int PhysicsWorld::OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results, int layerMask,
                                        bool queryTriggers) {
    results.clear();
    if (!Finite(center) || !(radius >= 0) || !std::isfinite(radius)) return 0;
    Impl& m = *impl_;
    m.FlushDirty();
    auto& found = m.overlapFound;
    found.clear();
    Vector3 r{radius, radius, radius};
    LeavesInBox(m, btDbvtVolume::FromMM(ToBt(center - r), ToBt(center + r)));
    ForEachBody(m.boxLeaves, [&](const PhysicsBody& b) {
        if (Accepts(b, layerMask, queryTriggers) && Touches(b, center, radius)) found.emplace_back(b.seq, b.collider);
    });
    SortBySequence(found, m.overlapScratch);
    for (const auto& f : found) results.push_back(f.second);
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
    const PhysicsBody* best = nullptr;
    float bestT = maxDistance;
    Vector3 bestN;
    WalkRay(m, RaySlabs(origin, direction), bestT, [&](const PhysicsBody& b) {
        float t;
        Vector3 n;
        if (Accepts(b, layerMask, queryTriggers) &&
            RayShape(b.shape, b.origin, b.rotation, origin, direction, bestT, t, n) &&
            (!best || t < bestT || b.seq < best->seq)) {
            best = &b;
            bestT = t;
            bestN = n;
        }
    });
    if (!best) return false;
    hit = RaycastHit{best->collider, origin + direction * bestT, bestN, bestT};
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
    WalkRay(m, RaySlabs(origin, direction), limit, [&](const PhysicsBody& b) {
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
