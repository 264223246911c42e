/*
 * Checks the script language from two sides: Script::Parse called directly, and the whole program
 * started through Run and judged by its exit code, its output and the files it leaves. The Program
 * cases put scripts, content folders and stores under dir_ and then run a command on them, so a
 * later step in a test may depend on a file an earlier one left. Here exit 0 means done, 1 a store
 * that could not be shown, 2 bad input and 3 a timeout. Traces are read back as raw text, so runs
 * can be compared byte for byte.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/script.h"
#include "program_fixture.h"

namespace sk::test {
namespace {

namespace fs = std::filesystem;

TEST(ScriptParse, WordsQuotesAndComments) {
    Script s = Script::Parse("# a comment\n\nframes 3   # trailing\ncall Type Op \"two words\"\n", "t.sk");
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].line, 3);
    // The quotes join two words into one argument and are not part of it.
    EXPECT_EQ(s.commands[1].words, (std::vector<std::string>{"call", "Type", "Op", "two words"}));
}

TEST(ScriptParse, BadLinesNameFileAndLine) {
    struct Case {
        const char* text;
        // The start of the error text, not all of it, so usage details after it can change freely.
        const char* message;
    } cases[] = {
        {"frames 1\nframes -2", "t.sk:2: frames takes a whole number"},
        {"wait soon", "t.sk:1: wait takes seconds"},
        {"until screen Menu", "t.sk:1: usage: until screen CATEGORY NAME"},
        {"until weather rain", "t.sk:1: until waits for screen, event, scene or log"},
        {"until event X timeout -1", "t.sk:1: until ends with \"timeout SECONDS\""},
        {"jump", "t.sk:1: unknown command \"jump\""},
        {"call \"A B", "t.sk:1: unclosed double quote"},
        // Numbers that overflow, are not finite, or are outside what the command can use.
        {"frames 99999999999999999999", "t.sk:1: frames takes a whole number"},
        {"frames 20000000", "t.sk:1: frames takes a whole number"},
        {"wait 1e400", "t.sk:1: wait takes seconds"},
        {"wait inf", "t.sk:1: wait takes seconds"},
        {"wait nan", "t.sk:1: wait takes seconds"},
        {"wait -0.5", "t.sk:1: wait takes seconds"},
        {"wait 1e9", "t.sk:1: wait takes seconds"},
        {"until event X timeout inf", "t.sk:1: until ends with \"timeout SECONDS\""},
        {"until event X timeout nan", "t.sk:1: until ends with \"timeout SECONDS\""},
        {"until event X timeout 1e300", "t.sk:1: until ends with \"timeout SECONDS\""},
        {"until scene 99999999999999", "t.sk:1: until scene takes a build index"},
        {"until scene -1", "t.sk:1: until scene takes a build index"},
        {"axis Horizontal 1e300", "t.sk:1: axis takes a number from -1 to 1"},
        {"axis Horizontal nan", "t.sk:1: axis takes a number from -1 to 1"},
        {"axis Vertical 1.5", "t.sk:1: axis takes a number from -1 to 1"},
        {"axis \"Mouse X\" 1e39", "t.sk:1: axis Mouse X takes a pointer movement"},
        {"axis \"Mouse Y\" -inf", "t.sk:1: axis Mouse Y takes a pointer movement"},
        {"pointer down 1e39 5", "t.sk:1: pointer down takes pixels"},
        {"pointer down -1 5", "t.sk:1: pointer down takes pixels"},
        {"pointer move 5 nan", "t.sk:1: pointer takes two numbers"},
        {"pointer move 1e300 0", "t.sk:1: pointer move takes pixels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A plain try block rather than EXPECT_THROW, because the message has to be read as well.
        // ADD_FAILURE does not throw, so a text that parses by mistake is reported and the
        // remaining cases still run.
        try {
            Script::Parse(c.text, "t.sk");
            ADD_FAILURE() << "parsed";
        } catch (const ScriptError& e) {
            // rfind with position 0 can match only at the very start, so this means "begins with";
            // the file and line must come first in the message.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

// The accepting side of the limits above: zero passes for wait, frames and pointer down, and -1 is
// still a valid axis value. The mouse axes are not held to -1..1, so -250 passes for Mouse X, and
// pointer move takes negative numbers where pointer down refuses them.
TEST(ScriptParse, NumbersInsideTheirRangesAreTaken) {
    Script s = Script::Parse(
        "wait 0\nwait 1e-3\nframes 0\naxis Horizontal -1\naxis \"Mouse X\" -250\n"
        "pointer down 0 0\npointer move -30 12.5\nuntil scene 2 timeout 0.5\n",
        "t.sk");
    EXPECT_EQ(s.commands.size(), 8u);
}

TEST_F(Program, ExitCodesTellDoneBadScriptAndTimeout) {
    std::string out;
    EXPECT_EQ(Run("run --save :memory: --script " + Write("ok.sk", "frames 2\nquit\n")), 0);
    EXPECT_EQ(Run("run --save :memory: --script " + Write("bad.sk", "frames\n"), &out), 2);
    EXPECT_NE(out.find("bad.sk:1: usage: frames N"), std::string::npos) << out;
    // Nothing in the script raises the event, so the wait can only end by its 0.2 second limit.
    EXPECT_EQ(Run("run --save :memory: --script " + Write("late.sk", "until event NEVER timeout 0.2\n"), &out), 3);
    EXPECT_NE(out.find("late.sk:1: until event NEVER timed out"), std::string::npos) << out;
    // A type name the program does not know is a mistake in the script, hence 2 even without
    // --strict.
    EXPECT_EQ(Run("run --save :memory: --script " + Write("call.sk", "call NoSuchType Op\n"), &out), 2);
    EXPECT_EQ(Run("run --save :memory: --bogus-flag --script x"), 2);
}

TEST_F(Program, BadNumbersFoldersAndEmptyNamesOnTheCommandLineAreExitTwo) {
    struct Case {
        // Owned strings, unlike the literals in the parser's table: the arguments are joined from
        // paths at run time, and a pointer into those temporaries would dangle once the table is
        // built.
        std::string args, message;
    } cases[] = {
        // A call's argument that overflows its type is refused at its line, not thrown.
        {"run --save :memory: --script " + Write("int.sk", "call KDR_SceneLoader LoadScene 99999999999\n"),
         "int.sk:1: LoadScene takes an int"},
        {"run --save :memory: --script " + Write("off.sk", "pointer down 50000 10\n"),
         "off.sk:1: pointer down 50000 10 is off the"},
        {"run --save :memory: --script " + Write("huge.sk", "axis Horizontal 1e39\n"),
         "huge.sk:1: axis takes a number"},
        {"run --save :memory: --script " + dir_.string(), dir_.string() + ":0: is a folder, not a script file"},
        {"run --save \"\" --script " + Write("a.sk", "frames 1\n"), "--save needs a file name"},
        {"play --save \"\" --levels 1", "--save needs a file name"},
        {"store --save \"\"", "--save needs a file name"},
        {"run --save :memory: --fps inf --script " + Write("b.sk", "frames 1\n"), "--fps takes frames per second"},
        {"run --save :memory: --fps nan --script " + Write("c.sk", "frames 1\n"), "--fps takes frames per second"},
        {"run --save :memory: --fps 1e400 --script " + Write("d.sk", "frames 1\n"), "--fps takes frames per second"},
        {"run --save :memory: --fps 0.001 --script " + Write("e.sk", "frames 1\n"), "--fps takes frames per second"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        std::string out;
        EXPECT_EQ(Run(c.args, &out), 2) << out;
        // Searched for anywhere in the output, since a script's folder may be printed before its
        // name.
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
    // An ordinary rate is accepted, which shows that the refusals above come from the values and
    // not from the flag itself.
    EXPECT_EQ(Run("run --save :memory: --fps 30 --script " + Write("f.sk", "frames 1\n")), 0);
}

TEST_F(Program, InvalidContentStopsTheRunAndValidateNamesEveryProblem) {
    fs::create_directories(dir_ / "c" / "scenes");
    Write("c/scenes/index.json", R"({"scenes": ["s"]})");
    // Two faults in two separate objects, so a validator that stopped at the first one would miss
    // the second and fail the count below.
    Write("c/scenes/s.json",
          R"({"objects": [{"name": "A", "layer": 77}, {"name": "B", "components": [{"type": "Nope"}]}]})");
    std::string content = (dir_ / "c").string(), out;
    EXPECT_EQ(Run("validate " + content, &out), 2);
    // Two different paths appear here: /objects/0/layer is the place in the JSON, /A is the
    // object's path in the scene.
    EXPECT_NE(out.find("s.json:1: at /objects/0/layer object /A: layer 77 is outside 0..31"), std::string::npos) << out;
    EXPECT_NE(out.find("unknown component type \"Nope\""), std::string::npos) << out;
    EXPECT_NE(out.find("2 problems"), std::string::npos) << out;
    // The script is good, so the exit code comes from the content: a run refuses what validate
    // refuses.
    EXPECT_EQ(Run("run --save :memory: --content " + content + " --script " + Write("ok.sk", "frames 1\n")), 2);
    EXPECT_EQ(Run("validate"), 0);  // the default content is valid
}

TEST_F(Program, ValidateNamesAMisspeltEventOrScreenWithTheNearestDeclaredName) {
    fs::create_directories(dir_ / "c" / "scenes");
    Write("c/scenes/index.json", R"({"scenes": ["s"]})");
    Write("c/scenes/s.json", R"({"objects": [
  {"name": "Events", "components": [{"type": "KDR_EventManager"}, {"type": "KDR_EventRaser"}]},
  {"name": "Go", "components": [{"type": "Button", "onClick": [
    {"target": "/Events", "op": "KDR_EventRaser.RaseEventViaString", "arg": "STRAT_SPAWNING"}]}]},
  {"name": "Level", "components": [{"type": "KDR_GamePlayCommonFunctions", "ScreensToHideWhenGameEnd": ["HeadUp"]}]}
]})");
    std::string out;
    EXPECT_EQ(Run("validate " + (dir_ / "c").string(), &out), 2);
    EXPECT_NE(out.find("s.json:4: at /objects/1/components/0/onClick/0/arg object /Go component Button field onClick: "
                       "unknown event \"STRAT_SPAWNING\" (did you mean \"START_SPAWNING\"?)"),
              std::string::npos)
        << out;
    // For a list field the place ends in the index of the bad entry, here 0, and the name is
    // looked up among the GamePlay screens.
    EXPECT_NE(
        out.find("s.json:5: at /objects/2/components/0/ScreensToHideWhenGameEnd/0 object /Level component "
                 "KDR_GamePlayCommonFunctions field ScreensToHideWhenGameEnd: unknown screen \"HeadUp\" in GamePlay "
                 "(did you mean \"HeadsUp\"?)"),
        std::string::npos)
        << out;
}

TEST_F(Program, SameSeedAndScriptGiveByteIdenticalTracesAndProgressPersists) {
    std::string script = Write("s.sk", "frames 5\nshow Menu Notification\nwait 1\nhide Menu Notification\n");
    std::string save = (dir_ / "p.db").string();
    // The two runs differ only in the name of the trace file, so any difference between the traces
    // comes from the program.
    for (const char* t : {"a.jsonl", "b.jsonl"})
        ASSERT_EQ(Run("run --scene 2 --seed 5 --save :memory: --script " + script + " --trace " + (dir_ / t).string()),
                  0);
    std::string a = Read((dir_ / "a.jsonl").string());
    // Without this, two missing or empty traces would compare equal and the next check would prove
    // nothing.
    EXPECT_FALSE(a.empty());
    // Anything that varies from run to run, such as the wall clock or the trace's own path, would
    // break this if it were written to the trace.
    EXPECT_EQ(a, Read((dir_ / "b.jsonl").string()));
    EXPECT_NE(a.find(R"("k":"screen","category":"Menu","name":"Notification","shown":true)"), std::string::npos);

    std::string out;
    EXPECT_EQ(Run("store --save " + Write("not_a_store.db", "plain text, not a database"), &out), 1);
    EXPECT_NE(out.find("not_a_store.db"), std::string::npos) << out;
    // Opening a file that is not a store must leave it as it was, not turn it into a new database.
    EXPECT_EQ(Read((dir_ / "not_a_store.db").string()), "plain text, not a database");
    // The runs kept nothing (:memory:), so there is no file to show.
    EXPECT_EQ(Run("store --save " + save, &out), 1);
    EXPECT_NE(out.find("no progress file"), std::string::npos) << out;
}

TEST_F(Program, PlayPrintsOneRowPerLevelAndContinuesFromTheNextUnlockedLevel) {
    std::string save = (dir_ / "play.db").string(), out;
    // Saved to a real file, unlike most runs here, because the next play has to pick up the
    // progress from it.
    ASSERT_EQ(Run("play --levels 2 --save " + save, &out), 0) << out;
    EXPECT_NE(
        out.find("level  outcome  stars  kills  head shots  damage  earned  balance  picked  touches  game s  wall ms"),
        std::string::npos)
        << out;
    // The first level's wave is six enemies; a passed level earns at least its first star.
    EXPECT_NE(out.find("    1  passed   \u2605"), std::string::npos) << out;
    EXPECT_NE(out.find("    2  "), std::string::npos) << out;
    // --levels counts the levels to play, it does not choose one: levels 1 and 2 are done in this
    // save, so playing one more gives the row for level 3.
    ASSERT_EQ(Run("play --levels 1 --save " + save, &out), 0) << out;
    EXPECT_NE(out.find("    3  "), std::string::npos) << out;
    // No row of level 1 (mode 0, level 1) this time; other columns may hold a 1.
    EXPECT_EQ(out.find("\n   0      1  "), std::string::npos) << out;

    // The same seed plays the same game, line for line.
    for (const char* t : {"a.jsonl", "b.jsonl"})
        ASSERT_EQ(Run("play --levels 1 --seed 9 --save :memory: --trace " + (dir_ / t).string()), 0);
    std::string a = Read((dir_ / "a.jsonl").string());
    // Shows that the level was played through to its cleared screen, so the comparison covers a
    // whole level and not just a start.
    EXPECT_NE(a.find(R"("k":"screen","category":"GamePlay","name":"LevelCleared","shown":true)"), std::string::npos);
    EXPECT_EQ(a, Read((dir_ / "b.jsonl").string()));
}

TEST_F(Program, CheckingTheContentBeforeARunLeavesNoTrace) {
    // The sample scene raises an event when its objects are enabled: that must come after the
    // scene's load, once, and not from the validation pass that builds every scene first.
    std::string trace = (dir_ / "t.jsonl").string();
    ASSERT_EQ(Run("run --scene 2 --save :memory: --trace " + trace + " --script " + Write("one.sk", "frames 1\n")), 0);
    std::string t = Read(trace);
    // The load at frame 0 must be the very first line; an event recorded while the content was
    // being checked would stand before it.
    EXPECT_EQ(t.rfind(R"({"f":0,"t":0.0,"k":"scene","load":2})", 0), 0u) << t;
    size_t first = t.find(R"("name":"TIPS_SHOWN")");
    ASSERT_NE(first, std::string::npos) << t;
    // Searching again from one past the first match finds any second one, so together with the
    // check above the event is there exactly once.
    EXPECT_EQ(t.find(R"("name":"TIPS_SHOWN")", first + 1), std::string::npos) << t;
}

}  // namespace
}  // namespace sk::test
