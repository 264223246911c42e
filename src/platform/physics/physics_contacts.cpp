// Contacts after each step: which pairs touch, and the enter/stay/exit calls that follow.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>

#include "platform/engine/world.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_impl.h"
#include "platform/physics/shape_geometry.h"

namespace sk {

namespace {

// The pointer must be a btCollisionObject, as manifold bodies and broadphase client objects are.
// The result can be null, which callers check before use.
PhysicsBody* BodyOf(const void* clientObject) {
    return static_cast<PhysicsBody*>(static_cast<const btCollisionObject*>(clientObject)->getUserPointer());
}

Vector3 VelocityOf(const PhysicsBody& b) {
    switch (b.kind) {
        // Contacts are gathered after the solver has changed Bullet's velocity, so the one saved
        // going into the step is used to report the speed at impact.
        case BodyKind::Dynamic: return b.velocity;
        case BodyKind::Kinematic: return FromBt(b.object->getLinearVelocity());
        case BodyKind::Static: break;
    }
    return {};
}

// Exact overlap of two shapes, for trigger pairs.
bool Overlapping(const PhysicsBody& a, const PhysicsBody& b) {
    // A sphere overlaps when its center lies within its radius of the other shape; exact touching
    // counts. This avoids the iterative test below, which is left to pairs without a sphere.
    if (a.shape.kind == ShapeKind::Sphere)
        return PointDistance(b.shape, b.origin, b.rotation, a.origin) <= a.shape.radius;
    if (b.shape.kind == ShapeKind::Sphere)
        return PointDistance(a.shape, a.origin, a.rotation, b.origin) <= b.shape.radius;
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    // GJK measures the gap between convex shapes and EPA the depth once they overlap. The casts
    // are unchecked, so both Bullet shapes must be convex.
    btGjkPairDetector gjk(static_cast<const btConvexShape*>(a.btShape.get()),
                          static_cast<const btConvexShape*>(b.btShape.get()), &simplex, &epa);
    btGjkPairDetector::ClosestPointInput in;
    in.m_transformA = a.object->getWorldTransform();
    in.m_transformB = b.object->getWorldTransform();
    btPointCollector out;
    gjk.getClosestPoints(in, out, nullptr);
    // No result only comes from a degenerate deep overlap.
    return !out.m_hasResult || out.m_distance <= 0;
}

// Calls call on every enabled behaviour of go while valid() holds after each call.
template <class Call, class Valid>
void CallBehaviours(GameObject& go, Call call, Valid valid) {
    // The size is read again on each pass because a call may add or remove components. After a
    // call, go is not touched until valid() has confirmed it may continue.
    for (size_t i = 0; i < go.components().size(); ++i) {
        auto* b = go.components()[i]->As<Behaviour>();
        if (!b || b->destroyed() || !b->isActiveAndEnabled()) continue;
        call(*b);
        if (!valid()) return;
    }
}

}  // namespace

PairState* PhysicsWorld::Impl::FindPair(const PairKey& key) {
    // The binary search relies on pairs being sorted by key. The returned pointer lasts only until
    // pairs is next changed.
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                               [](const PairState& p, const PairKey& k) { return p.touch.key < k; });
    return it != pairs.end() && it->touch.key == key ? &*it : nullptr;
}

