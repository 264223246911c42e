// `skirmish play` when the game stops making progress: it stops and says what happened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/play.h"
#include "app/session.h"
#include "fixture_copy.h"
#include "level_flow/kdr_level_manager.h"
#include "platform/engine/world.h"
#include "platform/engine/log.h"
#include "platform/scenes/scene_manager.h"
#include "platform/screens/screen_manager.h"

namespace sk::test {
namespace {

namespace fs = std::filesystem;

// The default content without the scenery of level 1. Loaded without the start's validation,
// as content that passed it but still fails at run time would be.
TEST(PlayRunner, StopsNamingALevelThatCannotStartInsteadOfCyclingThroughTheMenu) {
    FixtureCopy copy;
    fs::remove(copy.dir() / "templates" / "Levels" / "Level (1).json");

    SessionOptions o;
    o.save = ":memory:";
    o.content = copy.dir().string();
    Session session(o);
    World& world = session.world();
    world.trace().SetCapture(true);
    world.Get<SceneManager>().LoadSceneNow(0);
    std::ostringstream out, progress;
    PlayRunner runner(world, out, progress, false);
    std::string err;
    EXPECT_FALSE(runner.Run(3, err));
    EXPECT_EQ(
        err,
        "level 1 of mode 0 cannot start: no scenery template \"Levels/Level (1)\"; the game went back to the menu");
    EXPECT_TRUE(runner.rows().empty());
    // Stopped at the first failure: the gameplay scene was loaded once, and reported once.
    int gameplayLoads = 0;
    for (const auto& l : world.trace().Of("scene"))
        if (l.contains("load") && l["load"] != 0) ++gameplayLoads;
    EXPECT_EQ(gameplayLoads, 1);
    EXPECT_EQ(world.trace().Of("level").size(), 1u);
    EXPECT_LT(world.unscaledTime(), 120.0);
}

// A menu that shows its start screen, warns, and offers no way on.
class IdleMenu : public Behaviour {
public:
    void Start() override {
        ScreenManager::ShowScreen("Menu", "Start");
        Log::Warning("the menu has no level selection");
    }
};

// A menu that never leads to a level: after 600 s the run stops and says what the game did last.
TEST(PlayRunner, NoLevelStartedSaysWhatTheGameShowedAndWarnedOfLast) {
    const fs::path dir = fs::temp_directory_path() / ("skirmish_play_idle_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "index.json") << R"({"scenes": ["menu"]})";
    std::ofstream(dir / "scenes" / "menu.json") << R"({"objects": [{"name": "Start", "active": false,
        "components": [{"type": "Screen", "Category": "Menu", "Name": "Start"}]},
        {"name": "Menu", "components": [{"type": "IdleMenu"}]}]})";
    SessionOptions o;
    o.save = ":memory:";
    o.content = dir.string();
    Session session(o);
    World& world = session.world();
    world.registry().Component<IdleMenu>("IdleMenu");
    world.Get<SceneManager>().LoadSceneNow(0);
    std::ostringstream out, progress;
    PlayRunner runner(world, out, progress, false);
    std::string err;
    EXPECT_FALSE(runner.Run(1, err));
    EXPECT_EQ(err,
              "no level started in 600 s of play: the last screen shown was Menu Start, and the last warning was: "
              "the menu has no level selection");
    EXPECT_NEAR(world.unscaledTime(), 600, 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace sk::test
