// Queries read resting colliders from a compact copy kept beside Bullet's trees; whatever moves,
// changes or leaves after the copy was made must be seen exactly as testing every collider would.
#include <algorithm>
#include <cmath>

#include "physics_fixture.h"
#include "platform/engine/random.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_geometry.h"
#include "platform/physics/sphere_collider.h"

namespace sk::test {
namespace {

class QueryIndexTest : public PhysicsTest {
protected:
    // Colliders a query may meet, with each one's layer and trigger flag as of the last sync.
    struct Live {
        Collider* c;
        int layer;
        bool trigger;
    };
    std::vector<Live> live;
    RandomGenerator rng{2024};

    Collider* Add(int i, bool moving = false) {
        GameObject* go = w.world.CreateObject("C" + std::to_string(i));
        go->layer = rng.Range(0, 4);
        go->transform().set_localPosition({rng.Range(-40.0f, 40.0f), rng.Range(-3.0f, 3.0f), rng.Range(-40.0f, 40.0f)});
        go->transform().set_localRotation(Quaternion::Euler(rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), 0));
        Collider* c = nullptr;
        switch (i % 4) {
            case 1: c = go->AddComponent<BoxCollider>(); break;
            case 2: c = go->AddComponent<CapsuleCollider>(); break;
            default: c = go->AddComponent<SphereCollider>(); break;  // the commonest shape, half of them
        }
        c->isTrigger = i % 9 == 0;
        if (moving) go->AddComponent<Rigidbody>()->isKinematic = true;
        return c;
    }

    void Sync() {
        Steps(1);
        for (Live& l : live) l.layer = l.c->gameObject().layer, l.trigger = l.c->isTrigger;
    }

    static bool Accepted(const Live& l, int mask, bool triggers) {
        return l.layer >= 0 && l.layer < 32 && ((static_cast<uint32_t>(mask) >> l.layer) & 1u) &&
               (triggers || !l.trigger);
    }

    static void ShapeOf(Collider* c, ShapeDesc& s, Vector3& origin, Quaternion& rot) {
        Transform& t = c->transform();
        s = c->WorldShape(t.lossyScale());
        rot = t.rotation();
        origin = t.position() + rot * s.center;
    }

    // Calls f with each live collider the mask and trigger choice accept, and its world shape.
    template <class F>
    void EachShape(int mask, bool triggers, F f) const {
        for (const Live& l : live) {
            if (!Accepted(l, mask, triggers)) continue;
            ShapeDesc s;
            Vector3 origin;
            Quaternion rot;
            ShapeOf(l.c, s, origin, rot);
            f(l.c, s, origin, rot);
        }
    }

    // Random rays and spheres, each against every live collider.
    void Probe(const std::string& when) {
        for (int probe = 0; probe < 120; ++probe) {
            SCOPED_TRACE(when + ", probe " + std::to_string(probe));
            int mask = probe % 4 == 0 ? kAllLayers : (1 << rng.Range(0, 4)) | (1 << rng.Range(0, 4));
            bool triggers = probe % 3 == 0;
            Vector3 from{rng.Range(-45.0f, 45.0f), rng.Range(-4.0f, 4.0f), rng.Range(-45.0f, 45.0f)};
            Vector3 dir{rng.Range(-1.0f, 1.0f), rng.Range(-0.2f, 0.2f), rng.Range(-1.0f, 1.0f)};
            float maxDistance = rng.Range(5.0f, 100.0f);
            float radius = probe % 10 == 0 ? rng.Range(20.0f, 50.0f) : rng.Range(0.5f, 10.0f);

            float wantT = maxDistance;
            Collider* want = Nearest(from, dir, maxDistance, mask, triggers, wantT);
            std::vector<Collider*> wantAll, wantNear;
            EachShape(mask, triggers, [&](Collider* c, const ShapeDesc& s, Vector3 origin, Quaternion rot) {
                if (PointDistance(s, origin, rot, from) <= radius) wantNear.push_back(c);
                float t;
                Vector3 n;
                if (RayShape(s, origin, rot, from, dir.normalized(), maxDistance, t, n)) wantAll.push_back(c);
            });
            std::sort(wantNear.begin(), wantNear.end(),
                      [](Collider* a, Collider* b) { return a->sequence() < b->sequence(); });
            RaycastHit hit;
            ASSERT_EQ(physics.Raycast(from, dir, maxDistance, mask, hit, triggers), want != nullptr);
            if (want) {
                EXPECT_EQ(hit.collider, want);
                EXPECT_FLOAT_EQ(hit.distance, wantT);
            }
            std::vector<Collider*> gotAll;
            for (auto& h : physics.RaycastAll(from, dir, maxDistance, mask, triggers)) gotAll.push_back(h.collider);
            std::sort(gotAll.begin(), gotAll.end());
            std::sort(wantAll.begin(), wantAll.end());
            EXPECT_EQ(gotAll, wantAll);
            EXPECT_EQ(physics.OverlapSphere(from, radius, mask, triggers), wantNear);
        }
    }

