// Driving levels on the default content through the program: the bot drives mode 1 from the
// menu, a scripted drive in the driving scene alone, and the same seed giving the same trace.
#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/save/sqlite_store.h"

namespace sk::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// A missing file reads as an empty string, so a run that wrote no trace yields no lines instead of
// an error here.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the real program as a child process and judges it by its trace, its output and the saved
// progress. The save stays in place between runs of one test, so a second run continues from the
// first unless the test removes it.
class DrivingScenario : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("skirmish_driving_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        save_ = (dir_ / "progress.db").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    int Program(const std::string& args, std::string& trace, std::string* out = nullptr) {
        const std::string tracePath = (dir_ / "trace.jsonl").string();
        const std::string outPath = (dir_ / "out.txt").string();
        // The arguments reach the shell as written. Standard error goes to a file of its own,
        // which keeps the table in out.txt free of messages and lets a failure quote them.
        const std::string cmd = std::string(SKIRMISH_CLI) + " " + args + " --save " + save_ + " --trace " + tracePath +
                                " > " + outPath + " 2>" + (dir_ / "err.txt").string();
        // std::system returns a wait status, from which the exit code has to be extracted.
        const int rc = WEXITSTATUS(std::system(cmd.c_str()));
        trace = ReadFile(tracePath);
        if (out) *out = ReadFile(outPath);
        // Reported here, where the error text is at hand; the caller's ASSERT_EQ then ends the
        // test.
        if (rc != 0) ADD_FAILURE() << "exit " << rc << ": " << ReadFile(dir_ / "err.txt");
        return rc;
    }
    static std::vector<json> Lines(const std::string& trace, const std::string& kind) {
        std::vector<json> out;
        std::istringstream lines(trace);
        for (std::string line; std::getline(lines, line);) {
            json l = json::parse(line);
            // "k" holds the kind of a record. On a line without it the lookup yields null, which
            // equals no kind.
            if (l["k"] == kind) out.push_back(l);
        }
        return out;
    }
    static int Count(const std::string& trace, const std::string& kind, const std::string& key,
                     const std::string& value) {
        int n = 0;
        // Records of one kind need not share the same keys, so the key is checked first; each
        // match adds 1.
        for (auto& l : Lines(trace, kind)) n += l.contains(key) && l[key] == value;
        return n;
    }

    fs::path dir_;
    std::string save_;
};

TEST_F(DrivingScenario, TheBotDrivesModeOneFromTheMenuOnceModeZeroHasUnlockedIt) {
    {
        auto store = SqliteStore::Open(save_);
        store->SaveBool("PRIVACYPOLICY", true);
        store->SaveInt("LAST_UNLOCK_LEVEL0", 5);  // mode 1 is open
    }
    std::string trace, out;
    ASSERT_EQ(Program("play --mode 1 --levels 2 --seed 5", trace, &out), 0);
    // Only driving rows: the scene of mode 1 and its two first levels, passed with a star.
    EXPECT_NE(out.find("picked  touches"), std::string::npos) << out;
    EXPECT_NE(out.find("   1      1  passed"), std::string::npos) << out;
    EXPECT_NE(out.find("   1      2  passed"), std::string::npos) << out;
    EXPECT_EQ(out.find("\n   0  "), std::string::npos) << out;
    // No enemies on the road: a driving row's kills, head shots and damage are dashes, and the
    // progress lines count coins and touches.
    EXPECT_NE(out.find("      -           -       -  "), std::string::npos) << out;
    const std::string progress = ReadFile(dir_ / "err.txt");
    EXPECT_NE(progress.find("  level 1: 5 s played, "), std::string::npos) << progress;
    EXPECT_NE(progress.find(" coins picked, 0 touches\n"), std::string::npos) << progress;
    EXPECT_EQ(progress.find("enemies"), std::string::npos) << progress;
    EXPECT_EQ(Count(trace, "event", "name", "FinishPointReached"), 2);
    auto store = SqliteStore::Open(save_);
    EXPECT_TRUE(store->LoadBool("MODE1LEVEL0STAR1", false));
    EXPECT_TRUE(store->LoadBool("MODE1LEVEL1STAR1", false));
    EXPECT_EQ(store->LoadInt("LAST_UNLOCK_LEVEL1", 1), 3);
    // The car's speed and position twice a second, and it went round the loop.
    const auto car = Lines(trace, "car");
    ASSERT_GT(car.size(), 40u);
    float maxZ = 0, maxX = 0;
    for (auto& l : car) {
        maxX = std::max(maxX, l["position"][0].get<float>());
        maxZ = std::max(maxZ, l["position"][2].get<float>());
    }
    EXPECT_GT(maxX, 100);
    EXPECT_GT(maxZ, 140);
}

