// The command line's first word: a misspelt command is refused at once with the nearest one.
#include <gtest/gtest.h>

#include "program_fixture.h"

namespace sk::test {
namespace {

TEST_F(Program, AnUnknownCommandNamesTheNearestOne) {
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"plya", "skirmish: unknown command \"plya\" (did you mean \"play\"?); the commands are play, run,"},
        {"plya --levels 2", "unknown command \"plya\" (did you mean \"play\"?)"},
        {"balanse --runs 2", "(did you mean \"balance\"?)"},
        {"xyzzyq", "skirmish: unknown command \"xyzzyq\"; the commands are play, run,"},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(Run(c.args, &out), 2) << c.args << ": " << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.args << ": " << out;
    }
    // The commands themselves are not mistaken for unknown ones.
    std::string out;
    EXPECT_EQ(Run("types --events", &out), 0) << out;
    EXPECT_EQ(Run("play --levels 0", &out), 2);
    EXPECT_EQ(out.find("unknown command"), std::string::npos) << out;
}

}  // namespace
}  // namespace sk::test
