// `skirmish run` as a test runner: a fresh store for each script unless --save names one, a line
// per script and a closing count, a script's own start scene, and a JUnit report that stays
// well-formed XML whatever bytes a script's name or message holds.
#include <algorithm>

#include <gtest/gtest.h>

#include "app/script.h"
#include "app/session.h"
#include "program_fixture.h"

namespace sk::test {
namespace {

// Runs `skirmish run`, and once `skirmish snapshot`, on small scripts written to the scratch
// folder, and judges them by exit code, printed text and the files left behind. In these tests 0
// means that all scripts passed, 2 a bad argument or script, 3 a timeout and 4 a failed
// expectation; a run that mixes a failed expectation with a bad script ends with 4. Many scripts
// begin with the wait below, so that the menu has reached its first screen before the store or the
// log is checked. The last test uses ScriptRunner inside this process, because it looks at what
// the runner keeps in memory.
const std::string kAtThePolicy = "until screen Menu Privacypolicy timeout 10\n";

// Adds to Program a run whose default progress file can be looked for without touching the user's
// own, and a way to read the closing count.
class RunCommand : public Program {
protected:
    // The program with the progress file's default place inside the scratch folder.
    int RunAtHome(const std::string& args, std::string* out = nullptr) {
        // The assignment stands before the command, so the shell sets the variable for that one
        // process and the test's own environment stays as it was.
        return Shell("XDG_DATA_HOME=" + (dir_ / "data").string() + " " + SKIRMISH_CLI + " " + args, out);
    }
    // Trailing newlines go first, otherwise the last line would be the empty text after them:
    // "a\nb\n" becomes "a\nb" and gives "b".
    std::string LastLine(const std::string& text) {
        std::string t = text;
        while (!t.empty() && t.back() == '\n') t.pop_back();
        // Without any newline rfind gives npos, and npos + 1 wraps to 0, so the whole text is
        // returned.
        return t.substr(t.rfind('\n') + 1);
    }
};

TEST_F(RunCommand, ScriptsRunOnAFreshStoreUnlessSaveNamesAFile) {
    const std::string accept =
        Write("accept.sk", kAtThePolicy + "press /Canvas/Privacypolicy/Accept\nexpect store PRIVACYPOLICY true\n");
    // There is no wait for the policy screen here: once the policy is accepted the menu skips that
    // screen, and the wait would time out.
    const std::string accepted = Write("accepted.sk", "expect store PRIVACYPOLICY true\n");
    std::string out;
    ASSERT_EQ(RunAtHome("run --script " + accept, &out), 0) << out;
    // The second run does not see what the first one stored, and the player's file was never made.
    EXPECT_EQ(RunAtHome("run --script " + accepted, &out), 4) << out;
    // This is the default place under the XDG_DATA_HOME that RunAtHome sets, so the check works
    // only for runs started through it.
    EXPECT_FALSE(fs::exists(dir_ / "data" / "skirmish" / "progress.db"));

    const std::string save = (dir_ / "kept.db").string();
    // The same two scripts in the same order, now sharing a file: the second passes only because
    // the value outlived the first process.
    ASSERT_EQ(RunAtHome("run --save " + save + " --script " + accept, &out), 0) << out;
    EXPECT_EQ(RunAtHome("run --save " + save + " --script " + accepted, &out), 0) << out;

    // The help text states this default, so a change to one has to be made in the other.
    ASSERT_EQ(Run("run --help", &out), 0);
    EXPECT_NE(out.find("fresh in-memory progress store unless --save"), std::string::npos) << out;
}

TEST_F(RunCommand, EachScriptHasALineAndTheRunEndsWithTheCount) {
    const std::string pass = Write("pass.sk", kAtThePolicy + "expect store COINS 1000\n");
    const std::string fail = Write("fail.sk", kAtThePolicy + "expect store COINS 7\n");
    const std::string bad = Write("bad.sk", "jump\n");
    std::string out;
    // The same script is given twice and counts twice. Its second run comes after a failed and an
    // unreadable script, which shows that neither stops the run.
    EXPECT_EQ(Run("run --script " + pass + " " + fail + " " + bad + " " + pass, &out), 4) << out;
    // The newline before the path ties the match to the start of a line; the search ends at the
    // bracket, so what stands inside it is left unchecked.
    EXPECT_NE(out.find("\n" + pass + ": passed ("), std::string::npos) << out;
    EXPECT_NE(out.find("\n" + fail + ": failed, expectation failed ("), std::string::npos) << out;
    EXPECT_NE(out.find("\n" + bad + ": failed, bad script or content ("), std::string::npos) << out;
    EXPECT_EQ(LastLine(out), "2 passed, 2 failed") << out;

    EXPECT_EQ(Run("run --script " + pass, &out), 0) << out;
    EXPECT_EQ(LastLine(out), "1 passed, 0 failed") << out;
}

TEST_F(RunCommand, AScriptsSceneLineIsWhereItStarts) {
    // A limit of 0.1 s is too short to walk through the menu, so `until scene 1` succeeds only if
    // the script started in scene 1. The first case shows this by timing out without a scene line.
    const struct {
        const char* flags;
        const char* text;
        int exit;
        const char* message;
    } cases[] = {
        {"", "until scene 1 timeout 0.1\n", 3, "t.sk:1: until scene 1 timed out"},
        {"", "# the arena\nscene 1\nuntil scene 1 timeout 0.1\n", 0, ""},
        // The script's own line holds over --scene, which is for scripts without one.
        {"--scene 2", "scene 1\nuntil scene 1 timeout 0.1\n", 0, ""},
        {"--scene 1", "until scene 1 timeout 0.1\n", 0, ""},
        {"", "frames 1\nscene 1\n", 2, "t.sk:2: scene names the scene the script starts in: it comes before"},
        {"", "scene 1\nscene 2\n", 2, "t.sk:2: scene names the scene"},
        {"", "scene 99\nframes 1\n", 2, "t.sk:1: scene 99 is not a scene: the content has"},
        {"", "scene -1\n", 2, "t.sk:1: scene takes a build index"},
        {"", "scene\n", 2, "t.sk:1: usage: scene INDEX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case overwrites t.sk, which is why the expected messages can all name the same
        // file.
        const std::string script = Write("t.sk", c.text);
        std::string out;
        EXPECT_EQ(Run(std::string("run ") + c.flags + " --script " + script, &out), c.exit) << out;
        // An empty message is found at position 0 of any text, so for the passing cases only the
        // exit code decides.
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
    // A snapshot draws --scene: a script that starts elsewhere is refused.
    const std::string script = Write("s.sk", "scene 2\nframes 1\n");
    std::string out;
    EXPECT_EQ(Run("snapshot --scene 1 --script " + script + " --out " + (dir_ / "a.svg").string(), &out), 2) << out;
    EXPECT_NE(out.find("s.sk:1: the script starts in scene 2, but --scene is 1"), std::string::npos) << out;
}

TEST_F(RunCommand, JUnitDashIsStandardOutput) {
    const std::string pass = Write("pass.sk", kAtThePolicy + "expect store COINS 1000\n");
    std::string out;
    // The cd makes a file wrongly named "-" land where the check below looks for it. Standard
    // error is dropped inside the brackets because Shell joins both streams, and the report has to
    // be the first thing in the output.
    ASSERT_EQ(
        Shell("(cd " + dir_.string() + " && " + SKIRMISH_CLI + " run --junit - --script " + pass + " 2>/dev/null)",
              &out),
        0)
        << out;
    EXPECT_EQ(out.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites tests=\"1\"", 0), 0u) << out;
    EXPECT_NE(out.find("</testsuites>\n"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(dir_ / "-"));
    // The trace and the report cannot share standard output.
    EXPECT_EQ(
        Shell("(cd " + dir_.string() + " && " + SKIRMISH_CLI + " run --junit - --trace - --script " + pass + ")", &out),
        2)
        << out;
    EXPECT_FALSE(fs::exists(dir_ / "-"));
    // Here standard error is kept, since the refusal is what the test reads.
    EXPECT_NE(out.find("--trace - and --junit - both want standard output"), std::string::npos) << out;
}

TEST_F(RunCommand, TheJUnitReportIsWellFormedWhateverBytesNamesAndMessagesHold) {
    // A name that is not UTF-8, and messages holding a lone continuation byte, a cut-off
    // sequence, an overlong form, a surrogate, a code point past U+10FFFF and U+FFFE.
    const std::string odd = Write("odd\xff\xc3.sk", kAtThePolicy + "expect log \"\x80 \xe2\x82\"\n");
    const std::string odder =
        Write("odder.sk", kAtThePolicy + "expect log \"\xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80\"\n");
    const std::string fine =
        Write("fine.sk", kAtThePolicy + "expect log \"caf\xc3\xa9 \xef\xbf\xbe \xf0\x9f\x8e\xaf\"\n");
    const std::string report = (dir_ / "report.xml").string();
    std::string out;
    // All three scripts look for log texts that the game does not write, so each one fails and its
    // odd bytes reach the report through the failure message. The quotes keep the shell from
    // interpreting the odd file name.
    EXPECT_EQ(Run("run --junit " + report + " --script '" + odd + "' " + odder + " " + fine, &out), 4) << out;
    const std::string xml = Read(report);
    EXPECT_NE(xml.find("tests=\"3\" failures=\"3\""), std::string::npos) << xml;
    // The byte ff cannot occur in UTF-8, and c3 opens a sequence that the dot does not continue,
    // so each is replaced by its own U+FFFD, which is ef bf bd.
    EXPECT_NE(xml.find("odd\xef\xbf\xbd\xef\xbf\xbd.sk"), std::string::npos) << xml;
    // Well-formed characters pass as they are; U+FFFE is not an XML character.
    EXPECT_NE(xml.find("caf\xc3\xa9 \xef\xbf\xbd \xf0\x9f\x8e\xaf"), std::string::npos) << xml;
    // An XML parser that refuses what is not well-formed reads it all.
    EXPECT_EQ(
        Shell("/usr/bin/python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' " + report, &out),
        0)
        << out;
}

TEST_F(RunCommand, KPicksScriptsByFileNameAsTextOrGlob) {
    const std::string a = Write("menu_accept.sk", kAtThePolicy + "expect store COINS 1000\n");
    const std::string b = Write("menu_decline.sk", kAtThePolicy + "expect store COINS 1000\n");
    const std::string c = Write("shop_buy.sk", kAtThePolicy + "expect store COINS 1000\n");
    const std::string all = a + " " + b + " " + c;
    // The picked scripts are full paths, as the run prints them, while the pattern is held against
    // the file name alone.
    struct Case {
        std::string pattern;
        std::vector<std::string> picked;
    };
    const std::vector<Case> cases = {
        {"menu", {a, b}},      // text anywhere in the name
        {"accept.sk", {a}},    // the name's end
        {"menu_*", {a, b}},    // a glob over the whole name
        {"*_[bd]*", {b, c}},   // a glob with a set
        {"?hop_buy.sk", {c}},  // one character
        {"tools23b", {}},      // the folder is not part of the name: nothing
    };
    for (const Case& k : cases) {
        std::string out;
        // The single quotes hand the glob to the program; without them the shell could expand it
        // first.
        const int code = Run("run -k '" + k.pattern + "' --script " + all, &out);
        // A pattern that picks nothing is an error with code 2, so a mistyped -k cannot look like
        // a run in which all passed.
        if (k.picked.empty()) {
            EXPECT_EQ(code, 2) << k.pattern << "\n" << out;
            EXPECT_NE(out.find("-k \"" + k.pattern + "\" matches no script's file name (of 3 given)"),
                      std::string::npos)
                << out;
            continue;
        }
        EXPECT_EQ(code, 0) << k.pattern << "\n" << out;
        // Goes over all three scripts, not just the picked ones, so a script that ran without
        // being asked for fails the test too.
        for (const std::string& s : {a, b, c}) {
            const bool wanted = std::find(k.picked.begin(), k.picked.end(), s) != k.picked.end();
            EXPECT_EQ(out.find(s + ": passed") != std::string::npos, wanted) << k.pattern << " " << s << "\n" << out;
        }
        EXPECT_EQ(LastLine(out), std::to_string(k.picked.size()) + " passed, 0 failed") << out;
    }
}

TEST_F(RunCommand, MaxfailStopsAfterNFailuresAndReportsTheRestAsNotRun) {
    const std::string pass = Write("pass.sk", kAtThePolicy + "expect store COINS 1000\n");
    const std::string fail = Write("fail.sk", kAtThePolicy + "expect store COINS 7\n");
    const std::string report = (dir_ / "report.xml").string();
    std::string out;
    // The second script is the first failure, so the last two are not run. The same path therefore
    // appears once as passed and once as not run.
    EXPECT_EQ(
        Run("run --maxfail 1 --junit " + report + " --script " + pass + " " + fail + " " + pass + " " + fail, &out), 4)
        << out;
    EXPECT_EQ(LastLine(out), "1 passed, 1 failed, 2 not run") << out;
    EXPECT_NE(out.find(pass + ": not run (--maxfail 1)"), std::string::npos) << out;
    const std::string xml = Read(report);
    // The scripts that were not run stay in the total: 1 passed + 1 failed + 2 skipped = 4.
    EXPECT_NE(xml.find("tests=\"4\" failures=\"1\" errors=\"0\" skipped=\"2\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("<skipped message=\"not run: --maxfail reached\"/>"), std::string::npos) << xml;

    // The second failure is also the last script, so the limit is reached with nothing left over,
    // and the count has no "not run" part.
    EXPECT_EQ(Run("run --maxfail 2 --script " + fail + " " + pass + " " + fail, &out), 4) << out;
    EXPECT_EQ(LastLine(out), "1 passed, 2 failed") << out;

    // Values below the range, text, a fraction and a number too large for 64 bits must all be
    // refused rather than rounded or wrapped.
    for (const std::string bad : {"0", "-1", "x", "1.5", "99999999999999999999"}) {
        EXPECT_EQ(Run("run --maxfail " + bad + " --script " + pass, &out), 2) << bad << "\n" << out;
        EXPECT_NE(out.find("a number of failed scripts from 1 to 1000000"), std::string::npos) << bad << "\n" << out;
        // No closing count means that the option was refused before any script was run.
        EXPECT_EQ(out.find(" passed, "), std::string::npos) << out;
    }
}

TEST_F(RunCommand, QuietPrintsOnlyFailuresAndTheCount) {
    const std::string pass = Write("pass.sk", kAtThePolicy + "expect store COINS 1000\n");
    const std::string fail = Write("fail.sk", kAtThePolicy + "expect store COINS 7\n");
    std::string out;
    EXPECT_EQ(Run("run --quiet --script " + pass + " " + fail + " " + pass, &out), 4) << out;
    EXPECT_EQ(out.find(pass), std::string::npos) << out;
    EXPECT_NE(out.find(fail + ":2: "), std::string::npos) << out;
    EXPECT_NE(out.find(fail + ": failed, expectation failed ("), std::string::npos) << out;
    EXPECT_EQ(LastLine(out), "2 passed, 1 failed") << out;
    EXPECT_EQ(Run("run --quiet --script " + pass, &out), 0) << out;
    // Compares the whole output, with standard error joined in, so one stray warning breaks it.
    EXPECT_EQ(out, "1 passed, 0 failed\n");
}

TEST_F(RunCommand, JUnitCasesNameTheirFileAndFailingLineAndTheRunItsSeedAndContent) {
    const std::string pass = Write("pass.sk", kAtThePolicy + "expect store COINS 1000\n");
    const std::string fail = Write("fail.sk", "# a comment\n" + kAtThePolicy + "\nexpect store COINS 7\n");
    const std::string bad = Write("bad.sk", "\n\njump\n");
    const std::string content = std::string(SKIRMISH_SOURCE_DIR) + "/content";
    std::string out;
    EXPECT_EQ(Run("run --seed 77 --content " + content + " --junit - --script " + pass + " " + fail + " " + bad, &out),
              4)
        << out;
    EXPECT_NE(out.find("name=\"" + pass + "\" time=\""), std::string::npos) << out;
    EXPECT_NE(out.find("file=\"" + pass + "\"/>"), std::string::npos) << out;  // a pass has no failing line
    EXPECT_NE(out.find("file=\"" + fail + "\" line=\"4\">"), std::string::npos) << out;
    EXPECT_NE(out.find("file=\"" + bad + "\" line=\"3\">"), std::string::npos) << out;
    EXPECT_NE(out.find("<property name=\"seed\" value=\"77\"/>"), std::string::npos) << out;
    EXPECT_NE(out.find("<property name=\"content\" value=\"" + content + "\"/>"), std::string::npos) << out;
    // A script that cannot be read has no line.
    EXPECT_EQ(Run("run --junit - --script " + (dir_ / "missing.sk").string(), &out), 2) << out;
    // The tag closes right after the file name, which shows that no line attribute was written.
    EXPECT_NE(out.find("file=\"" + (dir_ / "missing.sk").string() + "\">"), std::string::npos) << out;
}

// A long run keeps of its log only what the script's `expect log` lines ask about: a process
// that restarts a level thousands of times stays the same size.
TEST(ScriptMemory, KeepsOnlyWhatExpectAndUntilRead) {
    SessionOptions o;
    o.content = std::string(SKIRMISH_SOURCE_DIR) + "/content";
    o.save = ":memory:";
    Session session(o);
    session.Start(0);
    std::string text = "frames 2\n";
    for (int i = 0; i < 300; ++i)
        text += "call KDR_Advertisement ShowToast \"toast " + std::to_string(i) + "\"\nframes 1\n";
    text += "expect log \"toast 150\"\nexpect log \"toast 999\"\n";
    ScriptRunner runner(session.world());
    std::string err;
    // The failure is the second expectation, so the first one passed: toast 150 is still known
    // long after its frame.
    EXPECT_EQ(runner.Run(Script::Parse(text, "t.sk"), err), ScriptResult::ExpectFailed);
    EXPECT_NE(err.find("t.sk:603: expect log \"toast 999\": expected a log line with \"toast 999\", found none among "),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("toast 299\")"), std::string::npos) << err;
    const ScriptMemory& m = runner.memory();
    // At least 300, not exactly, since the game may log lines of its own between the toasts.
    EXPECT_GE(m.logLines, 300);
    // The keys are the texts the script asks about, and the value says whether each was seen; the
    // other toasts leave no entry.
    EXPECT_EQ(m.logTextsSeen, (std::map<std::string, bool, std::less<>>{{"toast 150", true}, {"toast 999", false}}));
    EXPECT_LE(m.recent.size(), 4u) << "only the last frame's lines";
}

}  // namespace
}  // namespace sk::test
