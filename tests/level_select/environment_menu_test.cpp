// The environment level menu on an authored fixture (three environments of ten levels) driven
// by scripts: the environment it opens on, wrap-around, numbering, stars, glow and choosing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/kdr_constants.h"
#include "fixture_game.h"
#include "level_select/kdr_level_menu_two.h"
#include "level_select/kdr_level_menu_two_button.h"

// A namespace of its own: the tests of a folder compile together in unity batches, and this
// file's helpers share names with another's.
namespace sk::test::environment_menu_test {
namespace {

constexpr const char* kFixtures = "tests/level_select/fixtures";
// The number handed to Start(), which picks the fixture scene. It is not a count of environments:
// the scene has three.
constexpr int kEnvironments = 6;

class EnvironmentMenu : public ::testing::Test {
protected:
    // Held by pointer so that Open() can swap in a fresh game for every case of a loop. Pointers
    // taken from the old game, such as those from Button(), must not be used after that.
    std::unique_ptr<FixtureGame> game_ = std::make_unique<FixtureGame>(kFixtures);
    FixtureGame& game() { return *game_; }

    // Starts over with a new game and shows the level menu. Progress is saved before Start, so the
    // menu finds it when it opens. Passing 0 saves nothing, which gives the state of a player
    // without progress.
    void Open(int lastUnlocked) {
        game_ = std::make_unique<FixtureGame>(kFixtures);
        if (lastUnlocked > 0) game().store().SaveInt("LAST_UNLOCK_LEVEL0", lastUnlocked);
        game().Start(kEnvironments);
        game().Run("frames 1\nshow Menu LevelSelection\nframes 1\n");
    }
    // Environments count from 0 and buttons from 1, so E(1, 4) is the path ending in Env1/E4, the
    // button of level 1 * 10 + 4 = 14.
    std::string E(int env, int button) {
        return "/Canvas/LevelSelection/Env" + std::to_string(env) + "/E" + std::to_string(button);
    }
    KDR_LevelMenuTwoButton* Button(int env, int button) { return game().Get<KDR_LevelMenuTwoButton>(E(env, button)); }
    int Active() { return game().Get<KDR_LevelMenuTwo>("/Canvas/LevelSelection")->activeEnveroment(); }
    std::vector<bool> PanelsShown() {
        return {game().ActiveAt("/Canvas/LevelSelection/Env0"), game().ActiveAt("/Canvas/LevelSelection/Env1"),
                game().ActiveAt("/Canvas/LevelSelection/Env2")};
    }
};

TEST_F(EnvironmentMenu, OpensOnTheEnvironmentOfTheCurrentLevel) {
    struct Case {
        int lastUnlocked, env, glowing;  // glowing: the button of the current level, 0 for none
    };
    for (const Case& c : {Case{10, 0, 10}, Case{11, 1, 1}, Case{0, 0, 1}, Case{31, 2, 0}}) {
        SCOPED_TRACE("last unlocked " + std::to_string(c.lastUnlocked));
        Open(c.lastUnlocked);
        EXPECT_EQ(Active(), c.env);
        EXPECT_EQ(KDR_Constants::enveromentIndex(), c.env);
        std::vector<bool> panels(3, false);
        panels[static_cast<size_t>(c.env)] = true;
        EXPECT_EQ(PanelsShown(), panels);
        EXPECT_EQ(game().TextAt("/Canvas/LevelSelection/Name"),
                  (std::vector<std::string>{"Forest", "Desert", "Snow"})[static_cast<size_t>(c.env)]);
        for (int b = 1; b <= 10; ++b) {
            EXPECT_EQ(game().ActiveAt(E(c.env, b) + "/Glow"), b == c.glowing) << b;
            EXPECT_EQ(Button(c.env, b)->pulsing(), b == c.glowing) << b;
        }
    }
}

TEST_F(EnvironmentMenu, ArrowsWrapAroundAndTheSecondEnvironmentNumbersWithinItself) {
    Open(14);
    ASSERT_EQ(Active(), 1);
    // The second environment's buttons read environment-level; the others the total number.
    EXPECT_EQ(Button(1, 4)->TotalLevelNumberUIText->text, "2-4");
    EXPECT_EQ(Button(1, 4)->TotalLevelNumber, 13);
    game().Run("press /Canvas/LevelSelection/Right\n");
    EXPECT_EQ(Active(), 2);
    EXPECT_EQ(Button(2, 1)->TotalLevelNumberUIText->text, "21");
    game().Run("press /Canvas/LevelSelection/Right\n");
    EXPECT_EQ(Active(), 0);
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{true, false, false}));
    game().Run("press /Canvas/LevelSelection/Left\n");
    EXPECT_EQ(Active(), 2);
    EXPECT_EQ(KDR_Constants::enveromentIndex(), 2);
    game().Run("press /Canvas/LevelSelection/Left\npress /Canvas/LevelSelection/Left\n");
    EXPECT_EQ(Active(), 0);
    // Visiting an environment again restarts its pulse rather than piling a second one on.
    game().Run(
        "press /Canvas/LevelSelection/Right\nwait 0.2\npress /Canvas/LevelSelection/Right\n"
        "press /Canvas/LevelSelection/Left\n");
    EXPECT_EQ(Active(), 1);
    EXPECT_TRUE(Button(1, 4)->pulsing());
    EXPECT_FLOAT_EQ(Button(1, 4)->transform().localScale().x, 1.0f);

