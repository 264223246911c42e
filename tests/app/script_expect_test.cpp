// Scripts as tests: `expect` stops a run with exit 4 naming the line, what was expected and what
// was found; --strict turns what a run would trace and pass over into exit 2; --junit reports
// each script as a test case.
#include <gtest/gtest.h>

#include "program_fixture.h"

namespace sk::test {
namespace {

// The menu on a fresh save: its first values are stored at once and the privacy policy comes up.
const std::string kAtPolicy = "until screen Menu Privacypolicy timeout 10\n";

struct ScriptCase {
    const char* flags;
    const char* body;  // after kAtPolicy, so its first line is line 2
    int exit;
    const char* message;  // a part of what the program prints, or "" for none
};

class Scripts : public Program {
protected:
    void Check(const ScriptCase& c) {
        SCOPED_TRACE(std::string(c.flags) + " | " + c.body);
        const std::string script = Write("t.sk", kAtPolicy + c.body);
        std::string out;
        EXPECT_EQ(Run(std::string("run --save :memory: ") + c.flags + " --script " + script, &out), c.exit) << out;
        if (*c.message) {
            EXPECT_NE(out.find(c.message), std::string::npos) << out;
        }
    }
};

TEST_F(Scripts, ExpectChecksStoreScreensEventsAndLog) {
    const ScriptCase cases[] = {
        {"", "expect store COINS 1000\nexpect store OBJECT_LOCK1 true\n", 0, ""},
        {"", "expect store COINS 5\n", 4, "t.sk:2: expect store COINS 5: expected 5, found int 1000"},
        {"", "expect store PRIVACYPOLICY true\n", 4, "expected true, found nothing stored under PRIVACYPOLICY"},
        {"", "press /Canvas/Privacypolicy/Accept\nexpect store PRIVACYPOLICY true\n", 0, ""},
        {"", "expect screen Menu Privacypolicy shown\nexpect screen Menu Start hidden\n", 0, ""},
        {"", "expect screen Menu Privacypolicy hidden\n", 4, "expected hidden, found shown"},
        {"", "expect event START_SPAWNING never\nexpect event START_SPAWNING count 0\n", 0, ""},
        {"", "expect event START_SPAWNING\n", 4, "expected raised at least once, found raised 0 times"},
        {"", "expect event STRAT_SPAWNING never\n", 2,
         "t.sk:2: unknown event \"STRAT_SPAWNING\" (did you mean \"START_SPAWNING\"?)"},
        {"", "expect log \"Interstitial_Ad_Loaded\"\n", 0, ""},
        {"", "expect log \"no such line\"\n", 4, "expected a log line with \"no such line\", found none among"},
        {"", "expect store COINS lots\n", 2, "t.sk:2: \"COINS\" holds an int: a whole number from"},
        // A key of the game takes its value as `store set` does: a bool is true or false.
        {"", "expect store OBJECT_LOCK1 1\n", 2, "t.sk:2: \"OBJECT_LOCK1\" holds a bool: true or false, not \"1\""},
        {"", "expect store COINS true\n", 2, "t.sk:2: \"COINS\" holds an int"},
        {"", "expect store SomeTestKey 1\nexpect store SomeTestKey true\n", 4, "nothing stored under SomeTestKey"},
        {"", "expect event X count -1\n", 2, "usage: expect event NAME [count N | never]"},
        {"", "expect weather sunny\n", 2, "usage: expect store KEY VALUE"},
        // A failed expectation stops the run there: nothing after it runs.
        {"", "expect store COINS 1\nexpect store COINS 2\n", 4, "t.sk:2:"},
    };
    for (const ScriptCase& c : cases) Check(c);
}

TEST_F(Scripts, StrictStopsAtWhatARunWouldPassOver) {
    const ScriptCase cases[] = {
        {"", "press /Canvas/NoSuchButton\n", 0, ""},
        {"--strict", "press /Canvas/NoSuchButton\n", 2, "t.sk:2: press /Canvas/NoSuchButton was refused: absent"},
        {"--strict", "press /Canvas/Privacypolicy/Accept\n", 0, ""},
        {"", "until screen Menu Privacypolcy timeout 0.1\n", 3, ""},
        {"--strict", "until screen Menu Privacypolcy timeout 0.1\n", 2,
         "t.sk:2: unknown screen \"Privacypolcy\" in Menu (did you mean \"Privacypolicy\"?)"},
        {"--strict", "until event STRAT_SPAWNING timeout 1\n", 2, "(did you mean \"START_SPAWNING\"?)"},
        {"", "key Spcae\n", 0, ""},
        {"--strict", "key Spcae\n", 2, "t.sk:2: unknown key \"Spcae\" (did you mean \"Space\"?)"},
        {"--strict", "key L\nkey Escape\n", 0, ""},
        {"", "call KDR_NPC_Spawning_System StartSpawningAI\n", 1, "no live KDR_NPC_Spawning_System"},
        {"--strict", "call KDR_NPC_Spawning_System StartSpawningAI\n", 2, "no live KDR_NPC_Spawning_System"},
    };
    for (const ScriptCase& c : cases) Check(c);
}

TEST_F(Scripts, JUnitReportHasOneCasePerScript) {
    const std::string pass = Write("pass.sk", kAtPolicy + "expect store COINS 1000\n");
    const std::string fail = Write("fail <&>.sk", kAtPolicy + "expect store COINS 7\n");
    const std::string report = (dir_ / "report.xml").string();
    std::string out;
    EXPECT_EQ(Run("run --save :memory: --junit " + report + " --script " + pass + " \"" + fail + "\"", &out), 4) << out;
    const std::string xml = Read(report);
    EXPECT_NE(xml.find("<testsuite name=\"skirmish run\" tests=\"2\" failures=\"1\" errors=\"0\""), std::string::npos)
        << xml;
    EXPECT_NE(xml.find("name=\"" + pass + "\" time=\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("fail &lt;&amp;&gt;.sk"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<failure type=\"expectation failed\" message=\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("expected 7, found int 1000"), std::string::npos) << xml;

    // A script that cannot be read is an error case, and the other scripts still run.
    EXPECT_EQ(Run("run --save :memory: --junit " + report + " --script " + (dir_ / "missing.sk").string() + " " + pass),
              2);
    EXPECT_NE(Read(report).find("tests=\"2\" failures=\"0\" errors=\"1\""), std::string::npos) << Read(report);
    // One trace records one run.
    EXPECT_EQ(
        Run("run --save :memory: --trace " + (dir_ / "t.jsonl").string() + " --script " + pass + " " + pass, &out), 2);
    EXPECT_NE(out.find("give one --script with it"), std::string::npos) << out;
}

}  // namespace
}  // namespace sk::test
