/*
 * Checks three small kits through the trace lines they leave: haptic patterns, feedback players
 * and HUD markers. Each test has a TestWorld of its own, drives the kit by direct calls, bindings
 * or stepped frames, and compares the component's state with what was traced. The line counts
 * matter as much as the contents, since they show what leaves no line.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/kits/feedback/feedback_player.h"
#include "platform/kits/feedback/haptics.h"
#include "platform/kits/hud/hud_navigation_canvas.h"
#include "platform/kits/hud/hud_navigation_element.h"
#include "platform/reflect/binding.h"
#include "test_world.h"

namespace sk::test {
namespace {

TEST(Haptics, EveryPatternIsTracedByItsNameWhateverTheGlobalSwitch) {
    TestWorld w;
    // The switch is a static shared by the whole process, so it is set back to true before the
    // other calls.
    Haptics::hapticsAllowed = false;
    Haptics::Haptic(HapticTypes::HeavyImpact);
    Haptics::hapticsAllowed = true;
    Haptics::Haptic(HapticTypes::Selection);
    Haptics::Haptic(HapticTypes::SoftImpact);
    auto lines = w.Trace("haptic");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["pattern"], "HeavyImpact");
    EXPECT_EQ(lines[1]["pattern"], "Selection");
    EXPECT_EQ(lines[2]["pattern"], "SoftImpact");
    auto names = EnumNames(HapticTypes{});
    ASSERT_EQ(names.size(), 9u);
    // The cast from index to enumerator needs values that run from 0 to 8 without gaps, in the
    // order EnumNames lists them.
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], HapticTypeName(static_cast<HapticTypes>(i)));
}

TEST(FeedbackPlayer, PlayAndStopAreTracedWithTheLabelAndCallableByName) {
    TestWorld w;
    w.Build(R"({"name": "Fx", "children": [{"name": "Hit", "components": [
        {"type": "FeedbackPlayer", "label": "PlayerHit", "duration": 0.5}]}]})");
    auto* fx = w.Get<FeedbackPlayer>("/Fx/Hit");
    Binding play;
    ASSERT_TRUE(play.Add(w.world.FindByPath("/Fx/Hit"), "FeedbackPlayer.PlayFeedbacks"));
    play.Invoke();
    EXPECT_TRUE(fx->isPlaying());
    // At 60 frames a second 31 frames are about 0.517 s, just past the duration of 0.5 s.
    w.Frames(31);
    EXPECT_FALSE(fx->isPlaying()) << "over after its duration";
    fx->PlayFeedbacks();
    fx->StopFeedbacks();
    EXPECT_FALSE(fx->isPlaying());
    auto lines = w.Trace("feedback");
    // Two plays and one explicit stop make three lines; running out after the duration adds none.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["object"], "/Fx/Hit");
    EXPECT_EQ(lines[0]["op"], "play");
    EXPECT_EQ(lines[0]["label"], "PlayerHit");
    EXPECT_EQ(lines[2]["op"], "stop");
}

TEST(HudNavigation, MarkersHideFromTheRadarAndTheCanvasListsTheLiveOnes) {
    TestWorld w;
    w.Build(R"({"objects": [
      {"name": "HUD", "components": [{"type": "HudNavigationCanvas"}]},
      {"name": "E1", "components": [{"type": "HudNavigationElement"}]},
      {"name": "E2", "components": [{"type": "HudNavigationElement"}]},
      {"name": "E3", "active": false, "components": [{"type": "HudNavigationElement"}]}]})");
    auto* canvas = w.Get<HudNavigationCanvas>("/HUD");
    auto* e1 = w.Get<HudNavigationElement>("/E1");
    // E3 starts inactive, so two of the three elements count.
    EXPECT_EQ(canvas->Elements().size(), 2u);
    EXPECT_TRUE(e1->showOnRadar());
    e1->HideFromRadar();
    EXPECT_TRUE(e1->hideOnRadar);
    EXPECT_FALSE(e1->showOnRadar());
    auto lines = w.Trace("hud");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["op"], "hide_marker");
    EXPECT_EQ(lines[0]["object"], "/E1");
    // No frame is stepped after this, so the list has to drop E2 at once.
    w.world.Destroy(w.world.FindByPath("/E2"));
    ASSERT_EQ(canvas->Elements().size(), 1u);
    EXPECT_EQ(canvas->Elements()[0], e1);
}

}  // namespace
}  // namespace sk::test
