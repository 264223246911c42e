/*
 * Builds small scenes from JSON, moves simulated time forward and checks what the reveal, tween,
 * material, visibility and event components did to their objects. A test usually builds its world,
 * calls an operation by name through a Binding or toggles an object, steps frames or seconds, then
 * reads active flags, scales or texture offsets. Callbacks authored in a scene are observed by
 * letting them raise named events, which the world records in order. The steps are cumulative:
 * each wait starts where the one before ended, so inserting or moving one shifts every later
 * expectation in that test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/reflect/binding.h"
#include "platform/render/material.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tween_manager.h"
#include "presentation/kdr_enable_after_delays.h"
#include "presentation/kdr_material_of_fsetter.h"
#include "presentation/kdr_play_all_tweens_on_enable.h"
#include "presentation/kdr_play_and_stop_all_tweens.h"
#include "platform/render/renderer.h"
#include <cstdio>

#include <nlohmann/json.hpp>
#include "test_world.h"

// A namespace of its own: the tests of a folder compile together in unity batches, and this
// file's helpers share names with another's.
namespace sk::test::tween_reveal_test {
namespace {

// Needs a "Type.Operation" name that resolves on the object. A failed ASSERT_TRUE returns from
// this helper only, so the test marks a failure but carries on as if the call had been made.
void Call(GameObject* go, const std::string& typeAndOp) {
    Binding b;
    ASSERT_TRUE(b.Add(go, typeAndOp)) << typeAndOp;
    b.Invoke();
}

// An object that scales to endX over one second, linearly.
std::string Scaler(const std::string& name, const std::string& extra = "", float endX = 2) {
    // The extra text is pasted directly after the last field of the component, so it must begin
    // with a comma. Only x moves away from 1, so reading x is enough: with the default end value
    // it stands at 1.5 after half a second.
    return R"({"name": ")" + name + R"(", "components": [{"type": "TweenAnimation", "endValue": [)" +
           std::to_string(endX) + R"(, 1, 1], "duration": 1, "ease": "Linear")" + extra + "}]}";
}

TEST(EnableAfterDelays, HidesOnItsFirstFrameThenShowsOneByOneAfterTheCall) {
    TestWorld w;
    auto roots = w.Build(R"([{"name": "A"}, {"name": "B"}, {"name": "C"},
        {"name": "Reveal", "components": [{"type": "KDR_EnableAfterDelays", "ElelmenttoShowAfterSomeDelay": ["/A", "/B", "/C"],
                                           "DelayInStart": 1, "DelayTimeBetweenObjects": 0.5}]}])");
    // Reads the first three roots, so the scene must list A, B and C before the object that
    // reveals them.
    auto shown = [&] {
        std::string s;
        for (int i = 0; i < 3; ++i) s += roots[i]->activeSelf() ? "1" : "0";
        return s;
    };
    EXPECT_EQ(shown(), "111");
    w.Frames(1);
    EXPECT_EQ(shown(), "000");
    w.Seconds(2);  // nothing shows before the call
    EXPECT_EQ(shown(), "000");
    Call(roots[3], "KDR_EnableAfterDelays.StartShowingTheElement");
    struct Step {
        double seconds;
        const char* shown;
    };
    // Checked a little before and after each due time: 1, 1.5 and 2 s after the call.
    for (Step s : {Step{0.95, "000"}, Step{0.1, "100"}, Step{0.4, "100"}, Step{0.1, "110"}, Step{0.4, "110"},
                   Step{0.1, "111"}}) {
        // The steps add up to 0.95, 1.05, 1.45, 1.55, 1.95 and 2.05 s after the call, which leaves
        // 0.05 s on either side of each due time for the frame step.
        w.Seconds(s.seconds);
        EXPECT_EQ(shown(), s.shown) << "at " << w.world.time();
    }
    auto* reveal = roots[3]->GetComponent<KDR_EnableAfterDelays>();
    w.Seconds(0.5);  // the last element is followed by one wait too, then the reveal ends
    // The last element shows at 2 s and its trailing wait ends at 2.5 s; the test now stands at
    // 2.55 s.
    EXPECT_EQ(reveal->runningSequences(), 0u);
}

TEST(EnableAfterDelays, DisablingTheBehaviourStopsAReveal) {
    TestWorld w;
    auto roots = w.Build(R"([{"name": "A"}, {"name": "B"},
        {"name": "Reveal", "components": [{"type": "KDR_EnableAfterDelays", "ElelmenttoShowAfterSomeDelay": ["/A", "/B"],
                                           "DelayInStart": 0, "DelayTimeBetweenObjects": 1}]}])");
    // The objects are hidden on this frame, so finding A active after the call means it was
    // switched back on, not that it was never hidden.
    w.Frames(1);
    Call(roots[2], "KDR_EnableAfterDelays.StartShowingTheElement");
    w.Frames(1);
    EXPECT_TRUE(roots[0]->activeSelf());  // no start delay: the first on the next frame
    roots[2]->GetComponent<KDR_EnableAfterDelays>()->set_enabled(false);
    // B would have been due one second after A, so two seconds leave no doubt that the reveal
    // stopped.
    w.Seconds(2);
    EXPECT_FALSE(roots[1]->activeSelf());
}

// A panel with two self-starting tweens at different depths, Title to 2 and Deep to 3, and an
// inactive child, Late, whose tween does not start by itself. GoogleTest makes a new fixture, and
// so a new world, for each test.
class PlayAllOnEnableTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel =
            w.Build(R"({"name": "Panel", "components": [{"type": "KDR_PlayAllTweensOnEnable"}], "children": [)" +
                    Scaler("Title") + "," + R"({"name": "Group", "children": [)" + Scaler("Deep", "", 3) + "]}," +
                    R"({"name": "Late", "active": false, "components": [{"type": "TweenAnimation", "autoPlay": false,
                            "endValue": [5, 1, 1], "duration": 1, "ease": "Linear"}]}]})")[0];
        all = panel->GetComponent<KDR_PlayAllTweensOnEnable>();
    }
    // The path must exist, as the result is used without a null check. The tests also read scales
    // this way while the panel is inactive.
    float ScaleOf(const std::string& path) { return w.world.FindByPath(path)->transform().localScale().x; }

    TestWorld w;
    GameObject* panel = nullptr;
    KDR_PlayAllTweensOnEnable* all = nullptr;
};

TEST_F(PlayAllOnEnableTest, EachShowingPlaysItsTweensFromTheBeginning) {
    EXPECT_EQ(all->AllChildTweens.size(), 2u);  // the active children, grandchildren included
    w.Seconds(0.5);
    // Halfway through, Title is at 1 + (2 - 1) * 0.5 = 1.5 and Deep at 1 + (3 - 1) * 0.5 = 2. Deep
    // moves twice as fast, so one frame of error is twice as large and its tolerance is doubled.
    EXPECT_NEAR(ScaleOf("/Panel/Title"), 1.5f, 0.02f);
    EXPECT_NEAR(ScaleOf("/Panel/Group/Deep"), 2.0f, 0.04f);
    panel->SetActive(false);
    // No frame runs between hiding and this check: the rewind has to happen inside SetActive.
    EXPECT_FLOAT_EQ(ScaleOf("/Panel/Title"), 1);
    EXPECT_FLOAT_EQ(ScaleOf("/Panel/Group/Deep"), 1);
    w.Seconds(1);
    EXPECT_FLOAT_EQ(ScaleOf("/Panel/Title"), 1);  // paused while hidden
    // The first round restarts tweens that were hidden halfway, the second restarts tweens that
    // had finished. Both must read 1.25 after a quarter of a second.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        panel->SetActive(true);
        w.Seconds(0.25);
        EXPECT_NEAR(ScaleOf("/Panel/Title"), 1.25f, 0.02f);
        w.Seconds(1);
        EXPECT_FLOAT_EQ(ScaleOf("/Panel/Title"), 2);  // played to the end
        panel->SetActive(false);
    }
}

TEST_F(PlayAllOnEnableTest, ATweenOnAChildInactiveAtCreationIsNotDriven) {
    GameObject* late = w.world.FindByPath("/Panel/Late");
    late->SetActive(true);
    w.Seconds(0.5);
    // Hiding and showing the panel restarts the tweens it gathered. Without the restart Title
    // would have run 0.5 + 0.5 s and stand at 2 instead of 1.5, while Late would stay at 1 because
    // nothing starts it.
    panel->SetActive(false);
    panel->SetActive(true);
    w.Seconds(0.5);
    EXPECT_FLOAT_EQ(late->transform().localScale().x, 1);
    EXPECT_NEAR(ScaleOf("/Panel/Title"), 1.5f, 0.02f);
}

// Two tweens share the identifier "glow", one of them delayed, a third has another identifier and
// the fourth has none. None plays by itself, so any movement comes from the component under test.
class PlayAndStopTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.Build("[" + Scaler("Glow1", R"(, "id": "glow", "autoPlay": false)") + "," +
                Scaler("Glow2", R"(, "id": "glow", "autoPlay": false, "delay": 0.5)") + "," +
                Scaler("Other", R"(, "id": "other", "autoPlay": false)") + "," +
                Scaler("Plain", R"(, "autoPlay": false)") + "," +
                R"({"name": "Glow", "components": [{"type": "KDR_PlayAndStopAllTweens", "TweenID": "glow"}]},
                   {"name": "Unset", "components": [{"type": "KDR_PlayAndStopAllTweens"}]}])");
        w.Frames(1);
    }
    // Gives the four x scales in a fixed order, each with two decimals and a trailing space, so
    // one string comparison covers them all. The rounding absorbs tiny floating-point differences.
    std::string Scales() {
        std::string s;
        for (const char* n : {"/Glow1", "/Glow2", "/Other", "/Plain"}) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%.2f ", w.world.FindByPath(n)->transform().localScale().x);
            s += buf;
        }
        return s;
    }
    TestWorld w;
};

TEST_F(PlayAndStopTest, PlaysAndStopsOnlyTheTweensOfItsIdentifier) {
    GameObject* glow = w.world.FindByPath("/Glow");
    Call(glow, "KDR_PlayAndStopAllTweens.PlayAllTweensInChilds");
    w.Seconds(0.75);
    // Glow1 has run for 0.75 s. Glow2 spent 0.5 s of that on its delay, so it has run for 0.25 s.
    EXPECT_EQ(Scales(), "1.75 1.25 1.00 1.00 ");
    Call(glow, "KDR_PlayAndStopAllTweens.StopAndRewindAllTweensInChilds");
    EXPECT_EQ(Scales(), "1.00 1.00 1.00 1.00 ");
    w.Seconds(0.5);
    // Still at 1 half a second later, so the tweens were stopped and not merely set back.
    EXPECT_EQ(Scales(), "1.00 1.00 1.00 1.00 ");
    // Played again, the delayed one waits its delay once more.
    Call(glow, "KDR_PlayAndStopAllTweens.PlayAllTweensInChilds");
    w.Seconds(0.25);
    // A quarter of a second is shorter than the 0.5 s delay; with the delay skipped, Glow2 would
    // read 1.25.
    EXPECT_EQ(Scales(), "1.25 1.00 1.00 1.00 ");
}

TEST_F(PlayAndStopTest, AnUnsetOrUnmatchedIdentifierTouchesNothing) {
    GameObject* unset = w.world.FindByPath("/Unset");
    Call(unset, "KDR_PlayAndStopAllTweens.PlayAllTweensInChilds");
    w.Seconds(0.5);
    // Plain has no identifier either, so its staying at 1.00 shows that an unset TweenID does not
    // match tweens without one.
    EXPECT_EQ(Scales(), "1.00 1.00 1.00 1.00 ");
    w.Get<KDR_PlayAndStopAllTweens>("/Unset")->TweenID = "nothing-has-this";
    Call(unset, "KDR_PlayAndStopAllTweens.PlayAllTweensInChilds");
    Call(unset, "KDR_PlayAndStopAllTweens.StopAndRewindAllTweensInChilds");
    w.Seconds(0.5);
    EXPECT_EQ(Scales(), "1.00 1.00 1.00 1.00 ");
}

TEST(MaterialOfFsetter, ScrollsTheSharedMaterialForeverAfterASecond) {
    TestWorld w;
    auto roots = w.Build(R"([{"name": "Road", "components": [{"type": "KDR_MaterialOfFsetter", "OffsetDuration": 2,
                               "MaterialToOffset": {"mainTexture": "Road", "mainTextureOffset": [0.3, 0.4]}}]}])");
    auto* setter = roots[0]->GetComponent<KDR_MaterialOfFsetter>();
    // Another renderer drawn with the same material scrolls with it.
    auto* other = w.world.CreateObject("Verge")->AddComponent<MeshRenderer>();
    // Both hold the same material, so the offset read through this renderer is the one the setter
    // writes.
    other->material = setter->MaterialToOffset;
    auto offset = [&] { return other->material->GetTextureOffset("_MainTex"); };
    w.Frames(1);
    // The authored offset of (0.3, 0.4) has been replaced by zero by the end of the first frame.
    EXPECT_EQ(offset(), (Vector2{0, 0}));
    w.Seconds(0.9);
    EXPECT_EQ(offset(), (Vector2{0, 0}));
    struct Step {
        double seconds;
        float x;
    };
    // Due after 1 s, then 0.5 per second, starting over from 0 at each loop.
    for (Step s : {Step{1.1, 0.5f}, Step{0.5, 0.75f}, Step{1.0, 0.25f}, Step{2.0, 0.25f}}) {
        // A full texture length takes 2 s. Counting from the start, the steps end near 2, 2.5, 3.5
        // and 5.5 s; less the one-second wait this gives 0.5, 0.75, 1.25 and 2.25 lengths, and the
        // whole lengths drop out at each loop.
        w.Seconds(s.seconds);
        EXPECT_NEAR(offset().x, s.x, 0.02f) << "at " << w.world.time();
        EXPECT_FLOAT_EQ(offset().y, 0);
    }
    w.world.Destroy(roots[0]);
    w.Frames(1);
    // An endless tween never finishes by itself, so a count of zero means that it went away with
    // its object.
    EXPECT_EQ(w.world.Get<TweenManager>().Count(), 0);
}

TEST(MaterialOfFsetter, WithoutAMaterialNothingRuns) {
    TestWorld w;
    w.Build(R"({"name": "Road", "components": [{"type": "KDR_MaterialOfFsetter", "OffsetDuration": 2}]})");
    w.Seconds(2);
    // Two seconds is past the one-second wait, so a tween that was merely late would be counted
    // here.
    EXPECT_EQ(w.world.Get<TweenManager>().Count(), 0);
}

// Authored callbacks raise events, so the trace shows when each ran.
constexpr const char* kEvents =
    R"({"name": "Events", "components": [{"type": "KDR_EventManager"}, {"type": "KDR_EventRaser"}]})";
// Gives the JSON value of a callback field: a list with one call. The scene must also contain
// kEvents as a root, since the target is an absolute path. The name is pasted in unescaped.
std::string Raise(const std::string& name) {
    return R"([{"target": "/Events", "op": "KDR_EventRaser.RaseEventViaString", "arg": ")" + name + R"("}])";
}

TEST(EnableDisableEvents, RunsItsCallbacksOnEachEnableAndDisable) {
    TestWorld w;
    auto roots =
        w.Build(std::string("[") + kEvents + R"(, {"name": "Panel", "components": [{"type": "KDR_EnableDisableEvents",
                 "WhenEnabledEvent": )" +
                Raise("PANEL_ON") + R"(, "WhenDisabledEvent": )" + Raise("PANEL_OFF") + "}]}]");
    roots[1]->SetActive(false);
    roots[1]->SetActive(true);
    roots[1]->GetComponent<Behaviour>()->set_enabled(false);
    // The first PANEL_ON comes from building the scene, the next two entries from SetActive, and
    // the last PANEL_OFF from disabling the behaviour while its object stays active.
    EXPECT_EQ(w.Events(), (std::vector<std::string>{"PANEL_ON", "PANEL_OFF", "PANEL_ON", "PANEL_OFF"}));
}

TEST(ObjectVisibleByCamera, RunsItsCallbacksAsTheRendererEntersAndLeavesEveryView) {
    TestWorld w;
    auto roots = w.Build(std::string("[") + kEvents + R"(,
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Second", "position": [0, 0, 40], "components": [{"type": "Camera"}]},
        {"name": "Car", "position": [0, 0, 10], "components": [{"type": "MeshRenderer"},
          {"type": "KDR_ObjectVisibleByCamera", "_OnBecameVisible": )" +
                         Raise("SEEN") + R"(, "_OnBecameInvisible": )" + Raise("UNSEEN") + "}]}]");
    w.Frames(1);
    EXPECT_EQ(w.Events(), (std::vector<std::string>{"SEEN"}));
    roots[3]->transform().set_position({0, 0, 60});  // out of the first camera, in front of the second
    w.Frames(1);
    // The cameras stand at z 0 and 40. Passing from one view into the other raises nothing,
    // because the renderer never stopped being seen by some camera.
    EXPECT_EQ(w.Events(), (std::vector<std::string>{"SEEN"}));
    roots[3]->transform().set_position({0, 0, -10});  // behind both
    w.Frames(1);
    EXPECT_EQ(w.Events(), (std::vector<std::string>{"SEEN", "UNSEEN"}));
}

TEST(DisableSceneObject, SwitchesItsObjectOffOnTheFirstFrameAfterWakingIt) {
    TestWorld w;
    auto roots =
        w.Build(std::string("[") + kEvents + R"(, {"name": "Popup", "components": [{"type": "KDR_DisableSceneObject"},
                 {"type": "KDR_EnableDisableEvents", "WhenEnabledEvent": )" +
                Raise("POPUP_ON") + "}]}]");
    EXPECT_TRUE(roots[1]->activeSelf());
    w.Frames(1);
    EXPECT_FALSE(roots[1]->activeSelf());
    // The popup's enable callback ran before it was switched off, so other components on the
    // object do get their enabling.
    EXPECT_EQ(w.Events(), (std::vector<std::string>{"POPUP_ON"}));
}

}  // namespace
}  // namespace sk::test::tween_reveal_test
