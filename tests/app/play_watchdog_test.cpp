// skirmish play on content that can never finish stops with a message naming what repeats.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/play.h"
#include "app/session.h"

namespace sk::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class PlayWatchdog : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("skirmish_watchdog_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::copy(fs::path(SKIRMISH_SOURCE_DIR) / "content", dir_, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir_); }
    void AddToShootingScene(const json& object) {
        const fs::path file = dir_ / "scenes" / "shooting.json";
        json doc = json::parse(std::ifstream(file));
        doc["objects"].push_back(object);
        std::ofstream(file) << doc.dump(1);
    }
    fs::path dir_;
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
    o.content = dir_.string();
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
