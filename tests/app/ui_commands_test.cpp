// The script's UI commands (press, toggle, pointer) as a user runs them: through the program,
// against a small menu scene, observed in the trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

// A namespace of its own: the tests of a folder compile together in unity batches, and this
// file's helpers share names with another's.
namespace sk::test::ui_commands_test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;  // keeps the trace's field order

const std::string kMenu = std::string(SKIRMISH_SOURCE_DIR) + "/tests/app/fixtures/ui_menu";

// One script command and the trace lines it must cause, without their frame and time.
struct Step {
    const char* command;
    std::vector<std::string> lines;
};

class UiCommands : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("skirmish_ui_cli_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the script on the menu scene; returns the exit code, the output and the trace.
    int Run(const std::string& script, std::string& out, std::vector<json>& trace) {
        fs::path sk = dir_ / "ui.sk", tr = dir_ / "trace.jsonl", log = dir_ / "out.txt";
        std::ofstream(sk) << script;
        fs::remove(tr);
        std::string cmd = std::string(SKIRMISH_CLI) + " run --content " + kMenu + " --save :memory: --script " +
                          sk.string() + " --trace " + tr.string() + " > " + log.string() + " 2>&1";
        int rc = std::system(cmd.c_str());
        out = Read(log);
        trace.clear();
        std::istringstream lines(Read(tr));
        for (std::string l; std::getline(lines, l);) trace.push_back(json::parse(l));
        return WEXITSTATUS(rc);
    }

    // Runs the steps as one script after a first frame and checks that the lines after the
    // scene's own are exactly the steps' lines, in order.
    void ExpectSteps(const std::vector<Step>& steps) {
        std::string script = "frames 1\n";
        std::vector<std::string> expected;
        for (const Step& s : steps) {
            script += std::string(s.command) + "\n";
            expected.insert(expected.end(), s.lines.begin(), s.lines.end());
        }
        std::string out;
        std::vector<json> trace;
        ASSERT_EQ(Run(script, out, trace), 0) << out;
        std::vector<std::string> got;
        for (json l : trace) {
            if (l["k"] == "scene") continue;
            l.erase("f");
            l.erase("t");
            got.push_back(l.dump());
        }
        ASSERT_EQ(got.size(), expected.size()) << script;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "line " << i;
    }

    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path dir_;
};

std::string Press(const std::string& path, const char* refusal = nullptr) {
    return R"({"k":"ui","op":"press","path":")" + path + R"(","accepted":)" +
           (refusal ? std::string(R"(false,"reason":")") + refusal + "\"}" : std::string("true}"));
}
std::string Toggle(const std::string& path, bool value, const char* refusal = nullptr) {
    return R"({"k":"ui","op":"toggle","path":")" + path + R"(","value":)" + (value ? "true" : "false") +
           R"(,"accepted":)" + (refusal ? std::string(R"(false,"reason":")") + refusal + "\"}" : std::string("true}"));
}
std::string Event(const std::string& name) { return R"({"k":"event","name":")" + name + "\"}"; }

TEST_F(UiCommands, PressClicksOnlyButtonsAPlayerCouldTapAndTracesEveryAttempt) {
    ExpectSteps({
        {"press /Canvas/Play", {Press("/Canvas/Play"), Event("START_GAME_NOW")}},
        {"press \"/Canvas/Play Again\"", {Press("/Canvas/Play Again"), Event("GAME_RESUMED")}},
        {"press /Canvas/Shop", {Press("/Canvas/Shop", "not interactable")}},
        {"press /Canvas/Hidden", {Press("/Canvas/Hidden", "inactive")}},
        {"press /Canvas/Locked/Buy", {Press("/Canvas/Locked/Buy", "not interactable")}},  // its group locks it
        {"press /Canvas/Label", {Press("/Canvas/Label", "absent")}},                      // no button there
        {"press /Canvas/Nope", {Press("/Canvas/Nope", "absent")}},
        {"press /Canvas/Play", {Press("/Canvas/Play"), Event("START_GAME_NOW")}},  // each press clicks once
    });
}

