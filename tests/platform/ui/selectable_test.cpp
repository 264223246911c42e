/*
 * Drives buttons, toggles and a slider in small JSON scenes and checks three results together:
 * what the call returns, what the bound probe records and what the "ui" trace says. PressButtonAt
 * and SetToggleAt find their control by path and give a reason when they refuse, and the refused
 * calls leave the probe untouched. Menu builds the scene most of the button cases share. The trace
 * accumulates within a world, so the expected line counts depend on how many calls a case has
 * made.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "test_world.h"
#include "ui_probe.h"

namespace sk::test {
namespace {

// A canvas with a probe, a panel (which a case may lock with a group) and the start button.
std::string Menu(const std::string& canvas, const std::string& panel, const std::string& button,
                 bool panelActive = true) {
    // The canvas and button texts are spliced inside an object after its type, so they must begin
    // with a comma; the panel text is a whole component inside an array, so it must not. Empty
    // strings leave valid JSON in all three places.
    return R"({ "name": "Canvas", "components": [ { "type": "Canvas" )" + canvas + R"( }, { "type": "UiProbe" } ],
      "children": [ { "name": "Panel", "active": )" +
           std::string(panelActive ? "true" : "false") + R"(, "components": [ )" + panel + R"( ],
        "children": [ { "name": "Start", "components": [ { "type": "Button" )" +
           button + R"(,
          "onClick": [ { "target": "/Canvas", "op": "UiProbe.Click" } ] } ] } ] } ] })";
}

TEST(Button, PressesThatAPlayerCouldNotMakeAreRefusedAndTraced) {
    // One refusal: the reason expected, the fragments for Menu that cause it, and the path to
    // press. The defaults describe an active panel and the real button, so a row spells out only
    // what it changes.
    struct Case {
        const char* reason;
        std::string canvas, panel, button;
        bool panelActive = true;
        std::string path = "/Canvas/Panel/Start";
    };
    const Case cases[] = {
        {"inactive", "", "", "", false},
        {"not interactable", "", "", R"(, "interactable": false)"},
        {"not interactable", "", R"({ "type": "CanvasGroup", "interactable": false })", ""},
        {"disabled", "", "", R"(, "enabled": false)"},
        {"raycasts off", "", R"({ "type": "CanvasGroup", "blocksRaycasts": false })", ""},
        {"canvas disabled", R"(, "enabled": false)", "", ""},
        {"absent", "", "", "", true, "/Canvas/Panel/Stop"},
        {"absent", "", "", "", true, "/Canvas/Panel"},  // an object, but no button on it
    };
    for (const Case& c : cases) {
        // A new world for each row keeps clicks and trace lines from carrying over, which the
        // count of exactly one line relies on.
        TestWorld w;
        RegisterUiProbe(w.world.registry());
        w.Build(Menu(c.canvas, c.panel, c.button, c.panelActive));
        UiPressResult r = PressButtonAt(w.world, c.path);
        EXPECT_FALSE(r.accepted) << c.reason;
        EXPECT_EQ(r.reason, c.reason);
        EXPECT_EQ(w.Get<UiProbe>("/Canvas")->clicks, 0) << c.reason;
        auto lines = w.Trace("ui");
        // Stops here when the count is wrong, since the next line indexes the first entry.
        ASSERT_EQ(lines.size(), 1u) << c.reason;
        // Comparing the dumped text fixes the order of the keys and the number format as well as
        // the values. No frame has run, so f and t are both zero.
        EXPECT_EQ(lines[0].dump(), R"({"f":0,"t":0.0,"k":"ui","op":"press","path":")" + c.path +
                                       R"(","accepted":false,"reason":")" + c.reason + R"("})");
    }
}

TEST(Button, AnAcceptedPressRunsOnClickOnceAndIsTraced) {
    TestWorld w;
    RegisterUiProbe(w.world.registry());
    w.Build(Menu("", "", ""));
    // Two frames of 1/60 s give the trace below f 2 and t 0.033333.
    w.Frames(2);
    UiPressResult r = PressButtonAt(w.world, "/Canvas/Panel/Start");
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(r.reason, "");
    EXPECT_EQ(w.Get<UiProbe>("/Canvas")->clicks, 1);
    auto lines = w.Trace("ui");
    ASSERT_EQ(lines.size(), 1u);
    // An accepted press has no reason key at all, rather than an empty one.
    EXPECT_EQ(lines[0].dump(),
              R"({"f":2,"t":0.033333,"k":"ui","op":"press","path":"/Canvas/Panel/Start","accepted":true})");

    // Press on the component itself runs onClick too, without going through the path lookup.
    EXPECT_TRUE(w.Get<Button>("/Canvas/Panel/Start")->Press());
    EXPECT_EQ(w.Get<UiProbe>("/Canvas")->clicks, 2);
}

TEST(Button, AGroupThatIgnoresItsParentsUnlocksItsButtonsWhileItIsEnabled) {
    TestWorld w;
    RegisterUiProbe(w.world.registry());
    w.Build(
        R"({ "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "CanvasGroup", "interactable": false }, { "type": "UiProbe" } ],
      "children": [ { "name": "Dialog", "components": [ { "type": "CanvasGroup", "ignoreParentGroups": true } ],
        "children": [ { "name": "Ok", "components": [ { "type": "Button", "onClick": [ { "target": "/Canvas", "op": "UiProbe.Click" } ] } ] } ] },
                    { "name": "Back", "components": [ { "type": "Button" } ] } ] })");
    // The canvas group forbids interaction, but the dialog's own group stops the search for
    // parents there, so Ok can be pressed while Back, directly under the canvas, cannot.
    EXPECT_TRUE(PressButtonAt(w.world, "/Canvas/Dialog/Ok").accepted);
    EXPECT_EQ(PressButtonAt(w.world, "/Canvas/Back").reason, "not interactable");
    w.Get<CanvasGroup>("/Canvas/Dialog")->set_enabled(false);  // a disabled group has no say
    EXPECT_EQ(PressButtonAt(w.world, "/Canvas/Dialog/Ok").reason, "not interactable");
    // Only the first press on Ok got through; the refusal after the group was disabled did not
    // click.
    EXPECT_EQ(w.Get<UiProbe>("/Canvas")->clicks, 1);
}

TEST(Button, ADestroyedButtonRefusesAtOnce) {
    TestWorld w;
    RegisterUiProbe(w.world.registry());
    w.Build(Menu("", "", ""));
    // The raw pointer is kept on purpose next to the Ref: the Ref turns false as soon as the
    // object is destroyed, while the pointer can still be asked for its reason. No frame may run
    // between Destroy and TryPress.
    Button* b = w.Get<Button>("/Canvas/Panel/Start");
    Ref<Button> ref(b);
    w.world.Destroy(&b->gameObject());
    EXPECT_FALSE(ref);
    EXPECT_EQ(b->TryPress().reason, "destroyed");  // its memory lives to the end of the frame
    // The path lookup no longer finds the object in the same frame, so the reason differs from the
    // one the button itself gives.
    EXPECT_EQ(PressButtonAt(w.world, "/Canvas/Panel/Start").reason, "absent");
    EXPECT_EQ(w.Get<UiProbe>("/Canvas")->clicks, 0);
}

TEST(Toggle, ChangesFireOnValueChangedWithTheNewValueAndRepeatsFireNothing) {
    TestWorld w;
    RegisterUiProbe(w.world.registry());
    w.Build(R"({ "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "UiProbe" } ],
      "children": [ { "name": "Sound", "components": [ { "type": "Toggle", "isOn": true,
                      "onValueChanged": [ { "target": "/Canvas", "op": "UiProbe.Bool" } ] } ] } ] })");
    auto* probe = w.Get<UiProbe>("/Canvas");
    auto* t = w.Get<Toggle>("/Canvas/Sound");
    EXPECT_TRUE(t->isOn());

    // Setting the value it already has is accepted, though it fires no event.
    EXPECT_TRUE(SetToggleAt(w.world, "/Canvas/Sound", true).accepted);  // already on
    EXPECT_TRUE(probe->bools.empty());
    EXPECT_TRUE(SetToggleAt(w.world, "/Canvas/Sound", false).accepted);
    EXPECT_TRUE(SetToggleAt(w.world, "/Canvas/Sound", false).accepted);
    EXPECT_TRUE(SetToggleAt(w.world, "/Canvas/Sound", true).accepted);
    // Three accepted calls after the first give two events, because the second false repeats the
    // value.
    EXPECT_EQ(probe->bools, (std::vector<bool>{false, true}));

    // The silent change still counts as the current value: going back to true afterwards is a real
    // change and fires the third event.
    t->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(t->isOn());
    t->set_isOn(true);
    EXPECT_EQ(probe->bools, (std::vector<bool>{false, true, true}));

    t->interactable = false;
    UiPressResult r = SetToggleAt(w.world, "/Canvas/Sound", false);
    EXPECT_EQ(r.reason, "not interactable");
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(SetToggleAt(w.world, "/Canvas/Music", false).reason, "absent");
    EXPECT_EQ(probe->bools.size(), 3u);

    auto lines = w.Trace("ui");
    // The six calls to SetToggleAt leave one line apiece, refused and repeated ones included. The
    // two direct changes on the component leave none, so index 4 is the call refused as not
    // interactable.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1].dump(),
              R"({"f":0,"t":0.0,"k":"ui","op":"toggle","path":"/Canvas/Sound","value":false,"accepted":true})");
    EXPECT_EQ(
        lines[4].dump(),
        R"({"f":0,"t":0.0,"k":"ui","op":"toggle","path":"/Canvas/Sound","value":false,"accepted":false,"reason":"not interactable"})");
}

TEST(Slider, ValuesStayInRangeRoundWhenWholeAndFireOnlyOnChange) {
    TestWorld w;
    RegisterUiProbe(w.world.registry());
    w.Build(R"({ "name": "Canvas", "components": [ { "type": "UiProbe" } ],
      "children": [ { "name": "Volume", "components": [ { "type": "Slider", "minValue": 0, "maxValue": 10, "value": 14, "wholeNumbers": true,
                      "onValueChanged": [ { "target": "/Canvas", "op": "UiProbe.Float" } ] } ] } ] })");
    auto* s = w.Get<Slider>("/Canvas/Volume");
    EXPECT_EQ(s->value(), 10);  // authored out of range
    s->set_value(3.4f);
    s->set_value(3.2f);  // rounds to the same value
    s->set_value(-5);
    s->set_normalizedValue(0.5f);
    // 3.4 rounds to 3, 3.2 gives 3 again and stays silent, -5 is clamped to 0, and half of the 0
    // to 10 range is 5. Clamping the authored 14 to 10 fired nothing.
    EXPECT_EQ(w.Get<UiProbe>("/Canvas")->floats, (std::vector<float>{3, 0, 5}));
    EXPECT_EQ(s->normalizedValue(), 0.5f);
}

}  // namespace
}  // namespace sk::test
