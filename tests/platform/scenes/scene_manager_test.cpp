/*
 * Drives a scene manager over fixture scenes in a test world to check when a background load
 * switches scenes and which objects outlive the switch. The fixture registers the Keeper component
 * before it loads scene 0, so a test starts in the menu with a Keeper already awake. Loads that a
 * test asks for progress as it runs frames. The Keeper's instance reference is static and shared
 * by the tests, so the setup clears it before loading.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/content/resources.h"
#include "platform/scenes/scene_manager.h"
#include "test_world.h"

namespace sk::test {
namespace {

// A manager that keeps the first instance across loads, the way the game's managers do.
class Keeper : public Behaviour {
public:
    static inline Ref<Keeper> instance;
    int visits = 0;
    void Awake() override {
        // The return matters as much as the Destroy: falling through would point the shared
        // reference at the copy being removed and keep the copy's object across loads too.
        if (instance) {
            World::Current().Destroy(this);
            return;
        }
        instance = this;
        World::Current().DontDestroyOnLoad(&gameObject());
    }
    static void Describe(TypeBuilder<Keeper>& t) { t.Field("visits", &Keeper::visits); }
};

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        // A reference left by the previous test's world could make the first Keeper of this one
        // take itself for a copy.
        Keeper::instance.reset();
        w.world.registry().Component<Keeper>("Keeper");
        w.UseContent(std::string(SKIRMISH_SOURCE_DIR) + "/tests/platform/scenes/fixtures");
        scenes = &w.world.Get<SceneManager>();
        scenes->LoadSceneNow(0);
    }
    TestWorld w;
    SceneManager* scenes = nullptr;
};

TEST_F(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    scenes->SetLoadFrames(10);
    auto op = scenes->LoadSceneAsync(1);
    op->allowSceneActivation = false;
    w.Frames(5);
    // Progress counts up to 0.9 rather than 1 while activation is held: 5 of 10 frames give 5 / 10
    // * 0.9 = 0.45.
    EXPECT_NEAR(op->progress, 0.45f, 1e-5);
    // With 25 frames run against a load of 10, only the activation flag can still be holding the
    // switch back.
    w.Frames(20);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(scenes->activeSceneIndex(), 0);
    EXPECT_NE(w.world.FindByPath("/MenuOnly"), nullptr);
    op->allowSceneActivation = true;
    w.Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(scenes->activeSceneIndex(), 1);
    EXPECT_EQ(w.world.FindByPath("/MenuOnly"), nullptr);
    EXPECT_NE(w.world.FindByPath("/Arena"), nullptr);
    EXPECT_NE(w.world.FindByPath("/Menu"), nullptr);  // kept across the load
    auto lines = w.Trace("scene");
    ASSERT_EQ(lines.size(), 4u);  // load 0, active 0, load 1, active 1
    EXPECT_EQ(lines[2]["load"], 1);
    EXPECT_EQ(lines[3]["active"], 1);
}

TEST_F(Scenes, SurvivorKeepsItsStateAndASecondCopyRemovesItself) {
    Keeper* first = Keeper::instance.get();
    ASSERT_NE(first, nullptr);
    first->visits = 7;
    scenes->LoadScene(0);  // the menu again, with its own Keeper
    w.Frames(1);
    EXPECT_EQ(Keeper::instance.get(), first);
    EXPECT_EQ(first->visits, 7);
    EXPECT_EQ(w.world.FindObjectsOfType<Keeper>().size(), 1u);
    // The copy removed only itself: the new scene's object stays, without a Keeper.
    ASSERT_EQ(w.world.persistentRoots().size(), 1u);
    EXPECT_EQ(w.world.persistentRoots()[0], &first->gameObject());
    EXPECT_EQ(w.world.FindByPath("/Menu")->GetComponent<Keeper>(), nullptr);
}

TEST_F(Scenes, ResourcesLoadTemplatesAndSayWhatIsMissing) {
    EXPECT_NE(Resources::Load("scenery/level1"), nullptr);
    EXPECT_EQ(Resources::Load("scenery/level99"), nullptr);
    EXPECT_TRUE(w.Logged("Resources.Load(\"scenery/level99\") found nothing"));
    EXPECT_TRUE(w.Logged("level99.json"));
}

}  // namespace
}  // namespace sk::test
