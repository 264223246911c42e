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

}  // namespace
}  // namespace sk::test
