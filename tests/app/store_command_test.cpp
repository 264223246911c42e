// `skirmish store`: reading never creates a file, writes are typed as the game types its keys.
#include <gtest/gtest.h>

#include "platform/save/save_test_util.h"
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
        {"OBJECT_LOCK7", "false", 0, R"({"key":"OBJECT_LOCK7","type":"bool","value":false})"},
        // One spelling for a bool, as in scripts.
        {"OBJECT_LOCK7", "0", 2, "\"OBJECT_LOCK7\" holds a bool: true or false, not \"0\""},
        {"SOUND", "1", 2, "\"SOUND\" holds a bool: true or false, not \"1\""},
        {"LAST_UNLOCK_LEVEL1", "4", 0, R"({"key":"LAST_UNLOCK_LEVEL1","type":"int","value":4})"},
        {"COINS", "lots", 2, "\"COINS\" holds an int: a whole number from -2147483648 to 2147483647, not \"lots\""},
        {"COINS", "99999999999", 2, "not \"99999999999\""},
        {"SOUND", "2", 2, "\"SOUND\" holds a bool"},
        {"OBJECT_LOCK07", "true", 2, "is not a key of the game"},
        {"MODE0LEVEL0STAR4", "true", 2, "is not a key of the game"},
        {"'; DROP TABLE progress; --", "1", 2, "is not a key of the game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        int rc = Run(std::string("store set \"") + c.key + "\" " + c.value + " --save " + save, &out);
        ASSERT_EQ(rc, c.exit) << out;
        if (c.exit == 0) {
            ASSERT_EQ(Run(std::string("store get ") + c.key + " --json --save " + save, &out), 0) << out;
            EXPECT_EQ(out, std::string(c.shown) + "\n");
        } else {
            EXPECT_NE(out.find(c.shown), std::string::npos) << out;
        }
    }
    // A refused value leaves the stored one alone.
    ASSERT_EQ(Run("store get COINS --save " + save, &out), 0);
    EXPECT_EQ(out, "250\n");
}

// Values the game could not use are refused with the key's range, and the stored value stays.
// The default content's modes have 10 and 5 levels; one past the last is what passing it stores.
TEST_F(Program, StoreSetRefusesValuesOutsideTheKeysRange) {
    const std::string save = (dir_ / "p.db").string();
    std::string out;
    ASSERT_EQ(Run("store set LAST_UNLOCK_LEVEL0 4 --save " + save, &out), 0) << out;
    ASSERT_EQ(Run("store set COINS 700 --save " + save, &out), 0) << out;
    struct Case {
        const char* key;
        const char* value;
        int exit;
        const char* message;
    } cases[] = {
        {"LAST_UNLOCK_LEVEL0", "0", 2,
         "\"LAST_UNLOCK_LEVEL0\" holds a level number of mode 0 (it has 10 levels; 11 once"},
        {"LAST_UNLOCK_LEVEL0", "-5", 2, "from 1 to 11, not -5"},
        {"LAST_UNLOCK_LEVEL0", "99", 2, "from 1 to 11, not 99"},
        {"LAST_UNLOCK_LEVEL1", "7", 2, "from 1 to 6, not 7"},
        {"LAST_UNLOCK_LEVEL2", "1", 2, "\"LAST_UNLOCK_LEVEL2\": the game has no mode 2 (its modes are 0 to 1)"},
        {"COINS", "-1", 2, "\"COINS\" holds a coin balance, 0 and up, not -1"},
        {"LAST_UNLOCK_LEVEL1", "6", 0, ""},
        {"LAST_UNLOCK_LEVEL0", "11", 0, ""},
        {"COINS", "0", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        EXPECT_EQ(Run(std::string("store set ") + c.key + " " + c.value + " --save " + save, &out), c.exit) << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
    ASSERT_EQ(Run("store --save " + save, &out), 0);
    EXPECT_EQ(out, "COINS int 0\nLAST_UNLOCK_LEVEL0 int 11\nLAST_UNLOCK_LEVEL1 int 6\n");
}

// A value out of range that reached the file some other way (an older build, a hand edit) is
// named in a warning and read as the nearest sound one: level 1 is played, not "every level passed".
TEST_F(Program, AStoredLevelOutOfRangeIsPlayedFromASoundOneWithAWarning) {
    const std::string save = (dir_ / "p.db").string();
    std::string out;
    ASSERT_EQ(Run("store set LAST_UNLOCK_LEVEL0 1 --save " + save, &out), 0) << out;
    RawDb(save).Exec("UPDATE progress SET value = 0 WHERE key = 'LAST_UNLOCK_LEVEL0'");
    ASSERT_EQ(Run("play --levels 1 --verbose --save " + save, &out), 0) << out;
    EXPECT_NE(out.find("[warning] progress store: \"LAST_UNLOCK_LEVEL0\" holds a level number of mode 0"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("not 0; read as 1"), std::string::npos) << out;
    EXPECT_EQ(out.find("no level left to choose"), std::string::npos) << out;
    ASSERT_EQ(Run("store get LAST_UNLOCK_LEVEL0 --save " + save, &out), 0);
    EXPECT_EQ(out, "2\n");  // level 1 was played and passed
}

// ":memory:" is SQLite's name for a database that keeps nothing: `store` says so and makes no
// file of that name in the folder it runs in.
TEST_F(Program, StoreRefusesAStoreInMemory) {
    const fs::path here = dir_ / "here";
    fs::create_directories(here);
    for (const char* command : {"set COINS 5", "get COINS", ""}) {
        SCOPED_TRACE(command);
        std::string out;
        EXPECT_EQ(Shell("cd " + here.string() + " && " + SKIRMISH_CLI + " store --save :memory: " + command, &out), 2);
        EXPECT_NE(out.find("--save :memory: is a store that keeps nothing"), std::string::npos) << out;
        EXPECT_TRUE(fs::is_empty(here));
    }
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
