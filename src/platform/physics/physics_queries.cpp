// Overlap and ray queries on Bullet's broadphase, with exact tests against each candidate shape.
#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_impl.h"
#include "platform/physics/shape_geometry.h"

namespace sk {

namespace {

// Far enough for any level, finite for Bullet's ray-box tests.
constexpr float kLongestRay = 1e7f;

const PhysicsBody* BodyOf(const btBroadphaseProxy* proxy) {
    return static_cast<const PhysicsBody*>(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

bool Accepts(const PhysicsBody& b, int layerMask, bool queryTriggers) {
    int layer = b.go->layer;
    if (layer < 0 || layer > 31 || !((static_cast<uint32_t>(layerMask) >> layer) & 1u)) return false;
    return queryTriggers || !b.collider->isTrigger;
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct OverlapCollector : btBroadphaseAabbCallback {
    Vector3 center;
    float radius = 0;
    int mask = kAllLayers;
    bool triggers = false;
    std::vector<Collider*>* out = nullptr;

    bool process(const btBroadphaseProxy* proxy) override {
        const PhysicsBody* b = BodyOf(proxy);
        if (b && Accepts(*b, mask, triggers) && PointDistance(b->shape, b->origin, b->rotation, center) <= radius)
            out->push_back(b->collider);
        return true;
    }
};

// Every hit along the ray, through Bullet's broadphase ray walk.
struct RayCollector : btBroadphaseRayCallback {
    Vector3 origin, dir;
    float maxDistance = 0;
    int mask = kAllLayers;
    bool triggers = false;
    std::vector<RaycastHit>* all = nullptr;

    RayCollector(Vector3 o, Vector3 d, float maxD) : origin(o), dir(d), maxDistance(maxD) {
        for (int i = 0; i < 3; ++i) {
            float c = i == 0 ? d.x : i == 1 ? d.y : d.z;
            m_rayDirectionInverse[i] = c == 0 ? BT_LARGE_FLOAT : 1.0f / c;
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = maxD;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const PhysicsBody* b = BodyOf(proxy);
        if (!b || !Accepts(*b, mask, triggers)) return true;
        float t;
        Vector3 n;
        if (!RayShape(b->shape, b->origin, b->rotation, origin, dir, maxDistance, t, n)) return true;
        all->push_back(RaycastHit{b->collider, origin + dir * t, n, t});
        return true;
    }
};

// Slab test of a ray against the broadphase's boxes: where it enters, if before maxT.
struct RayBoxTest {
    float o[3], inv[3];
    RayBoxTest(Vector3 origin, Vector3 dir) {
        float d[3] = {dir.x, dir.y, dir.z};
        o[0] = origin.x, o[1] = origin.y, o[2] = origin.z;
        // Large, not infinite: 0 * inf would be NaN for a ray starting on a box face.
        for (int i = 0; i < 3; ++i) inv[i] = d[i] == 0 ? BT_LARGE_FLOAT : 1.0f / d[i];
    }
    bool Enter(const btDbvtVolume& v, float maxT, float& tEnter) const {
        float lo = 0, hi = maxT;
        const btVector3 &mn = v.Mins(), &mx = v.Maxs();
        for (int i = 0; i < 3; ++i) {
            float t1 = (mn[i] - o[i]) * inv[i], t2 = (mx[i] - o[i]) * inv[i];
            if (t1 > t2) std::swap(t1, t2);
            lo = std::max(lo, t1);
            hi = std::min(hi, t2);
            if (lo > hi) return false;
        }
        tEnter = lo;
        return true;
    }
};

// A usable ray: finite origin, a direction to normalise and a positive length.
bool PrepareRay(Vector3 origin, Vector3& direction, float& maxDistance) {
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance <= 0) return false;
    direction = direction.normalized();
    if (direction.sqrMagnitude() == 0) return false;
    maxDistance = std::min(maxDistance, kLongestRay);
    return true;
}

}  // namespace

int PhysicsWorld::OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results, int layerMask,
                                        bool queryTriggers) {
    results.clear();
    if (!Finite(center) || !(radius >= 0) || !std::isfinite(radius)) return 0;
    impl_->FlushDirty();
    OverlapCollector cb;
    cb.center = center;
    cb.radius = radius;
    cb.mask = layerMask;
    cb.triggers = queryTriggers;
    cb.out = &results;
    Vector3 r{radius, radius, radius};
    impl_->broadphase.aabbTest(ToBt(center - r), ToBt(center + r), cb);
    std::sort(results.begin(), results.end(), [](const Collider* a, const Collider* b) { return a->sequence() < b->sequence(); });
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
    // nearest box first through the same trees and skips whatever lies beyond the best hit.
    RayBoxTest box(origin, direction);
    const PhysicsBody* best = nullptr;
    float bestT = maxDistance;
    Vector3 bestN;
    auto& stack = m.rayStack;
    for (const btDbvt& tree : m.broadphase.m_sets) {
        float t;
        if (!tree.m_root || !box.Enter(tree.m_root->volume, bestT, t)) continue;
        stack.clear();
        stack.emplace_back(tree.m_root, t);
        while (!stack.empty()) {
            auto [node, tEnter] = stack.back();
            stack.pop_back();
            if (tEnter > bestT) continue;
            if (node->isleaf()) {
                const PhysicsBody* b = BodyOf(static_cast<const btBroadphaseProxy*>(node->data));
                Vector3 n;
                if (b && Accepts(*b, layerMask, queryTriggers) &&
                    RayShape(b->shape, b->origin, b->rotation, origin, direction, bestT, t, n) &&
                    (!best || t < bestT || b->seq < best->seq)) {
                    best = b;
                    bestT = t;
                    bestN = n;
                }
                continue;
            }
            float t0, t1;
            bool h0 = box.Enter(node->childs[0]->volume, bestT, t0);
            bool h1 = box.Enter(node->childs[1]->volume, bestT, t1);
            // Pushed far child first, so the near one is walked first.
            if (h0 && h1) {
                bool nearFirst = t0 <= t1;
                stack.emplace_back(node->childs[nearFirst ? 1 : 0], nearFirst ? t1 : t0);
                stack.emplace_back(node->childs[nearFirst ? 0 : 1], nearFirst ? t0 : t1);
            } else if (h0) {
                stack.emplace_back(node->childs[0], t0);
            } else if (h1) {
                stack.emplace_back(node->childs[1], t1);
            }
        }
    }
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
    impl_->FlushDirty();
    RayCollector cb(origin, direction, maxDistance);
    cb.mask = layerMask;
    cb.triggers = queryTriggers;
    cb.all = &results;
    impl_->broadphase.rayTest(ToBt(origin), ToBt(origin + direction * maxDistance), cb);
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
        if (auto* b = dynamic_cast<Behaviour*>(go->components()[i].get()); b && !b->destroyed() && b->isActiveAndEnabled())
            b->OnPointerDown();
    return ref.get();
}

void PhysicsWorld::PointerUp() {
    Ref<GameObject> ref = pressed_;
    pressed_.reset();
    for (size_t i = 0; ref && i < ref->components().size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(ref->components()[i].get()); b && !b->destroyed() && b->isActiveAndEnabled())
            b->OnPointerUp();
}

}  // namespace sk