    // Choosing the fourth button of the second environment: level p + 4.
    game().Run("press /Canvas/LevelSelection/Env1/E4\n");
    EXPECT_EQ(KDR_Constants::CurrentlySelectedLevel(), 14);
    EXPECT_EQ(game().TimesShown("Menu", "FinalPlaySubMenu"), 1);
    EXPECT_FALSE(game().ActiveAt("/Canvas/LevelSelection"));
}

TEST_F(EnvironmentMenu, LockedLevelsIgnoreThePressAndShowTheirNumberOnlyWhereAuthored) {
    // With 12 as the last unlocked level, button 5 of environment 1 is level 15 and button 5 of
    // environment 2 is level 25, so both are locked.
    Open(12);
    game().Run("press /Canvas/LevelSelection/Env1/E5\n");
    EXPECT_TRUE(Button(1, 5)->locked());
    EXPECT_EQ(game().TimesShown("Menu", "FinalPlaySubMenu"), 0);
    EXPECT_TRUE(game().Logged("Level 15 is locked"));
    EXPECT_TRUE(game().ActiveAt(E(1, 5) + "/Lock"));
    EXPECT_FALSE(Button(1, 5)->TotalLevelNumberUIText->enabled());
    // The third environment keeps the numbers of its locked levels in view.
    game().Run("press /Canvas/LevelSelection/Right\n");
    EXPECT_TRUE(Button(2, 5)->locked());
    EXPECT_TRUE(Button(2, 5)->TotalLevelNumberUIText->enabled());
    EXPECT_EQ(Button(2, 5)->TotalLevelNumberUIText->text, "25");
}

TEST_F(EnvironmentMenu, AButtonShowsExactlyTheStarsItsLevelWon) {
    // Open() would replace the game, and stars saved beforehand would go to the one it throws
    // away. Its steps are therefore repeated here with the stars saved before Start.
    game_ = std::make_unique<FixtureGame>(kFixtures);
    game().store().SaveInt("LAST_UNLOCK_LEVEL0", 5);
    // Star keys count levels from 0, so LEVEL2 belongs to button 3 and LEVEL1 to button 2.
    game().store().SaveBool("MODE0LEVEL2STAR1", true);
    game().store().SaveBool("MODE0LEVEL2STAR2", true);
    game().store().SaveBool("MODE0LEVEL1STAR3", true);
    game().Start(kEnvironments);
    game().Run("frames 1\nshow Menu LevelSelection\nframes 1\n");
    auto stars = [&](int b) {
        return std::vector<bool>{game().ActiveAt(E(0, b) + "/Star1"), game().ActiveAt(E(0, b) + "/Star2"),
                                 game().ActiveAt(E(0, b) + "/Star3")};
    };
    EXPECT_EQ(stars(3), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(stars(2), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(stars(1), (std::vector<bool>{false, false, false}));
}

}  // namespace
}  // namespace sk::test::environment_menu_test