    Live& Pick() { return live[static_cast<size_t>(rng.Range(0, static_cast<int>(live.size()) - 1))]; }

    // The nearest hit among the live colliders, the lowest sequence on a tie, as the queries
    // promise it.
    Collider* Nearest(Vector3 from, Vector3 dir, float maxDistance, int mask, bool triggers, float& distance) {
        Collider* want = nullptr;
        EachShape(mask, triggers, [&](Collider* c, const ShapeDesc& s, Vector3 origin, Quaternion rot) {
            float t;
            Vector3 n;
            if (!RayShape(s, origin, rot, from, dir.normalized(), maxDistance, t, n)) return;
            if (!want || t < distance || (t == distance && c->sequence() < want->sequence())) want = c, distance = t;
        });
        return want;
    }

    // Sensor pulses: an overlap, then rays from its centre to what it found, to points around and
    // past its edge, with masks of their own. Each ray's answer must be the same, to the bit, as
    // testing every collider gives and as the same ray gives when cast from nowhere near an
    // overlap's centre.
    void Pulses(const std::string& when) {
        for (int pulse = 0; pulse < 30; ++pulse) {
            const Vector3 from{rng.Range(-40.0f, 40.0f), rng.Range(-2.0f, 2.0f), rng.Range(-40.0f, 40.0f)};
            const float radius = pulse % 5 == 0 ? rng.Range(30.0f, 60.0f) : rng.Range(3.0f, 25.0f);
            const int overlapMask = pulse % 3 == 0 ? kAllLayers : (1 << rng.Range(0, 4)) | (1 << rng.Range(0, 4));
            std::vector<Vector3> targets;
            for (Collider* c : physics.OverlapSphere(from, radius, overlapMask, pulse % 4 == 0))
                targets.push_back(c->transform().position());
            for (int i = 0; i < 12; ++i) {  // anywhere near, some beyond the edge
                Vector3 d{rng.Range(-1.0f, 1.0f), rng.Range(-0.3f, 0.3f), rng.Range(-1.0f, 1.0f)};
                targets.push_back(from + d.normalized() * rng.Range(0.0f, 1.3f * radius));
            }
            struct Ray {
                Vector3 dir;
                float distance;
                int mask;
                bool triggers;
            };
            std::vector<Ray> rays;
            for (size_t i = 0; i < targets.size(); ++i) {
                const Vector3 to = targets[i] - from;
                // Most as a sensor casts them, to the target and no further; some longer, some
                // with any length.
                float distance = i % 7 == 3 ? to.magnitude() * 1.5f : to.magnitude();
                if (i % 11 == 5) distance = kInfiniteDistance;
                const int mask = i % 3 == 0 ? overlapMask : i % 3 == 1 ? kAllLayers : 1 << rng.Range(0, 4);
                rays.push_back({to, distance, mask, i % 5 == 0});
            }
            std::vector<RaycastHit> near(rays.size());
            std::vector<bool> nearHit(rays.size());
            for (size_t i = 0; i < rays.size(); ++i)
                nearHit[i] =
                    physics.Raycast(from, rays[i].dir, rays[i].distance, rays[i].mask, near[i], rays[i].triggers);
            // An overlap elsewhere: the same rays now walk the index from its root.
            physics.OverlapSphere(from + Vector3{500, 0, 0}, 1);
            for (size_t i = 0; i < rays.size(); ++i) {
                SCOPED_TRACE(when + ", pulse " + std::to_string(pulse) + ", ray " + std::to_string(i));
                const Ray& r = rays[i];
                RaycastHit plain;
                ASSERT_EQ(physics.Raycast(from, r.dir, r.distance, r.mask, plain, r.triggers), nearHit[i]);
                float wantT = std::min(r.distance, 1e7f);
                Collider* want = r.dir.normalized().sqrMagnitude() > 0
                                     ? Nearest(from, r.dir, wantT, r.mask, r.triggers, wantT)
                                     : nullptr;
                ASSERT_EQ(nearHit[i], want != nullptr);
                if (!want) continue;
                EXPECT_EQ(near[i].collider, want);
                EXPECT_EQ(near[i].distance, wantT);
                EXPECT_EQ(plain.collider, near[i].collider);
                EXPECT_EQ(plain.distance, near[i].distance);
                EXPECT_EQ(plain.point, near[i].point);
                EXPECT_EQ(plain.normal, near[i].normal);
            }
        }
    }
};

TEST_F(QueryIndexTest, QueriesAgreeWithTestingEveryColliderThroughMovesRemovalsAndChanges) {
    int next = 0;
    for (; next < 400; ++next) live.push_back({Add(next), 0, false});
    for (int i = 0; i < 6; ++i, ++next) live.push_back({Add(next, true), 0, false});  // a few moving bodies
    Sync();
    Probe("loaded");

    for (int round = 0; round < 8; ++round) {
        const std::string when = "round " + std::to_string(round);
        // A few changes a round stay beside the copy; the later rounds make enough to rebuild it.
        const int changes = round < 3 ? 3 : 40;
        for (int k = 0; k < changes; ++k) {
            switch (rng.Range(0, 5)) {
                case 0: {  // moved
                    Transform& t = Pick().c->transform();
                    t.set_position(t.position() + Vector3{rng.Range(-8.0f, 8.0f), 0, rng.Range(-8.0f, 8.0f)});
                    break;
                }
                case 1: Pick().c->gameObject().layer = rng.Range(0, 4); break;
                case 2: {
                    Collider* c = Pick().c;
                    c->isTrigger = !c->isTrigger;
                    break;
                }
                case 3: {  // destroyed
                    size_t at = static_cast<size_t>(rng.Range(0, static_cast<int>(live.size()) - 1));
                    w.world.Destroy(&live[at].c->gameObject());
                    live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
                    break;
                }
                case 4: live.push_back({Add(next++), 0, false}); break;
                default: {  // a new layer outside the masks
                    Pick().c->gameObject().layer = 40;
                    break;
                }
            }
        }
        // The moving bodies move every round.
        for (Live& l : live)
            if (l.c->gameObject().GetComponent<Rigidbody>()) {
                Transform& t = l.c->transform();
                t.set_position(t.position() + Vector3{1, 0, -1});
            }
        Sync();
        Probe(when);
    }

    // One leaves the physics world's reach; one is switched off, then on again.
    Live gone = live[3], off = live[7];
    live.erase(live.begin() + 7);
    live.erase(live.begin() + 3);
    gone.c->transform().set_position({kMaxWorldCoordinate * 1000, 0, 0});
    off.c->set_enabled(false);
    Sync();
    Probe("one out of reach, one disabled");
    off.c->set_enabled(true);
    live.push_back(off);
    Sync();
    Probe("enabled again");

    // Many moving bodies: the queries walk Bullet's trees instead, with the same results.
    for (int i = 0; i < 80; ++i, ++next) live.push_back({Add(next, true), 0, false});
    Sync();
    Probe("crowd of moving bodies");
}

// Resting colliders that game code moves every step (as an enemy's colliders without a body
// are) stay beside the copy through its rebuilds, and one that comes to rest goes back into it;
// arrivals each round make enough changes to rebuild the copy every round.
TEST_F(QueryIndexTest, StaticCollidersMovedEveryStepAreSeenThroughRebuilds) {
    int next = 0;
    for (; next < 400; ++next) live.push_back({Add(next), 0, false});
    Sync();
    std::vector<Collider*> movers{live[5].c, live[6].c, live[7].c};
    for (int round = 0; round < 8; ++round) {
        const std::string when = "round " + std::to_string(round);
        for (int k = 0; k < 40; ++k) live.push_back({Add(next++), 0, false});
        // The first mover rests from round 4 on.
        for (size_t m = round < 4 ? 0 : 1; m < movers.size(); ++m) {
            Transform& t = movers[m]->transform();
            t.set_position(t.position() + Vector3{rng.Range(-3.0f, 3.0f), 0, rng.Range(-3.0f, 3.0f)});
        }
        Sync();
        Probe(when);
    }
}

// A sensor's rays from its overlap's centre are answered from the colliders around it; the
// answers must not change by it, through ties, layers, triggers, moves and moving bodies.
TEST_F(QueryIndexTest, RaysFromAnOverlapsCentreAgreeWithTheIndexWalkAndWithTestingEveryCollider) {
    int next = 0;
    for (; next < 500; ++next) live.push_back({Add(next), 0, false});
    // Twins: the same shape at the same place, a tie on distance that the sequence breaks.
    for (int i = 0; i < 40; ++i, ++next) {
        Collider* a = live[static_cast<size_t>(i * 7)].c;
        if (!a->As<SphereCollider>()) continue;
        GameObject* go = w.world.CreateObject("Twin" + std::to_string(i));
        go->layer = a->gameObject().layer;
        go->transform().set_localPosition(a->transform().position());
        auto* twin = go->AddComponent<SphereCollider>();
        twin->radius = a->As<SphereCollider>()->radius;
        live.push_back({twin, 0, false});
    }
    for (int i = 0; i < 5; ++i, ++next) live.push_back({Add(next, true), 0, false});
    Sync();
    Pulses("loaded");

    // Boxes and capsules gone from the index (six destroyed, two turned loose on another layer)
    // leave dead entries in the leaves the grid lists.
    for (int destroyed = 0, turned = 0; turned < 2;) {
        const size_t at = static_cast<size_t>(rng.Range(0, static_cast<int>(live.size()) - 1));
        Collider* c = live[at].c;
        if (c->As<SphereCollider>() || c->gameObject().GetComponent<Rigidbody>()) continue;
        if (destroyed < 6) {
            w.world.Destroy(&c->gameObject());
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
            ++destroyed;
        } else {
            c->gameObject().layer = (c->gameObject().layer + 1) % 4;
            ++turned;
        }
    }
    Sync();
    Pulses("boxes and capsules gone from the index");

    // A few changes stay beside the index, the moving bodies move.
    for (int k = 0; k < 4; ++k) {
        Transform& t = Pick().c->transform();
        t.set_position(t.position() + Vector3{rng.Range(-5.0f, 5.0f), 0, rng.Range(-5.0f, 5.0f)});
        Pick().c->gameObject().layer = rng.Range(0, 4);
    }
    for (Live& l : live)
        if (l.c->gameObject().GetComponent<Rigidbody>()) {
            Transform& t = l.c->transform();
            t.set_position(t.position() + Vector3{1, 0, -1});
        }
    Sync();
    Pulses("changed");

    // A change between a pulse's overlap and its rays is seen by the rays.
    const Vector3 from{0, 0, 0};
    physics.OverlapSphere(from, 30);
    Live& moved = Pick();
    moved.c->transform().set_position({3, 0, 0});
    physics.SyncTransforms();
    RaycastHit hit;
    float wantT = 30;
    Collider* want = Nearest(from, {1, 0, 0}, wantT, kAllLayers, false, wantT);
    ASSERT_EQ(physics.Raycast(from, {1, 0, 0}, 30, kAllLayers, hit), want != nullptr);
    if (want) {
        EXPECT_EQ(hit.collider, want);
        EXPECT_EQ(hit.distance, wantT);
    }
}

// The nearest-hit searches turn a sphere away before its square root when its entry surely lies
// beyond the best hit so far: at any limit from just below the entry up, the answer must be the
// full test's, to the bit, near and far from the origin and for rays that graze the sphere.
TEST(RaySphereWithinTest, AnEntryAtOrBeforeTheLimitIsNeverTurnedAway) {
    RandomGenerator rng{77};
    int turnedAway = 0;
    for (int i = 0; i < 20000; ++i) {
        const float scale = i % 4 == 0 ? 1000.0f : i % 4 == 1 ? 0.01f : 50.0f;
        const Vector3 ro{rng.Range(-scale, scale), rng.Range(-scale, scale), rng.Range(-scale, scale)};
        const Vector3 c{rng.Range(-scale, scale), rng.Range(-scale, scale), rng.Range(-scale, scale)};
        const float r = rng.Range(0.001f, 0.2f) * scale;
        // Aimed at the sphere, off by up to about its radius: some graze it, some miss.
        Vector3 aim = c + Vector3{rng.Range(-r, r), rng.Range(-r, r), rng.Range(-r, r)} * 1.2f;
        const Vector3 d = (aim - ro).normalized();
        if (d.sqrMagnitude() == 0) continue;
        float want;
        if (!RaySphereShape(c, r, ro, d, want)) {
            float t;
            EXPECT_FALSE(RaySphereShapeWithin(c, r, ro, d, 1e7f, t));
            continue;
        }
        const float limits[] = {want,
                                std::nextafter(want, INFINITY),
                                std::nextafter(want, -INFINITY),
                                want * (1 + 1e-6f),
                                want * (1 - 1e-6f),
                                want * 0.5f,
                                want * 2 + 1,
                                1e7f};
        for (float limit : limits) {
            float t = -1;
            const bool got = RaySphereShapeWithin(c, r, ro, d, limit, t);
            if (want <= limit) {
                ASSERT_TRUE(got) << "ray " << i << " limit " << limit << " entry " << want;
                ASSERT_EQ(t, want) << "ray " << i;
            } else if (got) {
                ASSERT_EQ(t, want) << "ray " << i;
            } else {
                ++turnedAway;
            }
        }
    }
    EXPECT_GT(turnedAway, 0);  // the early exit is taken when the entry is well beyond the limit
}

}  // namespace
}  // namespace sk::test
