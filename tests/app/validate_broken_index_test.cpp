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

}  // namespace
}  // namespace sk::test
