/*
 * Checks a pool that fills itself with inactive copies of a template and hands them out by pool
 * index. A copy counts as free while it is inactive: handing it out activates and places it, and
 * deactivating it, by its holder or by a timer, returns it. The fixture must run one frame before
 * the tests use the pool, since the copies do not exist earlier.
 */
#include <set>

#include <nlohmann/json.hpp>

#include "core/kdr_object_pooling_manager.h"
#include "core_fixture.h"

namespace sk::test {
namespace {

class ObjectPool : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        w.UseContent(std::string(SKIRMISH_SOURCE_DIR) + "/tests/core/fixtures");
        w.Build(R"({"name": "Pools", "components": [{"type": "KDR_ObjectPoolingManager", "objectToPools": [
            {"objectToPool": "template:crate", "amountToPool": 5},
            {"objectToPool": "template:crate", "amountToPool": 0}]}]})");
        w.Frames(1);  // the pools are filled on the first frame
        pool = KDR_ObjectPoolingManager::instance().get();
        ASSERT_NE(pool, nullptr);
    }

    int ObjectsNamed(const std::string& name) const {
        int n = 0;
        w.world.ForEachObject([&](GameObject& g) { n += g.name == name; }, true);
        return n;
    }

    KDR_ObjectPoolingManager* pool = nullptr;
};

TEST_F(ObjectPool, TheFirstFrameMakesInactiveCopiesAtTheTemplatesPose) {
    // This is a reference to the pool's own list, so later reads see its current entries.
    const auto& copies = pool->objectToPools[0].pooledObjects;
    ASSERT_EQ(copies.size(), 5u);
    std::set<GameObject*> distinct;
    for (const Ref<GameObject>& c : copies) {
        ASSERT_TRUE(c);
        distinct.insert(c.get());
        EXPECT_FALSE(c->activeSelf());
        EXPECT_EQ(c->transform().parent(), nullptr);  // at the top of the scene
        EXPECT_EQ(c->transform().position(), Vector3(4, 0.5f, -2));
        EXPECT_NEAR(c->transform().eulerAngles().y, 90, 1e-3);
        EXPECT_NE(c->transform().Find("Lid"), nullptr);
    }
    // A set drops duplicates, so five entries prove that no object fills two slots.
    EXPECT_EQ(distinct.size(), 5u);
    EXPECT_TRUE(pool->objectToPools[1].pooledObjects.empty());
}

TEST_F(ObjectPool, AnExhaustedPoolHandsOutNothingAndAFreedCopyIsReusedFirst) {
    const auto& copies = pool->objectToPools[0].pooledObjects;
    for (int i = 0; i < 5; ++i) {
        GameObject* go = pool->InstantiatePoolObject(0, {float(i), 0, 0});
        ASSERT_EQ(go, copies[size_t(i)].get()) << i;  // in creation order
        EXPECT_TRUE(go->activeInHierarchy());
        EXPECT_EQ(go->transform().position(), Vector3(float(i), 0, 0));
    }
    // Both names are counted, so the comparison holds whether or not a copy carries the suffix. An
    // equal count afterwards shows that the pool did not grow.
    const int before = ObjectsNamed("Crate(Clone)") + ObjectsNamed("Crate");
    EXPECT_EQ(pool->InstantiatePoolObject(0, {9, 9, 9}), nullptr);
    EXPECT_EQ(ObjectsNamed("Crate(Clone)") + ObjectsNamed("Crate"), before);
    // The refused request must not move a copy that is in use: each keeps the x it was given, not
    // 9.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(copies[size_t(i)]->transform().position(), Vector3(float(i), 0, 0));

    // Deactivating is all it takes to free a copy; slot 3 is then the only free one.
    copies[3]->SetActive(false);
    EXPECT_EQ(pool->InstantiatePoolObject(0, {7, 0, 7}), copies[3].get());
    EXPECT_EQ(copies[3]->transform().position(), Vector3(7, 0, 7));

    // Unknown or empty pools hand out nothing either.
    EXPECT_EQ(pool->InstantiatePoolObject(1, {}), nullptr);
    // There are two pools, so 2 is one past the end and -1 is below the start.
    EXPECT_EQ(pool->InstantiatePoolObject(2, {}), nullptr);
    EXPECT_EQ(pool->InstantiatePoolObject(-1, {}), nullptr);
}

TEST_F(ObjectPool, AnEarlierTimerStillTakesBackACopyHandedOutAgain) {
    GameObject* go = pool->InstantiatePoolObject(0, {1, 0, 0}, true, 2.0f);
    ASSERT_NE(go, nullptr);
    w.Seconds(1.0);
    go->SetActive(false);                                      // its holder lets it go early...
    // This second handout asks for no timer, so the hide at t = 2 can come only from the first
    // one: still active at 1.9, inactive at 2.1.
    EXPECT_EQ(pool->InstantiatePoolObject(0, {2, 0, 0}), go);  // ...and someone else takes it
    w.Seconds(0.9);
    EXPECT_TRUE(go->activeSelf());
    w.Seconds(0.2);  // the first timer's end
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(ObjectPool, TheTimerRunsInScaledTimeAndADestroyedCopyIsSkipped) {
    const auto& copies = pool->objectToPools[0].pooledObjects;
    w.world.Destroy(copies[0].get());
    w.Frames(1);
    GameObject* go = pool->InstantiatePoolObject(0, {}, true, 1.0f);
    // The destroyed copy keeps its slot in the list, so the first usable one is still at index 1.
    EXPECT_EQ(go, copies[1].get());
    w.world.SetTimeScale(0);
    // Twice the 1 s delay passes while time is stopped, and the copy stays out.
    w.Seconds(2);
    EXPECT_TRUE(go->activeSelf());
    w.world.SetTimeScale(1);
    w.Seconds(1.05);
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
}  // namespace sk::test
