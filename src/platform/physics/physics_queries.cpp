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

// Walks Bullet's broadphase trees for the leaves whose boxes meet box.
template <class Leaf>
void WalkBox(PhysicsWorld::Impl& m, const btDbvtVolume& box, Leaf leaf) {
    auto& stack = m.boxStack;
    for (const btDbvt& tree : m.broadphase.m_sets) {
        if (!tree.m_root) continue;
        stack.clear();
        stack.push_back(tree.m_root);
        while (!stack.empty()) {
            const btDbvtNode* node = stack.back();
            stack.pop_back();
            if (!Intersect(node->volume, box)) continue;
            if (node->isleaf()) {
                if (const PhysicsBody* b = BodyOf(node)) leaf(*b);
            } else {
                stack.push_back(node->childs[1]);
                stack.push_back(node->childs[0]);
            }
        }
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
    WalkBox(m, btDbvtVolume::FromMM(ToBt(center - r), ToBt(center + r)), [&](const PhysicsBody& b) {
        if (Accepts(b, layerMask, queryTriggers) && Touches(b, center, radius)) found.emplace_back(b.seq, b.collider);
    });
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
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
