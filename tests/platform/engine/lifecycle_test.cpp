/*
 * Builds small JSON scenes and compares the callbacks their probes log, in exact order, with what
 * activation, enabling, frames, destruction and copying should cause. Entries have the form
 * "label.Callback" and go to one log reached through Calls(). The fixture registers the probe
 * types and empties that log before each test. Tests empty it again after building when only later
 * callbacks matter. Other tests check look-up order, and that references follow a destroyed or
 * copied object.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "probe.h"
#include "test_world.h"

namespace sk::test {
namespace {

// Keeps the entries that end in the suffix, in their order. The length check comes first because
// the subtraction would wrap round on a shorter entry. The dot in ".Update" matters: without it,
// FixedUpdate and LateUpdate would match too.
std::vector<std::string> Only(const std::vector<std::string>& calls, const std::string& suffix) {
    std::vector<std::string> out;
    for (auto& c : calls)
        if (c.size() >= suffix.size() && c.compare(c.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(c);
    return out;
}

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before any Build, which finds component types by their registered name.
        RegisterProbes(w.world.registry());
        // The log outlives the fixture, so entries from the test before would still be in it.
        Calls().clear();
    }
    TestWorld w;
};

TEST_F(Lifecycle, SceneLoadAwakesAndEnablesDepthFirstThenStartsBeforeTheFirstUpdate) {
    w.Build(R"([
      {"name": "A", "components": [{"type": "Probe", "label": "a1"}, {"type": "Probe", "label": "a2"}],
       "children": [{"name": "A1", "components": [{"type": "Probe", "label": "child"}]}]},
      {"name": "B", "active": false, "components": [{"type": "Probe", "label": "b"}]},
      {"name": "C", "components": [{"type": "Probe", "label": "c", "enabled": false}]}
    ])");
    // b is missing because its object is inactive; c is awoken although disabled, but gets no
    // OnEnable.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "child.Awake",
                                                 "child.OnEnable", "c.Awake"}));
    Calls().clear();
    w.Frames(1);
    // Starts first, then fixed steps (none yet: 1/60 s < 0.02 s), then Update, then LateUpdate.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"a1.Start", "a2.Start", "child.Start", "a1.Update", "a2.Update", "child.Update",
                                        "a1.LateUpdate", "a2.LateUpdate", "child.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectIsAwokenOnFirstActivationAndStartsTheNextFrame) {
    auto roots = w.Build(R"({"name": "B", "active": false, "components": [{"type": "Probe", "label": "b"}]})");
    w.Frames(2);
    EXPECT_TRUE(Calls().empty());
    roots[0]->SetActive(true);
    // Both calls happen inside SetActive, without a frame passing; only Start waits for the next
    // frame.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"b.Awake", "b.OnEnable"}));
    roots[0]->SetActive(false);
    roots[0]->SetActive(true);
    // Switching off and on again must not awaken it a second time.
    EXPECT_EQ(Only(Calls(), ".Awake").size(), 1u);
    Calls().clear();
    w.Frames(1);
    EXPECT_EQ(Calls().front(), "b.Start");
}

TEST_F(Lifecycle, DisabledBehaviourGetsNoUpdateAndNoStartUntilEnabled) {
    auto roots = w.Build(R"({"name": "C", "components": [{"type": "Probe", "label": "c", "enabled": false}]})");
    w.Frames(3);
    EXPECT_TRUE(Only(Calls(), ".Update").empty());
    EXPECT_TRUE(Only(Calls(), ".Start").empty());
    // The component was awoken at load, so enabling it leaves just Start and Update to come, both
    // in the next frame.
    roots[0]->GetComponent<Probe>()->set_enabled(true);
    w.Frames(1);
    EXPECT_EQ(Only(Calls(), ".Start").size(), 1u);
    EXPECT_EQ(Only(Calls(), ".Update").size(), 1u);
}

TEST_F(Lifecycle, FixedStepsFollowScaledTime) {
    w.Build(R"({"name": "A", "components": [{"type": "Probe", "label": "a"}]})");
    w.Frames(60);  // one second: fifty 0.02 s steps
    EXPECT_EQ(Only(Calls(), ".FixedUpdate").size(), 50u);
    Calls().clear();
    // At scale zero no game time builds up for fixed steps, while Update still runs every frame
    // with a delta of zero.
    w.world.SetTimeScale(0);
    w.Frames(60);
    EXPECT_TRUE(Only(Calls(), ".FixedUpdate").empty());
    EXPECT_EQ(Only(Calls(), ".Update").size(), 60u);
    EXPECT_FLOAT_EQ(w.world.deltaTime(), 0.0f);
}

TEST_F(Lifecycle, DeactivatingAParentDisablesChildrenAndReactivatingEnablesThem) {
    auto roots = w.Build(R"({"name": "P", "components": [{"type": "Probe", "label": "p"}],
        "children": [{"name": "K", "components": [{"type": "Probe", "label": "k"}]},
                     {"name": "Off", "active": false, "components": [{"type": "Probe", "label": "off"}]}]})");
    Calls().clear();
    roots[0]->SetActive(false);
    // The parent comes before its child. The probe on Off was never enabled, so it has nothing to
    // disable.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"p.OnDisable", "k.OnDisable"}));
    GameObject* k = w.world.FindByPath("/P/K");
    // The child's own flag stays set; it is inactive only through its parent, which is why it
    // comes back below.
    EXPECT_TRUE(k->activeSelf());
    EXPECT_FALSE(k->activeInHierarchy());
    Calls().clear();
    roots[0]->SetActive(true);
    // Off keeps its own inactive flag and is not enabled with the others.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"p.OnEnable", "k.OnEnable"}));
}

TEST_F(Lifecycle, DestroyDisablesThenDestroysAndReferencesDieAtOnce) {
    auto roots = w.Build(R"([{"name": "Victim", "components": [{"type": "Probe", "label": "v"}],
                               "children": [{"name": "Kid", "components": [{"type": "Probe", "label": "kid"}]}]},
                              {"name": "Holder", "components": [{"type": "Probe", "label": "h", "other": "/Victim", "peer": "/Victim/Kid"}]}])");
    Probe* holder = roots[1]->GetComponent<Probe>();
    // Shows that both paths were resolved, or the checks after the destruction would pass on
    // references that were never set.
    ASSERT_TRUE(holder->other);
    ASSERT_TRUE(holder->peer);
    Calls().clear();
    w.world.Destroy(roots[0]);
    // Checked before any frame runs: the references must read as empty at once, though the objects
    // are freed later.
    EXPECT_FALSE(holder->other);
    EXPECT_FALSE(holder->peer);
    // The whole subtree is disabled first, and only then is anything in it destroyed.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"v.OnDisable", "kid.OnDisable", "v.OnDestroy", "kid.OnDestroy"}));
    EXPECT_EQ(w.world.FindByPath("/Victim"), nullptr);
    w.Frames(1);
    EXPECT_EQ(w.world.roots().size(), 1u);
    EXPECT_TRUE(Only(Calls(), "v.Update").empty());
}

TEST_F(Lifecycle, FindObjectsOfTypeGoesInSceneOrderAndCanIncludeInactive) {
    w.Build(R"([{"name": "A", "components": [{"type": "Probe", "label": "1"}],
                 "children": [{"name": "A1", "active": false, "components": [{"type": "Probe", "label": "2"}]}]},
                {"name": "B", "components": [{"type": "Probe", "label": "3", "enabled": false}]},
                {"name": "C", "components": [{"type": "Probe", "label": "4"}]}])");
    auto labels = [](const std::vector<Probe*>& ps) {
        std::string s;
        for (auto* p : ps) s += p->label;
        return s;
    };
    // 2 sits on an inactive object and 3 is disabled, so both appear only when inactive ones are
    // included.
    EXPECT_EQ(labels(w.world.FindObjectsOfType<Probe>()), "14");
    EXPECT_EQ(labels(w.world.FindObjectsOfType<Probe>(true)), "1234");
    EXPECT_EQ(w.world.FindObjectOfType<Probe>()->label, "1");
}

TEST_F(Lifecycle, InstantiateCopiesFieldsAndPointsInnerReferencesIntoTheCopy) {
    auto roots = w.Build(R"([{"name": "Outside"},
        {"name": "Proto", "position": [1, 2, 3], "components": [{"type": "Probe", "label": "p", "counter": 7,
           "other": "/Outside", "peer": "/Proto/Inner"}],
         "children": [{"name": "Inner", "components": [{"type": "Probe", "label": "inner"}]}]}])");
    GameObject* copy = w.world.Instantiate(*roots[1], Vector3{10, 0, 0});
    Probe* p = copy->GetComponent<Probe>();
    EXPECT_EQ(p->counter, 7);
    EXPECT_EQ(p->other.get(), roots[0]);  // outside the copy: unchanged
    ASSERT_TRUE(p->peer);
    // The peer lay inside the prototype, so in the copy it must be the copy's own Inner.
    EXPECT_EQ(&p->peer->gameObject(), &copy->transform().GetChild(0)->gameObject());
    EXPECT_NE(p->peer.get(), roots[1]->transform().GetChild(0)->gameObject().GetComponent<Probe>());
    EXPECT_EQ(copy->transform().position(), (Vector3{10, 0, 0}));
}

TEST_F(Lifecycle, TemplatesAreNeverCalledAndCopiesAreLive) {
    w.UseContent(std::string(SKIRMISH_SOURCE_DIR) + "/tests/platform/engine/fixtures");
    GameObject* proto = w.content().Template("probe");
    ASSERT_NE(proto, nullptr);
    // Gives the template two frames in which a wrong Awake, Start or Update would show up in the
    // log.
    w.Frames(2);
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(proto->activeInHierarchy());
    GameObject* copy = w.world.Instantiate(*proto);
    // The copy is awoken within Instantiate, before any frame runs.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"tpl.Awake", "tpl.OnEnable"}));
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(copy->isTemplate());
}

}  // namespace
}  // namespace sk::test
