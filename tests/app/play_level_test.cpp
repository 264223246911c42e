// `skirmish play --level N`: the first level played is N when it is unlocked; a locked one is refused.
#include <gtest/gtest.h>

#include "program_fixture.h"

namespace sk::test {
namespace {

TEST_F(Program, PlayLevelStartsAtAnUnlockedLevelAndRefusesALockedOne) {
    const std::string save = (dir_ / "p.db").string();
    ASSERT_EQ(Run("store set LAST_UNLOCK_LEVEL0 4 --save " + save), 0);
    std::string out;
    ASSERT_EQ(Run("play --json --level 2 --levels 2 --save " + save, &out), 0) << out;
    const size_t first = out.find("\"level\":");
    ASSERT_NE(first, std::string::npos) << out;
    EXPECT_EQ(out.substr(first, 10), "\"level\":2,") << out;
    // After it, the bot goes on with the next level to play, the last unlocked one.
    EXPECT_NE(out.find("\"level\":4,", first + 1), std::string::npos) << out;

    EXPECT_EQ(Run("play --level 9 --levels 1 --save " + save, &out), 2) << out;
    EXPECT_NE(out.find("level 9 of mode 0 is locked"), std::string::npos) << out;
}

// What the game cannot give is refused before anything is played, saying what there is or what
// unlocks it.
TEST_F(Program, PlayRefusesAModeOrLevelTheGameCannotGiveAtOnce) {
    const std::string save = (dir_ / "p.db").string();
    ASSERT_EQ(Run("store set LAST_UNLOCK_LEVEL0 4 --save " + save), 0);
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--mode 5",
         "skirmish play: --mode 5: mode 5 is not a mode of the game (did you mean 1?); it has 2: "
         "0 (\"Chaper 1\"), 1 (\"Chaper 2\")"},
        {"--mode 2 --level 1", "--mode 2: mode 2 is not a mode of the game"},
        {"--level 11", "skirmish play: --level 11: level 11 of mode 0 is not a level: mode 0 has levels 1 to 10"},
        {"--level 9",
         "--level 9: level 9 of mode 0 is locked: passing level 8 of mode 0 unlocks it (the last "
         "unlocked one is level 4)"},
        {"--mode 1 --level 3",
         "level 3 of mode 1 is locked: passing level 2 of mode 1 unlocks it (the last unlocked "
         "one is level 1); the mode itself unlocks at level 5 of mode 0"},
        {"--mode 1 --level 6", "level 6 of mode 1 is not a level: mode 1 has levels 1 to 5"},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(Run(std::string("play --levels 1 --save ") + save + " " + c.args, &out), 2) << c.args;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.args << ": " << out;
        // Refused at once: not a row, not a progress line.
        EXPECT_EQ(out.find("mode  level"), std::string::npos) << c.args << ": " << out;
    }
}

}  // namespace
}  // namespace sk::test
