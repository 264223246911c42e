/*
 * Checks the blinking highlight that KDR_HighLightManager puts on an object, mostly by reading the
 * timed on and off switches from the effect trace. Each test builds the same three objects, hits
 * one, lets world time run and compares the resulting switches. A hit darkens the effect that was
 * current, makes the new object's effect current and starts a blink. A blink outlives later hits
 * and acts on whichever effect is current at each step, which is why overlapping hits produce
 * interleaved lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "guidance/kdr_high_light_manager.h"
#include "platform/reflect/binding.h"
#include "test_world.h"

namespace sk::test {
namespace {

// A manager with its own effect, a barrel with an effect of its own and a cone without one.
class HighLightTest : public ::testing::Test {
protected:
    void Build(const std::string& managerFields = "") {
        // managerFields is spliced in right after the manager's type, so a non-empty value must
        // begin with a comma. Left empty, the manager blinks five times with half a second per
        // phase.
        w.Build(R"([{"name": "Highlighter", "components": [{"type": "HighlightEffect"},
                       {"type": "KDR_HighLightManager")" +
                managerFields + R"(}]},
                    {"name": "Barrel", "components": [{"type": "HighlightEffect"}]},
                    {"name": "Cone"}])");
        manager = KDR_HighLightManager::instance().get();
        ASSERT_NE(manager, nullptr);
    }
    // "time object on|off" for each switch, times rounded to the quarter second.
    std::vector<std::string> Switches() const {
        std::vector<std::string> out;
        for (auto& l : w.Trace("effect")) {
            // Rounding hides frame timing: a switch at 0.517 gives 2.068, rounds to 2 and reads as
            // 0.50.
            const double t = std::round(l["t"].get<double>() * 4) / 4;
            // Four characters hold times such as 4.50 in full; from ten seconds on the second
            // decimal would be cut, so runs must stay shorter.
            out.push_back(std::to_string(t).substr(0, 4) + " " + l["object"].get<std::string>() +
                          (l["on"].get<bool>() ? " on" : " off"));
        }
        return out;
    }
    void Hit(const std::string& path) { manager->HighLightObject(w.world.FindByPath(path)); }

    TestWorld w;
    KDR_HighLightManager* manager = nullptr;
};

TEST_F(HighLightTest, BlinksFiveTimesOverFiveSecondsAndEndsUnlit) {
    Build();
    // The JSON names no base effect, yet the manager holds the one on its own object.
    EXPECT_EQ(manager->baseEffect.get(), w.world.FindByPath("/Highlighter")->GetComponent<HighlightEffect>());
    Hit("/Barrel");
    w.Seconds(6);
    std::vector<std::string> want;
    for (int i = 0; i < 5; ++i) {
        want.push_back(std::to_string(i * 1.0).substr(0, 4) + " /Barrel on");
        want.push_back(std::to_string(i * 1.0 + 0.5).substr(0, 4) + " /Barrel off");
    }
    EXPECT_EQ(Switches(), want);
    auto* own = w.world.FindByPath("/Barrel")->GetComponent<HighlightEffect>();
    EXPECT_EQ(manager->currentEffect.get(), own);
    EXPECT_FALSE(own->highlighted());
}

TEST_F(HighLightTest, ObjectWithoutItsOwnEffectIsOutlinedThroughTheManagersEffect) {
    Build(R"(, "ToggleCount": 2, "toggleDuration": 0.25)");
    Hit("/Cone");
    w.Seconds(2);
    EXPECT_EQ(manager->currentEffect.get(), manager->baseEffect.get());
    // The shared effect is aimed at the cone, so the trace names the cone and not the highlighter.
    EXPECT_EQ(manager->baseEffect->target(), w.world.FindByPath("/Cone"));
    EXPECT_EQ(Switches(),
              (std::vector<std::string>{"0.00 /Cone on", "0.25 /Cone off", "0.50 /Cone on", "0.75 /Cone off"}));
}

TEST_F(HighLightTest, ZeroToggleCountLightsNothingButStillDarkensThePreviousObject) {
    Build(R"(, "ToggleCount": 0)");
    Hit("/Barrel");
    w.Seconds(3);
    EXPECT_TRUE(Switches().empty());
    auto* barrel = w.world.FindByPath("/Barrel")->GetComponent<HighlightEffect>();
    EXPECT_EQ(manager->currentEffect.get(), barrel);
    barrel->SetHighlighted(true);  // lit by something else meanwhile
    Hit("/Cone");
    w.Seconds(3);
    // The on is the manual switch above and the off comes from the second hit. The cone adds
    // nothing because the count is still zero.
    EXPECT_EQ(Switches(), (std::vector<std::string>{"3.00 /Barrel on", "3.00 /Barrel off"}));
    EXPECT_FALSE(barrel->highlighted());
    EXPECT_EQ(manager->currentObject.get(), w.world.FindByPath("/Cone"));
}

TEST_F(HighLightTest, ABlinkStillRunningSwitchesWhateverIsCurrentAfterANewHit) {
    Build();
    Hit("/Barrel");
    w.Seconds(0.25);
    // The running blink keeps its five rounds; only the hit that follows sees zero and starts no
    // blink.
    manager->ToggleCount = 0;
    Hit("/Cone");
    w.Seconds(6);
    const auto switches = Switches();
    // A five-round blink makes ten switches, and one was done before the second hit. The other two
    // entries are that first on and the off caused by the hit.
    ASSERT_EQ(switches.size(), 2u + 9u);  // the first blink's nine remaining switches, nothing more
    EXPECT_EQ(switches[1], "0.25 /Barrel off");
    for (size_t i = 2; i < switches.size(); ++i) EXPECT_NE(switches[i].find("/Cone"), std::string::npos) << switches[i];
    EXPECT_EQ(switches.back(), "4.50 /Cone off");
}

TEST_F(HighLightTest, SecondHitMidBlinkDarkensTheFirstAndBothBlinksInterleaveOnTheSecond) {
    Build();
    Hit("/Barrel");
    w.Seconds(2.25);  // the barrel's third on phase
    Hit("/Cone");
    w.Seconds(6);
    // The final entry breaks the half-second rhythm because it is the second hit darkening the
    // barrel.
    std::vector<std::string> want = {"0.00 /Barrel on",  "0.50 /Barrel off", "1.00 /Barrel on",
                                     "1.50 /Barrel off", "2.00 /Barrel on",  "2.25 /Barrel off"};
    // First blink (at whole and half seconds) and second (quarters past), both on the cone's effect.
    for (const char* s : {"2.25 /Cone on", "2.50 /Cone off", "2.75 /Cone off", "3.00 /Cone on", "3.25 /Cone on",
                          "3.50 /Cone off", "3.75 /Cone off", "4.00 /Cone on", "4.25 /Cone on", "4.50 /Cone off",
                          "4.75 /Cone off", "5.25 /Cone on", "5.75 /Cone off", "6.25 /Cone on", "6.75 /Cone off"})
        want.push_back(s);
    // Two offs in a row, as at 2.50 and 2.75, are right: a switch is traced even when the effect
    // is already dark.
    EXPECT_EQ(Switches(), want);
    EXPECT_FALSE(manager->baseEffect->highlighted());
}

TEST_F(HighLightTest, ContentBindingHighlightsTheObjectPassedAsArgument) {
    Build(R"(, "ToggleCount": 1)");
    Binding b;
    // The method is found by its component and method name, and the barrel travels as a reference
    // argument.
    ASSERT_TRUE(b.Add(w.world.FindByPath("/Highlighter"), "KDR_HighLightManager.HighLightObject",
                      Arg(Ref<GameObject>(w.world.FindByPath("/Barrel")))));
    b.Invoke();
    w.Seconds(1.5);
    EXPECT_EQ(Switches(), (std::vector<std::string>{"0.00 /Barrel on", "0.50 /Barrel off"}));
}

}  // namespace
}  // namespace sk::test