// Rebuilds touches from scratch as a sorted list with one entry per key, the form UpdatePairs
// needs for its merge.
void PhysicsWorld::Impl::GatherTouches() {
    touches.clear();
    // Solid pairs: Bullet's manifolds, touching when a point has no gap.
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* mf = dispatcher.getManifoldByIndexInternal(i);
        PhysicsBody* a = BodyOf(mf->getBody0());
        PhysicsBody* b = BodyOf(mf->getBody1());
        if (!a || !b) continue;
        // Picks the deepest point: distances 0.02, -0.01 and -0.03 select the third. It stays -1
        // when every point still has a gap, and the manifold is then skipped.
        int best = -1;
        for (int j = 0; j < mf->getNumContacts(); ++j) {
            float d = mf->getContactPoint(j).getDistance();
            if (d <= 0 && (best < 0 || d < mf->getContactPoint(best).getDistance())) best = j;
        }
        if (best < 0) continue;
        const btManifoldPoint& pt = mf->getContactPoint(best);
        // Bullet's body order says nothing about creation order, so the sides are sorted here to
        // give a pair the same key in every step.
        bool aLow = a->seq < b->seq;
        PhysicsBody& lo = aLow ? *a : *b;
        PhysicsBody& hi = aLow ? *b : *a;
        Touch t;
        t.key = {lo.seq, hi.seq, false};
        t.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        // Bullet's normal points from body1 towards body0.
        Vector3 n1to0 = FromBt(pt.m_normalWorldOnB);
        // Touch stores the normal from hi towards lo, which is Bullet's direction only when body0
        // is lo.
        t.normal = aLow ? n1to0 : -n1to0;
        t.separation = pt.getDistance();
        t.relVelocity = VelocityOf(hi) - VelocityOf(lo);
        touches.push_back(t);
    }
    // Trigger pairs: the broadphase finds candidates, an exact test decides.
    btBroadphasePairArray& candidates = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < candidates.size(); ++i) {
        PhysicsBody* a = BodyOf(candidates[i].m_pProxy0->m_clientObject);
        PhysicsBody* b = BodyOf(candidates[i].m_pProxy1->m_clientObject);
        // One trigger is enough to make a trigger pair. The exact overlap test comes last because
        // it costs the most.
        if (!a || !b || (!a->trigger && !b->trigger) || !Overlapping(*a, *b)) continue;
        PhysicsBody& lo = a->seq < b->seq ? *a : *b;
        PhysicsBody& hi = a->seq < b->seq ? *b : *a;
        Touch t;
        // Normal and separation keep their defaults, as trigger calls pass on only the other
        // collider.
        t.key = {lo.seq, hi.seq, true};
        t.point = (lo.origin + hi.origin) * 0.5f;
        t.relVelocity = VelocityOf(hi) - VelocityOf(lo);
        touches.push_back(t);
    }
    // Keys sort by lo, then hi, then solid before trigger. Sorting also brings equal keys
    // together, which std::unique requires.
    std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    touches.erase(
        std::unique(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
        touches.end());
}

// Merges the old pairs with the new touches, both sorted by key. Old pairs A and B against touches
// B and C make A ended, B continued and C begun. Output is produced in key order, so the new pairs
// stay searchable and events follow creation order.
void PhysicsWorld::Impl::UpdatePairs() {
    nextPairs.clear();
    events.clear();
    size_t i = 0, j = 0;
    while (i < pairs.size() || j < touches.size()) {
        bool ended = j == touches.size() || (i < pairs.size() && pairs[i].touch.key < touches[j].key);
        bool began = !ended && (i == pairs.size() || touches[j].key < pairs[i].touch.key);
        if (ended) {
            PairState p = pairs[i++];
            // Solid pairs have no exit call; a trigger pair owes one to each side that entered.
            if (p.touch.key.trigger && (p.told[0] || p.told[1])) {
                // The ended pair stays in the list until dispatch, which reads its told flags to
                // decide who gets the exit.
                p.phase = PairState::Phase::Exiting;
                nextPairs.push_back(p);
                events.push_back({p.touch.key, ContactEvent::Kind::Exit});
            }
        } else if (began) {
            PairState p;
            p.touch = touches[j++];
            nextPairs.push_back(p);
            events.push_back({p.touch.key, ContactEvent::Kind::Enter});
        } else {
            PairState p = pairs[i++];
            p.touch = touches[j++];
            // Any phase but Touching starts the pair over: both told flags are cleared and a new
            // Enter is queued.
            if (p.phase != PairState::Phase::Touching) {
                p = PairState{p.touch};
                events.push_back({p.touch.key, ContactEvent::Kind::Enter});
            } else if (p.touch.key.trigger) {
                // A solid pair that keeps touching only has its touch data refreshed and raises no
                // event.
                events.push_back({p.touch.key, ContactEvent::Kind::Stay});
            }
            nextPairs.push_back(p);
        }
    }
    // Swapping lets both vectors keep their storage for the next step.
    pairs.swap(nextPairs);
}

