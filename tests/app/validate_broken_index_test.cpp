// A scene index that is not valid JSON is reported as the one problem it is, even though the
// game's own checks ask how many scenes there are (found by fuzzing the validator).
#include <gtest/gtest.h>

#include "fixture_copy.h"
#include "program_fixture.h"

namespace sk::test {
namespace {

TEST_F(Program, ABrokenSceneIndexIsNamedNotThrownThroughTheGamesChecks) {
    FixtureCopy copy;
    // A second problem elsewhere must still be found beside the index's.
    copy.Replace("data/levels/mode0/level1.json", "\"EnemyHealth\": 100", "\"EnemyHealth\": \"lots\"");
    for (const char* index :
         {R"({"scenes": ["menu", "shootin",g "sample", "driving"]})", R"({"scenes": [1, "menu"]})"}) {
        copy.Write("scenes/index.json", index);
        std::string out;
        EXPECT_EQ(Run("validate " + copy.dir().string(), &out), 2) << index << "\n" << out;
        EXPECT_NE(out.find("index.json:1:"), std::string::npos) << out;
        EXPECT_NE(out.find("level1.json"), std::string::npos) << "the other problem is lost: " << out;
    }
}

// Odd but playable content passes with its warnings shown; --strict fails on them, and an
// error fails either way.
TEST_F(Program, WarningsFailOnlyAStrictValidation) {
    FixtureCopy copy;
    const std::string c = copy.dir().string();
    std::string out;
    EXPECT_EQ(Run("validate --strict " + c, &out), 0) << out;
    const std::string coins = "templates/DrivingLevels/Level (1).json";
    const std::string none = "\"AmmountToAdd\": 0";
    copy.Replace(coins, "\"AmmountToAdd\": 10", none);
    EXPECT_EQ(Run("validate " + c, &out), 0) << out;
    EXPECT_NE(out.find("warning: the coin pays nothing"), std::string::npos) << out;
    EXPECT_NE(out.find("the content is valid (4 scenes, 1 warning)"), std::string::npos) << out;
    EXPECT_EQ(Run("validate --strict " + c, &out), 2) << out;
    EXPECT_NE(out.find("1 warning in " + c + " (--strict)"), std::string::npos) << out;
    // A run starts on it: only errors stop one.
    EXPECT_EQ(Run("play --levels 1 --save :memory: --content " + c, &out), 0) << out;
    copy.Replace(coins, none, "\"AmmountToAdd\": -3");
    EXPECT_EQ(Run("validate " + c, &out), 2) << out;
    EXPECT_NE(out.find("1 problem in " + c), std::string::npos) << out;
}

}  // namespace
}  // namespace sk::test