TEST_F(DrivingScenario, AScriptedDriveGivesTheSameTraceForTheSameSeedWithTheCarsPhysics) {
    const std::string script = (dir_ / "drive.sk").string();
    // The wait after the finish leaves time for the LevelCleared screen to enter the trace before
    // the script ends.
    std::ofstream(script) << "autoplay on\nuntil event FinishPointReached timeout 90\nwait 3\n";
    std::string a, b;
    ASSERT_EQ(Program("run --scene 3 --seed 11 --script " + script, a), 0);
    // Progress saved by the first run would give the second another starting state, and the traces
    // could differ for that reason alone.
    fs::remove(save_);
    ASSERT_EQ(Program("run --scene 3 --seed 11 --script " + script, b), 0);
    // The traces are compared as whole texts, so a difference in any one record fails. The count
    // of car records below rules out two empty traces being equal.
    EXPECT_EQ(a, b);
    EXPECT_GT(Lines(a, "car").size(), 20u);
    EXPECT_EQ(Count(a, "screen", "name", "LevelCleared"), 1);
    // Started alone, the scene has no level list: no star is recorded.
    for (auto& l : Lines(a, "store"))
        EXPECT_EQ(l["key"].get<std::string>().find("STAR"), std::string::npos) << l.dump();
}

// The finish lies a short drive east of the start, across open ground: turning east, driving
// past the finish and reversing through it once ended the level in eight seconds with no
// checkpoint passed. The track's walls leave the lap as the only way there.
TEST_F(DrivingScenario, TheShortcutAcrossTheFieldToTheFinishIsWalledOff) {
    const std::string script = (dir_ / "shortcut.sk").string();
    std::ofstream(script) << "until screen GamePlay MissionPannel timeout 20\n"
                             "press /Canvas/MissionPannel/Start\n"
                             "axis Throttle 1\naxis Steer 1\nwait 2.2\n"  // a right turn, to face east
                             "axis Steer 0\nwait 2.5\n"                   // along the south verge
                             "axis Throttle 0\naxis Brake 1\nwait 1.5\n"
                             "axis Brake 0\naxis Throttle -1\nwait 4\n"  // back through the finish
                             "axis Throttle 0\naxis Brake 1\nwait 5\n";
    std::string trace;
    ASSERT_EQ(Program("run --scene 3 --seed 11 --script " + script, trace), 0);
    float furthestEast = -1e9f;
    for (auto& l : Lines(trace, "car")) furthestEast = std::max(furthestEast, l["position"][0].get<float>());
    EXPECT_GT(furthestEast, 10) << "the car drove off east";
    EXPECT_LT(furthestEast, 16) << "and stopped at the wall, short of the finish at x 37";
    EXPECT_EQ(Count(trace, "event", "name", "FinishPointReached"), 0);
    EXPECT_EQ(Count(trace, "screen", "name", "LevelCleared"), 0);
    for (auto& l : Lines(trace, "level")) EXPECT_NE(l.value("outcome", ""), "passed") << l.dump();
}

}  // namespace
}  // namespace sk::test
