// The world's per-type component lists and the transform's cached world pose, checked against
// what a plain scene walk with dynamic_cast and an uncached parent chain give.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <latch>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/random.h"
#include "probe.h"
#include "test_world.h"

namespace sk::test {
namespace {

// Not a Component, so a look-up has to cross from one base of Marked to another to reach it.
struct Tagged {
    virtual ~Tagged() = default;
    int tagValue = 0;
};
// A behaviour that is also an interface, and one derived from Probe: lookups by base,
// interface and class must all agree with dynamic_cast.
class Marked : public Behaviour, public Tagged {};
class SubProbe : public Probe {};

// The reference answer: walks the scene in order and casts each component, using none of the
// per-type lists. Destroyed components are skipped, as they stay in their object until they are
// freed.
template <class T>
std::vector<T*> WalkFind(World& w, bool includeInactive) {
    std::vector<T*> out;
    w.ForEachObject(
        [&](GameObject& go) {
            for (auto& c : go.components()) {
                if (c->destroyed()) continue;
                T* t = dynamic_cast<T*>(c.get());
                if (!t) continue;
                bool active = go.activeInHierarchy();
                // Enabled counts only when T itself is a Behaviour. A disabled Marked on an active
                // object is therefore left out when asked for as Marked, yet found when asked for
                // as Tagged.
                if constexpr (std::is_base_of_v<Behaviour, T>) active = active && t->enabled();
                if (includeInactive || active) out.push_back(t);
            }
        },
        includeInactive);
    return out;
}

// Compares whole vectors, so a wrong order or a duplicate fails as well as a missing component.
template <class T>
void ExpectSameAsWalk(World& w, const std::string& when) {
    for (bool inactive : {false, true})
        EXPECT_EQ(w.FindObjectsOfType<T>(inactive), WalkFind<T>(w, inactive))
            << when << (inactive ? " (with inactive)" : "");
}

TEST(ComponentIndex, FindsAgreeWithASceneWalkThroughRandomStructureChanges) {
    TestWorld tw;
    World& w = tw.world;
    // The fixed seed makes a failing step come back on the next run.
    RandomGenerator rng(5);
    std::vector<GameObject*> live;
    CachedFind<Probe> cachedProbes;
    for (int step = 0; step < 600; ++step) {
        // The upper bound of the integer Range is left out: this gives 0 to 8, and the picks from
        // live rely on it to stay inside the vector.
        int op = rng.Range(0, 9);
        GameObject* pick =
            live.empty() ? nullptr : live[static_cast<size_t>(rng.Range(0, static_cast<int>(live.size())))];
        std::string what = "step " + std::to_string(step) + " op " + std::to_string(op);
        switch (op) {
            case 0:
            case 1: {  // a new object, at the top or under another
                // Range(0, 2) gives 0 or 1, so about half of the new objects go under the picked
                // one.
                Transform* parent = pick && rng.Range(0, 2) ? &pick->transform() : nullptr;
                live.push_back(w.CreateObject("o" + std::to_string(step), parent));
                break;
            }
            case 2:
                if (pick) {
                    int kind = rng.Range(0, 4);
                    if (kind == 0) pick->AddComponent<Probe>();
                    if (kind == 1) pick->AddComponent<SubProbe>();
                    if (kind == 2) pick->AddComponent<Marked>();
                    if (kind == 3) pick->AddComponent<Quiet>();
                }
                break;
            case 3:
                if (pick) pick->SetActive(!pick->activeSelf());
                break;
            case 4:
                if (pick)
                    if (auto* b = pick->GetComponent<Behaviour>()) b->set_enabled(!b->enabled());
                break;
            case 5:
                if (pick && live.size() > 1) {  // re-parent, sometimes to the top
                    // This may be the picked object itself or one of its descendants, so SetParent
                    // is also asked for parents that would form a loop.
                    GameObject* to = live[static_cast<size_t>(rng.Range(0, static_cast<int>(live.size())))];
                    pick->transform().SetParent(rng.Range(0, 4) ? &to->transform() : nullptr);
                }
                break;
            case 6:
                // Children go with their parent, so one call can remove several entries of live in
                // the clean-up below.
                if (pick && rng.Range(0, 3) == 0) w.Destroy(pick);
                break;
            case 7:
                if (pick)
                    if (auto* p = pick->GetComponent<Probe>()) w.Destroy(p);
                break;
            case 8:
                if (pick && rng.Range(0, 8) == 0) w.DontDestroyOnLoad(pick);
                break;
        }
        // Destroyed objects are gone for the game at once, though freed at the frame's end.
        std::erase_if(live, [](GameObject* g) { return g->destroyed(); });
        // Must come after the erase above: a step frees destroyed objects, and live would then
        // hold pointers to freed memory. Stepping only about one time in four also lets the
        // look-ups run while destroyed objects still wait to be freed.
        if (rng.Range(0, 4) == 0) w.Step();
        ExpectSameAsWalk<Probe>(w, what);
        ExpectSameAsWalk<Behaviour>(w, what);
        ExpectSameAsWalk<Tagged>(w, what);
        ExpectSameAsWalk<Transform>(w, what);
        // The cached find lives through all the steps, so it has to notice by itself that its
        // result is out of date.
        EXPECT_EQ(cachedProbes.Get(w), WalkFind<Probe>(w, false)) << what;
        // The single find must give the first match in scene order, or null when there is none.
        std::vector<Marked*> first = WalkFind<Marked>(w, false);
        EXPECT_EQ(w.FindObjectOfType<Marked>(), first.empty() ? nullptr : first[0]) << what;
        // Stops at the first step that disagrees, since later steps would mostly repeat the same
        // failure.
        if (HasFailure()) return;
    }
}

TEST(ComponentIndex, AChangeTouchesOnlyTheTypesOfTheComponentsItConcerns) {
    TestWorld tw;
    World& w = tw.world;
    GameObject* a = w.CreateObject("A");
    a->AddComponent<Probe>();
    GameObject* b = w.CreateObject("B");
    b->AddComponent<Marked>();
    const ComponentTypeId probe = TypeIdOf<Probe>(), marked = TypeIdOf<Marked>(), tagged = TypeIdOf<Tagged>();
    // The order is Probe, Marked, Tagged, which the indexes 0, 1 and 2 below refer to.
    auto versions = [&] { return std::vector{w.typeVersion(probe), w.typeVersion(marked), w.typeVersion(tagged)}; };
    auto before = versions();

    // B carries a Marked and no Probe, so switching it off must change the versions of Marked and
    // of its interface and leave Probe's alone.
    b->SetActive(false);
    auto after = versions();
    EXPECT_EQ(after[0], before[0]) << "Probe is not on B";
    EXPECT_NE(after[1], before[1]);
    EXPECT_NE(after[2], before[2]) << "Marked is a Tagged";

    before = after;
    // Now the other way round: a Probe is disabled and a Quiet is added on a new object, and
    // neither concerns Marked or Tagged.
    a->GetComponent<Probe>()->set_enabled(false);
    w.CreateObject("C")->AddComponent<Quiet>();
    after = versions();
    EXPECT_NE(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[2], before[2]);
    // A disabled Probe stays in the list that includes inactive ones and drops out of the plain
    // one.
    EXPECT_EQ(w.FindObjectsOfType<Probe>(true).size(), 1u);
    EXPECT_TRUE(w.FindObjectsOfType<Probe>().empty());
}

TEST(ComponentIndex, ReParentedObjectsAreFoundOnceAndDetachedOnesStayInTheScene) {
    TestWorld tw;
    World& w = tw.world;
    GameObject* a = w.CreateObject("A");
    GameObject* b = w.CreateObject("B");
    b->AddComponent<Probe>();
    b->transform().SetParent(&a->transform());
    EXPECT_EQ(w.roots(), std::vector<GameObject*>{a});
    EXPECT_EQ(w.FindObjectsOfType<Probe>().size(), 1u) << "not once as a root and once as a child";
    EXPECT_EQ(w.FindByPath("/A/B"), b);
    b->transform().SetParent(nullptr);
    // B comes back as a root behind A.
    EXPECT_EQ(w.roots(), (std::vector<GameObject*>{a, b}));
    EXPECT_EQ(w.Find("B"), b);
    EXPECT_EQ(w.FindObjectsOfType<Probe>().size(), 1u);
}

TEST(ComponentIndex, LookupsByClassBaseAndInterfaceMatchDynamicCast) {
    TestWorld tw;
    GameObject* go = tw.world.CreateObject("G");
    // Kept as Component pointers so that the dynamic_casts below start from the base, as a look-up
    // does.
    Component* sub = go->AddComponent<SubProbe>();
    Component* marked = go->AddComponent<Marked>();
    EXPECT_EQ(go->GetComponent<Probe>(), dynamic_cast<Probe*>(sub));
    EXPECT_EQ(go->GetComponent<Tagged>(), dynamic_cast<Tagged*>(marked));
    // Compared as raw addresses, because Tagged lies at an offset inside Marked. A look-up that
    // returned the component's own address unadjusted would be caught here.
    EXPECT_NE(static_cast<void*>(go->GetComponent<Tagged>()), static_cast<void*>(marked)) << "an offset base";
    EXPECT_EQ(go->GetComponent<Marked>(), dynamic_cast<Marked*>(marked));
    // SubProbe and Marked; the object's Transform does not count as a Behaviour.
    EXPECT_EQ(go->GetComponents<Behaviour>().size(), 2u);
    EXPECT_EQ(go->GetComponent<Quiet>(), nullptr);
    EXPECT_EQ(ComponentCast<Transform>(&go->transform()), &go->transform());
}

// Facets 0-7 are bases of Faceted, 8-23 are not: the threads below ask for them in different
// orders, so the class's row gains entries and types while others read it without the lock.
template <int N>
struct Facet {
    virtual ~Facet() = default;
};
template <int... I>
struct FacetedBases : Facet<I>... {};
class Faceted : public Behaviour, public FacetedBases<0, 1, 2, 3, 4, 5, 6, 7> {};
constexpr int kFacets = 24, kFacetBases = 8;
// Gives the functions that return the ids, not the ids, so that the threads themselves are the
// first here to ask for each facet's id.
template <int... I>
auto FacetIds(std::integer_sequence<int, I...>) {
    return std::array<ComponentTypeId (*)(), sizeof...(I)>{&TypeIdOf<Facet<I>>...};
}
// One dynamic_cast for each facet, as void pointers so that they can share an array and be
// compared with what As returns.
template <int... I>
auto FacetCasts(std::integer_sequence<int, I...>) {
    return std::array<void* (*)(Component*), sizeof...(I)>{
        [](Component* c) -> void* { return dynamic_cast<Facet<I>*>(c); }...};
}

// Worlds may live in different threads; the class rows are the process's. Run under the thread
// sanitizer, this also checks that nothing a look-up reads is written or freed beside it.
TEST(ComponentIndex, ClassRowsAnswerFromManyThreadsWhileNewTypesArrive) {
    const auto ids = FacetIds(std::make_integer_sequence<int, kFacets>{});
    const auto casts = FacetCasts(std::make_integer_sequence<int, kFacets>{});
    constexpr int kThreads = 4;
    // One counter for each thread, so the threads share no count; the main thread reads them after
    // the joins.
    std::array<int, kThreads> wrong{};
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int k = 0; k < kThreads; ++k)
        threads.emplace_back([&, k] {
            // Every thread has its own object, but all are of the same class and so meet at the
            // same row.
            Faceted own;
            Component* c = &own;
            // Holds the threads until all four are ready, so that their first look-ups really
            // overlap.
            start.arrive_and_wait();
            for (int step = 0; step < kFacets; ++step) {
                // Each thread starts seven facets further on, at 0, 7, 14 and 21, and wraps round,
                // so each still asks for all 24.
                const int i = (k * 7 + step) % kFacets;
                const ComponentTypeId id = ids[static_cast<size_t>(i)]();
                // For facets 0 to 7 both sides must give the same adjusted pointer, for 8 to 23
                // both must give null.
                if (c->As(id) != casts[static_cast<size_t>(i)](c)) ++wrong[static_cast<size_t>(k)];
                // Read while other threads may be adding types: whatever the list shows at that
                // moment must already be answered by As.
                for (ComponentTypeId t : component_types::TypesOf(*c))
                    if (!c->As(t)) ++wrong[static_cast<size_t>(k)];
            }
        });
    for (auto& t : threads) t.join();
    for (int k = 0; k < kThreads; ++k) EXPECT_EQ(wrong[static_cast<size_t>(k)], 0) << "thread " << k;

