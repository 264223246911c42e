/*
 * Describes a small gameplay scene as JSON and gives each test a world to run it in. FlowScene
 * turns the switches in FlowOptions into objects at fixed paths such as /HUD/Coins and /Level, and
 * the accessors of LevelFlowTest look those paths up again, so the names on both sides must agree.
 * A test sets the static run values and stored keys first, then calls Load, acts on the manager,
 * and reads the effects back from the labels and the world's trace. Renew swaps in a fresh world
 * between the cases of one test.
 */
#pragma once
// A gameplay scene's level flow: the event bus, the gameplay and loading screens, a countdown,
// the HUD and outcome manager with its labels, and the level commands.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/kdr_constants.h"
#include "core/kdr_event_manager.h"
#include "level_flow/kdr_game_play_common_functions.h"
#include "level_flow/kdr_general_gui_manager.h"
#include "platform/kits/feedback/countdown.h"
#include "platform/ui/text.h"
#include "test_world.h"

namespace sk::test {

using nlohmann::json;
using Strings = std::vector<std::string>;

struct FlowOptions {
    json gui = json::object();       // extra fields of the outcome manager
    json commands = json::object();  // extra fields of the level commands
    bool levelCommands = true;       // false: the level has no KDR_GamePlayCommonFunctions
    bool container = false;
    // False leaves out both the Radar object and the manager's reference to it, so no path points
    // at nothing.
    bool hudCanvas = true;
    // False drops only the manager's reference; the label stays in the scene and keeps its
    // "authored" text.
    bool touchText = true;
    int bonusLabels = 2;
};

inline json FlowScreen(const std::string& category, const std::string& name, bool active = false) {
    return {{"name", name},
            {"active", active},
            {"components", {{{"type", "Screen"}, {"Category", category}, {"Name", name}}}}};
}

inline json FlowScene(const FlowOptions& o) {
    json objects = json::array();
    // The event bus has to stay the first object: the test of a manager without a bus removes it
    // by erasing index 0.
    objects.push_back({{"name", "Events"}, {"components", {{{"type", "KDR_EventManager"}}}}});
    if (o.container)
        objects.push_back({{"name", "Container"},
                           {"components",
                            {{{"type", "KDR_DataContainerFromMenu"},
                              {"modeBaseLevelInfos", {{{"LevelInfo", json::array()}}}},
                              {"modeDatas", {json::object()}}}}}});
    json screens = json::array();
    for (const char* n : {"MissionPannel", "HeadsUp", "Pause", "TimesUp", "LevelCleared", "LevelFailedFinal", "RateUs"})
        screens.push_back(FlowScreen("GamePlay", n));
    screens.push_back(FlowScreen("Menu", "Loading"));
    objects.push_back({{"name", "Screens"}, {"children", screens}});

    // Labels start as "authored", so a test can tell one the manager never wrote from one it did.
    json hud = json::array();
    json bonusRefs = json::array();
    for (const char* n : {"Level", "Touches", "Coins", "TimesUp"})
        hud.push_back({{"name", n}, {"components", {{{"type", "Text"}, {"text", "authored"}}}}});
    // Two labels give /HUD/Bonus0:Text and /HUD/Bonus1:Text; zero leaves BonusTexts an empty list.
    for (int i = 0; i < o.bonusLabels; ++i) {
        hud.push_back(
            {{"name", "Bonus" + std::to_string(i)}, {"components", {{{"type", "Text"}, {"text", "authored"}}}}});
        bonusRefs.push_back("/HUD/Bonus" + std::to_string(i) + ":Text");
    }
    hud.push_back({{"name", "ClearedButtons"}});
    hud.push_back({{"name", "BonusButtons"}, {"active", false}});
    if (o.hudCanvas) hud.push_back({{"name", "Radar"}, {"components", {{{"type", "HudNavigationCanvas"}}}}});
    objects.push_back({{"name", "HUD"}, {"children", hud}});
    objects.push_back({{"name", "Countdown"}, {"components", {{{"type", "Countdown"}, {"enabled", false}}}}});

    json gui = {{"type", "KDR_General_GUI_Manager"},
                {"LevelNumberText", "/HUD/Level:Text"},
                {"CoinCountText", "/HUD/Coins:Text"},
                {"TimesUpText", "/HUD/TimesUp:Text"},
                {"BonusTexts", bonusRefs},
                {"LevelClearedButtonGroup", "/HUD/ClearedButtons"},
                {"BonusMultipleButtonsGroup", "/HUD/BonusButtons"},
                {"CounterTime", "/Countdown:Countdown"}};
    if (o.touchText) gui["TouchingCountText"] = "/HUD/Touches:Text";
    if (o.hudCanvas) gui["HudNavigationCanvas"] = "/HUD/Radar";
    // Patched in after the defaults so that a test's fields win. A merge patch replaces arrays
    // whole and removes a key whose new value is null.
    gui.merge_patch(o.gui);
    json commands = {{"type", "KDR_GamePlayCommonFunctions"}};
    commands.merge_patch(o.commands);
    // The level commands, when wanted, join the manager on the same object, which is why gui() and
    // commands() both look at /Level.
    json components = {gui};
    if (o.levelCommands) components.push_back(commands);
    objects.push_back({{"name", "Level"}, {"components", components}});
    return {{"objects", objects}};
}

class LevelFlowTest : public ::testing::Test {
public:
    // A new run in a new world: TestWorld starts it, so every run value is back at its start.
    void Renew() {
        // The old world is destroyed before the new one is built, so the two never overlap. Object
        // pointers taken from the old world are dead after this.
        holder_.reset();
        holder_ = std::make_unique<TestWorld>();
        w = holder_.get();
    }

    // Run values and stored keys that the level reads as it starts must be set before this call,
    // because it already runs the first frame.
    void Load(const FlowOptions& o = {}) {
        w->Build(FlowScene(o).dump());
        w->Frames(1);
    }

    KDR_General_GUI_Manager* gui() { return w->Get<KDR_General_GUI_Manager>("/Level"); }
    KDR_GamePlayCommonFunctions* commands() { return w->Get<KDR_GamePlayCommonFunctions>("/Level"); }
    Countdown* countdown() { return w->Get<Countdown>("/Countdown"); }
    std::string Label(const std::string& name) { return w->Get<Text>("/HUD/" + name)->text; }
    GameObject* Obj(const std::string& path) { return w->world.FindByPath(path); }

    Strings Screens() {
        Strings out;
        for (auto& l : w->Trace("screen"))
            out.push_back(std::string(l["shown"].get<bool>() ? "shown " : "hidden ") + l["name"].get<std::string>());
        return out;
    }
    // Lists writes in trace order, including those a test makes itself to seed the store. An
    // integer reads as "COINS=1100".
    Strings StoreWrites() {
        Strings out;
        for (auto& l : w->Trace("store")) out.push_back(l["key"].get<std::string>() + "=" + l["value"].dump());
        return out;
    }
    Strings Haptics() {
        Strings out;
        for (auto& l : w->Trace("haptic")) out.push_back(l["pattern"].get<std::string>());
        return out;
    }
    // "name levelNumber" of the engine analytics events.
    Strings Analytics() {
        Strings out;
        for (auto& l : w->Trace("analytics"))
            out.push_back(l["name"].get<std::string>() + " " + l["params"]["levelNumber"].get<std::string>());
        return out;
    }

    // Must be declared before w, whose initialiser reads it: members are initialised in the order
    // of declaration.
    std::unique_ptr<TestWorld> holder_ = std::make_unique<TestWorld>();
    TestWorld* w = holder_.get();
};

}  // namespace sk::test
