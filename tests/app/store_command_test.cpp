// `skirmish store`: reading never creates a file, writes are typed as the game types its keys.
#include <gtest/gtest.h>

#include "program_fixture.h"

namespace sk::test {
namespace {

TEST_F(Program, StoreReadsNeverCreateAFile) {
    const std::string save = (dir_ / "p.db").string();
    std::string out;
    EXPECT_EQ(Run("store --save " + save, &out), 1);
    EXPECT_NE(out.find("no progress file at " + save), std::string::npos) << out;
    // Asking for a single key takes the same path as listing: exit code 1 and no empty database
    // left behind.
    EXPECT_EQ(Run("store get COINS --save " + save, &out), 1);
    EXPECT_FALSE(fs::exists(save));
}

// The cases share one save file and run in order. The later COINS cases must fail against the 250
// stored by the first, which the end of the test reads back.
TEST_F(Program, StoreSetTypesValuesAsTheGameDoes) {
    const std::string save = (dir_ / "p.db").string();
    std::string out;
    struct Case {
        const char* key;
        const char* value;
        int exit;
        const char* shown;  // what `get --json` prints afterwards, or the message
    } cases[] = {
        {"COINS", "250", 0, R"({"key":"COINS","type":"int","value":250})"},
        {"SOUND", "false", 0, R"({"key":"SOUND","type":"bool","value":false})"},
        {"MODE1LEVEL9STAR3", "true", 0, R"({"key":"MODE1LEVEL9STAR3","type":"bool","value":true})"},
        {"OBJECT_LOCK7", "0", 0, R"({"key":"OBJECT_LOCK7","type":"bool","value":false})"},
        {"LAST_UNLOCK_LEVEL2", "4", 0, R"({"key":"LAST_UNLOCK_LEVEL2","type":"int","value":4})"},
        {"COINS", "lots", 2, "\"COINS\" holds an int; \"lots\" is not one"},
        {"COINS", "99999999999", 2, "is not one"},
        {"SOUND", "2", 2, "\"SOUND\" holds a bool"},
        {"OBJECT_LOCK07", "true", 2, "is not a key of the game"},
        {"MODE0LEVEL0STAR4", "true", 2, "is not a key of the game"},
        {"'; DROP TABLE progress; --", "1", 2, "is not a key of the game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        // The key is quoted for the shell because one of them holds spaces and semicolons; the
        // value is not, so it must stay a single plain word.
        int rc = Run(std::string("store set \"") + c.key + "\" " + c.value + " --save " + save, &out);
        ASSERT_EQ(rc, c.exit) << out;
        if (c.exit == 0) {
            // Read back by a second run of the program, so the value has to come from the file.
            ASSERT_EQ(Run(std::string("store get ") + c.key + " --json --save " + save, &out), 0) << out;
            EXPECT_EQ(out, std::string(c.shown) + "\n");
        } else {
            EXPECT_NE(out.find(c.shown), std::string::npos) << out;
        }
    }
    // A refused value leaves the stored one alone.
    ASSERT_EQ(Run("store get COINS --save " + save, &out), 0);
    // Neither "lots" nor 99999999999, which is beyond a 32-bit int, has replaced the 250.
    EXPECT_EQ(out, "250\n");
}

TEST_F(Program, StoreResetAsksFirstUnlessYes) {
    const std::string save = (dir_ / "p.db").string();
    std::string out;
    ASSERT_EQ(Run("store set COINS 5 --save " + save), 0);
    // Standard input from /dev/null ends at once, so the question gets no answer, and that must
    // count as a no.
    EXPECT_EQ(Run("store reset --save " + save + " < /dev/null", &out), 1);
    EXPECT_NE(out.find("nothing was changed"), std::string::npos) << out;
    ASSERT_EQ(Run("store --json --save " + save, &out), 0);
    EXPECT_EQ(out, R"([{"key":"COINS","type":"int","value":5}])"
                   "\n");
    EXPECT_EQ(Run("store reset --yes --save " + save, &out), 0) << out;
    ASSERT_EQ(Run("store --json --save " + save, &out), 0);
    // An emptied store lists as [] with exit code 0, unlike a missing file, which gives 1.
    EXPECT_EQ(out, "[]\n");
}

TEST_F(Program, VersionAndDefaultsInHelp) {
    std::string out;
    EXPECT_EQ(Run("--version", &out), 0);
    // Only the start is compared, so a new version number does not break the test.
    EXPECT_EQ(out.rfind("skirmish ", 0), 0u) << out;
    EXPECT_EQ(Run("play --help", &out), 0);
    // The help prints the defaults themselves, so changing one means changing it here too.
    EXPECT_NE(out.find("--seed UINT=20261223"), std::string::npos) << out;
    EXPECT_NE(out.find("--levels INT:POSITIVE=3"), std::string::npos) << out;
}

}  // namespace
}  // namespace sk::test
