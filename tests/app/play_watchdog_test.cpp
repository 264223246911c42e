// skirmish play on content that can never finish stops with a message naming what repeats.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/play.h"
#include "app/session.h"
#include "fixture_copy.h"

namespace sk::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class PlayWatchdog : public ::testing::Test {
protected:
    void AddToShootingScene(const json& object) {
        copy_.Edit("scenes/shooting.json", [&](json& doc) { doc["objects"].push_back(object); });
    }
    FixtureCopy copy_;
};

TEST_F(PlayWatchdog, ASceneThatLoadsItselfAgainStopsTheRunNamingTheScene) {
    // The gameplay scene asks for itself again as soon as it is enabled: each load starts the
    // level's own clock anew, so only play time across loads can see that nothing ends.
    AddToShootingScene(
        {{"name", "Reloader"},
         {"components",
          {{{"type", "KDR_SceneLoader"}},
           {{"type", "KDR_EnableDisableEvents"},
            {"WhenEnabledEvent", {{{"target", "/Reloader"}, {"op", "KDR_SceneLoader.LoadScene"}, {"arg", 1}}}}}}}});
    SessionOptions o;
    o.content = copy_.dir().string();
    o.save = ":memory:";
    Session session(o);
    session.Start(0);
    std::ostringstream out, progress;
    PlayRunner runner(session.world(), out, progress, false);
    runner.SetLevelTimeLimit(90);
    std::string err;
    EXPECT_FALSE(runner.Run(1, err));
    EXPECT_NE(err.find("no level ended in 90 s of play: scene 1 (shooting) was loaded "), std::string::npos) << err;
    EXPECT_NE(err.find(" times"), std::string::npos) << err;
}

}  // namespace
}  // namespace sk::test
