#pragma once
// The default menu scene in a test world: a new run, scene 0 opened, taps as a player makes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/kdr_constants.h"
#include "platform/scenes/scene_manager.h"
#include "platform/screens/screen_manager.h"
#include "platform/ui/ui_press.h"
#include "test_world.h"

namespace sk::test {

class MenuTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override { w.world.BeginRun(); }

    void OpenMenu() { w.world.Get<SceneManager>().LoadSceneNow(0); }
    bool Press(const std::string& path) { return PressButtonAt(w.world, path).accepted; }
    bool Shown(const std::string& name, const std::string& category = "Menu") {
        return w.world.Get<ScreenManager>().IsShown(category, name);
    }
    // Runs frames until the screen shows (at most `seconds`); the time it showed, or -1.
    double UntilShown(const std::string& name, double seconds, const std::string& category = "Menu") {
        const double end = w.world.time() + seconds;
        while (!Shown(name, category) && w.world.time() < end) w.Frames(1);
        return Shown(name, category) ? w.world.time() : -1;
    }
    // "CATEGORY/NAME shown|hidden" of every screen change so far, in order.
    std::vector<std::string> ScreenChanges() const {
        std::vector<std::string> out;
        for (auto& l : w.Trace("screen"))
            out.push_back(l["category"].get<std::string>() + "/" + l["name"].get<std::string>() +
                          (l["shown"].get<bool>() ? " shown" : " hidden"));
        return out;
    }
    // Accepts the privacy policy, picks character 0 and continues: the start screen is up.
    void FirstLaunchToStart() {
        OpenMenu();
        ASSERT_GT(UntilShown("Privacypolicy", 10), 0);
        ASSERT_TRUE(Press("/Canvas/Privacypolicy/Accept"));
        w.Frames(1);
        ASSERT_TRUE(Press("/Canvas/CharacterSelection/Cards/Character0"));
        ASSERT_TRUE(Press("/Canvas/CharacterSelection/Continue"));
        ASSERT_TRUE(Shown("Start"));
    }

    TestWorld w;
};

}  // namespace sk::test