    // With the threads done, a new object must list exactly the facets it derives from, though all
    // 24 have been asked for.
    Faceted probe;
    const auto& types = component_types::TypesOf(probe);
    for (int i = 0; i < kFacets; ++i) {
        const bool listed = std::find(types.begin(), types.end(), ids[static_cast<size_t>(i)]()) != types.end();
        EXPECT_EQ(listed, i < kFacetBases) << "facet " << i;
    }
}

// The uncached composition, for comparing bit for bit.
struct Reference {
    Vector3 p;
    Quaternion r;
    Vector3 s;
};
// Recurses to the root and composes on the way back. The results are compared bit for bit, so the
// order of operations and the normalizing must stay the same as in the cached computation; an
// equal formula that rounds differently would fail.
Reference Compose(const Transform& t) {
    if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
    Reference up = Compose(*t.parent());
    // With a parent at (10, 0, 0), unturned and scaled by 2, a local position of (1, 0, 0) comes
    // out at (12, 0, 0).
    return {up.p + up.r * Vector3::Scale(up.s, t.localPosition()), (up.r * t.localRotation()).normalized(),
            Vector3::Scale(up.s, t.localScale())};
}

TEST(TransformPoseCache, FollowsEveryWriteUpTheChainBitForBit) {
    TestWorld tw;
    World& w = tw.world;
    std::vector<GameObject*> chain{w.CreateObject("T0")};
    for (int i = 1; i < 6; ++i) chain.push_back(w.CreateObject("T" + std::to_string(i), &chain.back()->transform()));
    GameObject* other = w.CreateObject("Other");
    RandomGenerator rng(11);
    for (int step = 0; step < 400; ++step) {
        Transform& t = chain[static_cast<size_t>(rng.Range(0, 6))]->transform();
        switch (rng.Range(0, 6)) {
            case 0:
                t.set_localPosition({rng.Range(-5.0f, 5.0f), rng.Range(-5.0f, 5.0f), rng.Range(-5.0f, 5.0f)});
                break;
            case 1: t.set_localPosition(t.localPosition() + Vector3{0, 0.5f, 0}); break;
            case 2: t.set_localRotation(Quaternion::Euler(rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), 0)); break;
            case 3: t.set_localScale({rng.Range(0.5f, 2.0f), t.localScale().y, t.localScale().z}); break;
            case 4: t.set_position({1, 2, 3}); break;
            case 5: {  // hop between parents and back, keeping the world pose
                // Keeping the world pose means the local values are worked out anew and may round
                // differently; Compose reads them afterwards, so the bits still have to match. For
                // T0 the old parent is null and it returns to the top.
                Transform* p = t.parent();
                t.SetParent(&other->transform());
                t.SetParent(p);
                break;
            }
        }
        for (GameObject* g : chain) {
            Reference ref = Compose(g->transform());
            Vector3 p = g->transform().position();
            Quaternion r = g->transform().rotation();
            Vector3 s = g->transform().lossyScale();
            // memcmp is stricter than a comparison of floats: it tells 0 from -0.
            ASSERT_EQ(std::memcmp(&p, &ref.p, sizeof p), 0) << "step " << step << " " << g->name;
            ASSERT_EQ(std::memcmp(&r, &ref.r, sizeof r), 0) << "step " << step << " " << g->name;
            ASSERT_EQ(std::memcmp(&s, &ref.s, sizeof s), 0) << "step " << step << " " << g->name;
        }
    }
    uint64_t v = chain.back()->transform().poseVersion();
    EXPECT_EQ(chain.back()->transform().poseVersion(), v) << "reads alone change nothing";
    // Only T0 is written, five levels above the leaf whose version is read.
    chain[0]->transform().set_localPosition(chain[0]->transform().localPosition() + Vector3{1, 0, 0});
    EXPECT_NE(chain.back()->transform().poseVersion(), v) << "a write at the top reaches the leaf";
    v = chain.back()->transform().poseVersion();
    chain[2]->transform().set_localRotation(chain[2]->transform().localRotation());
    EXPECT_EQ(chain.back()->transform().poseVersion(), v) << "writing the same bits changes nothing";
    other->transform().set_localPosition({0, 7, 0});
    // T3 moves and T5 is read, so the new parent has to show through T4 as well.
    chain[3]->transform().SetParent(&other->transform(), false);
    Vector3 p = chain.back()->transform().position();
    Reference ref = Compose(chain.back()->transform());
    EXPECT_EQ(std::memcmp(&p, &ref.p, sizeof p), 0) << "a new parent reaches the subtree";
}

}  // namespace
}  // namespace sk::test
