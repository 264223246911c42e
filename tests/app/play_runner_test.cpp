// `skirmish play` when the game stops making progress: it stops and says what happened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/play.h"
#include "app/session.h"
#include "level_flow/kdr_level_manager.h"
#include "platform/engine/world.h"
#include "platform/scenes/scene_manager.h"

namespace sk::test {
namespace {

namespace fs = std::filesystem;

// The default content without the scenery of level 1. Loaded without the start's validation,
// as content that passed it but still fails at run time would be.
TEST(PlayRunner, StopsNamingALevelThatCannotStartInsteadOfCyclingThroughTheMenu) {
    const fs::path dir = fs::temp_directory_path() / ("skirmish_play_runner_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(std::string(SKIRMISH_SOURCE_DIR) + "/content", dir, fs::copy_options::recursive);
    fs::remove(dir / "templates" / "Levels" / "Level (1).json");

    SessionOptions o;
    o.save = ":memory:";
    o.content = dir.string();
    Session session(o);
    World& world = session.world();
    world.trace().SetCapture(true);
    world.Get<SceneManager>().LoadSceneNow(0);
    std::ostringstream out, progress;
    PlayRunner runner(world, out, progress, false);
    std::string err;
    EXPECT_FALSE(runner.Run(3, err));
    EXPECT_EQ(err,
              "level 1 of mode 0 cannot start: no scenery template \"Levels/Level (1)\"; the game went back to the menu");
    EXPECT_TRUE(runner.rows().empty());
    // Stopped at the first failure: the gameplay scene was loaded once, and reported once.
    int gameplayLoads = 0;
    for (const auto& l : world.trace().Of("scene"))
        if (l.contains("load") && l["load"] != 0) ++gameplayLoads;
    EXPECT_EQ(gameplayLoads, 1);
    EXPECT_EQ(world.trace().Of("level").size(), 1u);
    EXPECT_LT(world.unscaledTime(), 120.0);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace sk::test