void PhysicsWorld::Impl::DispatchEvents() {
    using Kind = ContactEvent::Kind;
    // Game code runs from here on: every step looks the pair and both bodies up again, since a
    // call may disable, destroy or create colliders.
    for (size_t e = 0; e < events.size(); ++e) {
        // Copied so that the event stays usable whatever the calls do to the list.
        const ContactEvent ev = events[e];
        PairState* p = FindPair(ev.key);
        // The pair is gone if an earlier call made one of its colliders leave, which drops its
        // pairs through EndPairs.
        if (!p) continue;
        if (ev.kind == Kind::Exit) {
            PairState ended = *p;
            // Erased before any call, so a collider leaving during its exit call finds no pair in
            // EndPairs and cannot cause a second exit.
            pairs.erase(pairs.begin() + (p - pairs.data()));
            for (int side = 0; side < 2; ++side) {
                // Side 0 is the call to lo about hi, side 1 the call to hi about lo.
                PhysicsBody* self = FindBody(side ? ev.key.hi : ev.key.lo);
                PhysicsBody* other = FindBody(side ? ev.key.lo : ev.key.hi);
                if (!ended.told[side] || !self || !other) continue;
                Ref<Collider> selfRef(self->collider), otherRef(other->collider);
                Collider& otherCol = *other->collider;
                // Only the two colliders have to survive here; the pair itself is already erased,
                // so it cannot be part of the check.
                CallBehaviours(
                    self->collider->gameObject(), [&](Behaviour& b) { b.OnTriggerExit(otherCol); },
                    [&] { return selfRef && otherRef; });
            }
            continue;
        }
        if (ev.kind == Kind::Enter) {
            // Moving the phase on before the calls means a repeated Enter for this pair is
            // ignored.
            if (p->phase != PairState::Phase::Entering) continue;
            p->phase = PairState::Phase::Touching;
        }
        for (int side = 0; side < 2; ++side) {
            // Calls made for side 0 may have shifted or removed entries in pairs, so the old
            // pointer cannot be reused.
            p = FindPair(ev.key);
            PhysicsBody* self = FindBody(side ? ev.key.hi : ev.key.lo);
            PhysicsBody* other = FindBody(side ? ev.key.lo : ev.key.hi);
            if (!p || !self || !other) break;
            // Set before the call, so that if lo's enter call makes hi leave, EndPairs still owes
            // lo an exit. Hi was not told yet and gets neither call.
            if (ev.kind == Kind::Enter) p->told[side] = true;
            // A side that never had its enter call gets no stay either.
            if (!p->told[side]) continue;
            Ref<Collider> selfRef(self->collider), otherRef(other->collider);
            Collider& otherCol = *other->collider;
            // Including the pair stops the remaining behaviours from being called once an earlier
            // one has ended the contact, even if both colliders still exist.
            auto valid = [&] { return selfRef && otherRef && FindPair(ev.key); };
            GameObject& go = self->collider->gameObject();
            if (ev.kind == Kind::Stay) {
                CallBehaviours(
                    go, [&](Behaviour& b) { b.OnTriggerStay(otherCol); }, valid);
            } else if (ev.key.trigger) {
                CallBehaviours(
                    go, [&](Behaviour& b) { b.OnTriggerEnter(otherCol); }, valid);
            } else {
                const Touch& t = p->touch;
                // Filled by value before any call, because t refers into pairs and a call may
                // change that vector.
                Collision c;
                c.collider = &otherCol;
                c.gameObject = &otherCol.gameObject();
                // The stored value is hi minus lo, which suits lo as receiver. With lo at rest and
                // hi moving at (0, -5, 0), lo gets (0, -5, 0) and hi gets (0, 5, 0). The normal
                // flips for the same reason.
                c.relativeVelocity = side ? -t.relVelocity : t.relVelocity;
                c.contact.point = t.point;
                c.contact.normal = side ? -t.normal : t.normal;
                c.contact.separation = t.separation;
                CallBehaviours(
                    go, [&](Behaviour& b) { b.OnCollisionEnter(c); }, valid);
            }
        }
    }
    events.clear();
}

void PhysicsWorld::Impl::EndPairs(uint64_t seq, Collider* leaving, bool notify) {
    std::vector<PairState> ended;
    // All pairs of the collider are taken out before any call, and the calls work from copies, so
    // game code may change pairs meanwhile. Removal keeps the remaining order, which FindPair
    // depends on.
    std::erase_if(pairs, [&](const PairState& p) {
        bool mine = p.touch.key.lo == seq || p.touch.key.hi == seq;
        if (mine) ended.push_back(p);
        return mine;
    });
    if (!notify || !leaving) return;
    Ref<Collider> leavingRef(leaving);
    for (const PairState& p : ended) {
        // Index of the side that remains: when collider 3 leaves pair (3, 7), it is 1, so told[1]
        // and body 7 are used.
        int stay = p.touch.key.lo == seq ? 1 : 0;
        if (!p.touch.key.trigger || !p.told[stay]) continue;
        PhysicsBody* self = FindBody(stay ? p.touch.key.hi : p.touch.key.lo);
        // An earlier exit call in this loop may have removed the staying collider; the other pairs
        // still get theirs.
        if (!self) continue;
        Ref<Collider> selfRef(self->collider);
        CallBehaviours(
            self->collider->gameObject(), [&](Behaviour& b) { b.OnTriggerExit(*leaving); },
            [&] { return selfRef && leavingRef; });
        // Every further call would pass *leaving, so the loop must end once that collider is
        // destroyed.
        if (!leavingRef) return;
    }
}

}  // namespace sk