TEST_F(UiCommands, ToggleRunsItsBindingsWithTheNewValueOnlyWhenTheValueChanges) {
    // The toggle's binding passes its value to the shop button's SetInteractable.
    ExpectSteps({
        {"toggle /Canvas/Unlock off", {Toggle("/Canvas/Unlock", false)}},  // already off
        {"toggle /Canvas/Unlock on", {Toggle("/Canvas/Unlock", true), Event("SHOWCASE_VISIBLE")}},
        {"press /Canvas/Shop", {Press("/Canvas/Shop"), Event("GAME_PAUSED")}},
        {"toggle /Canvas/Unlock on", {Toggle("/Canvas/Unlock", true)}},
        {"toggle /Canvas/Unlock off", {Toggle("/Canvas/Unlock", false), Event("SHOWCASE_VISIBLE")}},
        {"press /Canvas/Shop", {Press("/Canvas/Shop", "not interactable")}},
        {"toggle /Canvas/Play on", {Toggle("/Canvas/Play", true, "absent")}},  // a button is not a toggle
        {"toggle /Canvas/Missing off", {Toggle("/Canvas/Missing", false, "absent")}},
    });
}

TEST_F(UiCommands, PointerPressesNameTheObjectUnderThemAndMovesAddUp) {
    // The camera looks at the crate from 10 m: the middle of the 1920x1080 screen is on it,
    // a corner is not.
    const std::string down = R"({"k":"ui","op":"pointer","phase":"down",)";
    ExpectSteps({
        {"pointer down 960 540", {down + R"("x":960.0,"y":540.0,"hit":"/Crate"})"}},
        {"pointer move 5 -3", {R"({"k":"ui","op":"pointer","phase":"move","x":965.0,"y":537.0})"}},
        {"pointer move -15 13", {R"({"k":"ui","op":"pointer","phase":"move","x":950.0,"y":550.0})"}},
        {"pointer up", {R"({"k":"ui","op":"pointer","phase":"up","x":950.0,"y":550.0})"}},
        {"pointer down 10 10", {down + R"("x":10.0,"y":10.0})"}},
        {"pointer up", {R"({"k":"ui","op":"pointer","phase":"up","x":10.0,"y":10.0})"}},
    });
}

TEST_F(UiCommands, UntilSeesWhatAnAcceptedPressRaisedAndNothingFromARefusedOne) {
    std::string out;
    std::vector<json> trace;
    EXPECT_EQ(Run("press /Canvas/Play\nuntil event START_GAME_NOW timeout 0.1\n", out, trace), 0) << out;
    EXPECT_EQ(Run("press /Canvas/Shop\nuntil event GAME_PAUSED timeout 0.1\n", out, trace), 3) << out;
    EXPECT_NE(out.find("ui.sk:2: until event GAME_PAUSED timed out"), std::string::npos) << out;
    // One raise satisfies one until: a second waits for a raise of its own.
    EXPECT_EQ(
        Run("press /Canvas/Play\nuntil event START_GAME_NOW timeout 0.1\nuntil event START_GAME_NOW timeout 0.1\n", out,
            trace),
        3)
        << out;
    EXPECT_NE(out.find("ui.sk:3: until event START_GAME_NOW timed out"), std::string::npos) << out;
}

TEST_F(UiCommands, MisshapenUiCommandsStopTheRunNamingTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"press", "ui.sk:2: usage: press PATH"},
        {"press /Canvas/Play /Canvas/Shop", "ui.sk:2: usage: press PATH"},
        {"toggle /Canvas/Unlock", "ui.sk:2: usage: toggle PATH on|off"},
        {"toggle /Canvas/Unlock yes", "ui.sk:2: toggle takes on or off, not \"yes\""},
        {"pointer", "ui.sk:2: usage: pointer down X Y | move DX DY | up"},
        {"pointer down 10", "ui.sk:2: usage: pointer down X Y | pointer move DX DY"},
        {"pointer move left 3", "ui.sk:2: pointer takes two numbers"},
        {"pointer up now", "ui.sk:2: usage: pointer up"},
        {"pointer drag 1 2", "ui.sk:2: pointer is down, move or up, not \"drag\""},
    };
    for (auto [line, message] : cases) {
        std::string out;
        std::vector<json> trace;
        EXPECT_EQ(Run(std::string("press /Canvas/Play\n") + line + "\n", out, trace), 2) << line;
        EXPECT_NE(out.find(message), std::string::npos) << line << "\n" << out;
        EXPECT_TRUE(trace.empty()) << line << ": nothing runs";
    }
}

}  // namespace
}  // namespace sk::test::ui_commands_test
