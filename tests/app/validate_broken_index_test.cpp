// A scene index that is not valid JSON is reported as the one problem it is, even though the
// game's own checks ask how many scenes there are (found by fuzzing the validator).
#include <gtest/gtest.h>

#include "program_fixture.h"

namespace sk::test {
namespace {

TEST_F(Program, ABrokenSceneIndexIsNamedNotThrownThroughTheGamesChecks) {
    fs::copy(std::string(SKIRMISH_SOURCE_DIR) + "/content", dir_ / "c", fs::copy_options::recursive);
    // A second problem elsewhere must still be found beside the index's.
    const fs::path level = dir_ / "c" / "data" / "levels" / "mode0" / "level1.json";
    std::string text = Read(level.string());
    text.replace(text.find("\"EnemyHealth\": 100"), 19, "\"EnemyHealth\": \"lots\"");
    std::ofstream(level, std::ios::trunc) << text;
    for (const char* index :
         {R"({"scenes": ["menu", "shootin",g "sample", "driving"]})", R"({"scenes": [1, "menu"]})"}) {
        std::ofstream(dir_ / "c" / "scenes" / "index.json", std::ios::trunc) << index;
        std::string out;
        EXPECT_EQ(Run("validate " + (dir_ / "c").string(), &out), 2) << index << "\n" << out;
        EXPECT_NE(out.find("index.json:1:"), std::string::npos) << out;
        EXPECT_NE(out.find("level1.json"), std::string::npos) << "the other problem is lost: " << out;
    }
}

// Odd but playable content passes with its warnings shown; --strict fails on them, and an
// error fails either way.
TEST_F(Program, WarningsFailOnlyAStrictValidation) {
    fs::copy(std::string(SKIRMISH_SOURCE_DIR) + "/content", dir_ / "c", fs::copy_options::recursive);
    const std::string c = (dir_ / "c").string();
    std::string out;
    EXPECT_EQ(Run("validate --strict " + c, &out), 0) << out;
    const fs::path coins = dir_ / "c" / "templates" / "DrivingLevels" / "Level (1).json";
    std::string text = Read(coins.string());
    const std::string ten = "\"AmmountToAdd\": 10", none = "\"AmmountToAdd\": 0";
    text.replace(text.find(ten), ten.size(), none);
    std::ofstream(coins, std::ios::trunc) << text;
    EXPECT_EQ(Run("validate " + c, &out), 0) << out;
    EXPECT_NE(out.find("warning: the coin pays nothing"), std::string::npos) << out;
    EXPECT_NE(out.find("the content is valid (4 scenes, 1 warning)"), std::string::npos) << out;
    EXPECT_EQ(Run("validate --strict " + c, &out), 2) << out;
    EXPECT_NE(out.find("1 warning in " + c + " (--strict)"), std::string::npos) << out;
    // A run starts on it: only errors stop one.
    EXPECT_EQ(Run("play --levels 1 --save :memory: --content " + c, &out), 0) << out;
    text.replace(text.find(none), none.size(), "\"AmmountToAdd\": -3");
    std::ofstream(coins, std::ios::trunc) << text;
    EXPECT_EQ(Run("validate " + c, &out), 2) << out;
    EXPECT_NE(out.find("1 problem in " + c), std::string::npos) << out;
}

}  // namespace
}  // namespace sk::test
