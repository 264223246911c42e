// The menu scene end to end through the program: a scripted walk from launch to a level and
// back, the fake and real loading forms, the return after a mode's last level, and the bot's
// play over two runs on one save. Judged by the trace and the stored progress.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/save/sqlite_store.h"

// A namespace of its own: the tests of a folder compile together in unity batches, and this
// file's helpers share names with another's.
namespace sk::test::menu_walk_test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Ends in a slash because Fragment appends the bare file name to it.
const std::string kScenarios = std::string(SKIRMISH_SOURCE_DIR) + "/tests/app/scenarios/";
// One frame at 60 a second, in seconds. The timing checks below give their tolerances as multiples
// of it.
constexpr double kFrame = 1.0 / 60;

// A file that cannot be opened reads as an empty string, with no error raised here.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Each test gets a folder of its own holding the save, the script, the trace and the captured
// output. Runs within one test share the save, which is how a second run finds the progress of the
// first.
class MenuWalk : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests running side by side out of each other's
        // files. A parameterised test's name contains a slash, as in ".../Next", so this path may
        // be two folders deep and needs create_directories.
        dir_ = fs::temp_directory_path() / ("skirmish_menu_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        save_ = (dir_ / "progress.db").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Fragment(const std::string& name) { return ReadFile(kScenarios + name); }

    // Runs the program with the arguments; the trace lines and the standard output.
    int Program(const std::string& args, std::vector<json>& trace, std::string* out = nullptr) {
        const std::string tracePath = (dir_ / "trace.jsonl").string();
        const std::string outPath = (dir_ / "out.txt").string();
        const std::string cmd = std::string(SKIRMISH_CLI) + " " + args + " --save " + save_ + " --trace " + tracePath +
                                " > " + outPath + " 2>" + (dir_ / "err.txt").string();
        // std::system returns a wait status, not the exit code; WEXITSTATUS takes the code out of
        // it, so an exit of 2 compares as 2.
        const int rc = WEXITSTATUS(std::system(cmd.c_str()));
        // Callers pass the same vector to a second run, so the rows of the first must go before
        // the new ones are added.
        trace.clear();
        std::istringstream lines(ReadFile(tracePath));
        // Every line has to be a complete JSON value: parse throws on anything else, which fails
        // the test.
        for (std::string line; std::getline(lines, line);) trace.push_back(json::parse(line));
        if (out) *out = ReadFile(outPath);
        // This failure does not stop the test by itself. It puts the program's error output in the
        // report, and the caller's ASSERT on the returned code does the stopping.
        if (rc != 0) ADD_FAILURE() << "exit " << rc << ": " << ReadFile(dir_ / "err.txt");
        return rc;
    }
    int Script(const std::string& text, std::vector<json>& trace) {
        const std::string path = (dir_ / "walk.sk").string();
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the program starts.
        std::ofstream(path) << text;
        return Program("run --seed 3 --script " + path, trace);
    }

    // Reduces the rows from index from up to, but not including, to into a list such as "Start+",
    // "ModesScreen+", "Start-": plus for shown, minus for hidden, in trace order. Screens of other
    // categories are left out.
    static std::vector<std::string> Screens(const std::vector<json>& trace, size_t from = 0, size_t to = SIZE_MAX) {
        std::vector<std::string> out;
        for (size_t i = from; i < trace.size() && i < to; ++i)
            if (trace[i]["k"] == "screen" && trace[i]["category"] == "Menu")
                out.push_back(trace[i]["name"].get<std::string>() + (trace[i]["shown"].get<bool>() ? "+" : "-"));
        return out;
    }
    // Returns trace.size() when nothing matches. Passing that on as the next from gives
    // trace.size() again, so a chain of searches needs only its last index checked, but it must be
    // checked before it is used.
    template <class Pred>
    static size_t Find(const std::vector<json>& trace, Pred pred, size_t from = 0) {
        for (size_t i = from; i < trace.size(); ++i)
            if (pred(trace[i])) return i;
        return trace.size();
    }
    // Not every scene row has an "active" key, and reading a missing key of a const json is
    // undefined, so contains has to come first.
    static size_t SceneActive(const std::vector<json>& trace, int index, size_t from = 0) {
        return Find(
            trace, [&](const json& l) { return l["k"] == "scene" && l.contains("active") && l["active"] == index; },
            from);
    }
    static size_t SceneLoad(const std::vector<json>& trace, size_t from = 0) {
        return Find(
            trace, [&](const json& l) { return l["k"] == "scene" && l.contains("load"); }, from);
    }
    static size_t LoadingShown(const std::vector<json>& trace, size_t from = 0) {
        return Find(
            trace, [](const json& l) { return l["k"] == "screen" && l["name"] == "Loading" && l["shown"] == true; },
            from);
    }

    fs::path dir_;
    std::string save_;
};

TEST_F(MenuWalk, FromLaunchThroughTheMenuToALevelAndHomeAgain) {
    std::vector<json> trace;
    // The pieces are joined into one script, so their order matters: each begins on the screen
    // where the piece before it ended.
    ASSERT_EQ(Script(Fragment("first_launch.sk") + Fragment("menu_to_levels.sk") +
                         "press /Canvas/LevelSelection/List/Level1\npress /Canvas/FinalPlaySubMenu/Play\n" +
                         Fragment("start_level.sk") + Fragment("pause.sk") +
                         "press /Canvas/Pause/Home\nuntil screen Menu Start timeout 20\nquit\n",
                     trace),
              0);
    // The first row with scene 1 active. It serves below as the end of the walk through the menu
    // and as the start of the search for the way home.
    const size_t inLevel = SceneActive(trace, 1);
    ASSERT_LT(inLevel, trace.size());
    // Going forward, the next screen is shown before the previous one is hidden, so the two
    // overlap in the list. "Loading" has no hide row before the level becomes active.
    EXPECT_EQ(
        Screens(trace, 0, inLevel),
        (std::vector<std::string>{"Privacypolicy+", "CharacterSelection+", "Privacypolicy-", "Start+",
                                  "CharacterSelection-", "ModesScreen+", "Start-", "LevelSelection+", "ModesScreen-",
                                  "FinalPlaySubMenu+", "LevelSelection-", "Loading+", "FinalPlaySubMenu-"}));
    // The first load of the run is the fake one: six seconds and a frame before the scene loads.
    const size_t loading = LoadingShown(trace);
    // Searching from the loading screen onwards passes over any scene load traced earlier in the
    // run.
    const size_t load = SceneLoad(trace, loading);
    ASSERT_LT(load, inLevel);
    // The tolerance is half a frame, so a load that comes one whole frame early or late fails.
    EXPECT_NEAR(trace[load]["t"].get<double>() - trace[loading]["t"].get<double>(), 6 + kFrame, kFrame / 2);
    // Home: through "Loading" back to the menu, whose later visit opens Start half a second in.
    const size_t back = SceneActive(trace, 0, inLevel);
    ASSERT_LT(back, trace.size());
    EXPECT_EQ(Screens(trace, back), (std::vector<std::string>{"Start+"}));
    const size_t start = Find(
        trace, [](const json& l) { return l["k"] == "screen" && l["name"] == "Start"; }, back);
    // Looser than the check above: the half second may be off by up to one and a half frames,
    // 0.025 s.
    EXPECT_NEAR(trace[start]["t"].get<double>() - trace[back]["t"].get<double>(), 0.5, 1.5 * kFrame);

    auto store = SqliteStore::Open(save_);
    EXPECT_TRUE(store->LoadBool("PRIVACYPOLICY"));
    EXPECT_EQ(store->LoadInt("CHARACTER_ID"), 0);
    EXPECT_TRUE(store->LoadBool("SOUND"));
    EXPECT_EQ(store->LoadInt("COINS"), 1000);
    // Only the presence of the five keys is checked, whatever values they hold.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(store->HasKey("OBJECT_LOCK" + std::to_string(i))) << i;
}

TEST_F(MenuWalk, AfterTheSkipTheLevelLoadsInTheRealFormOneFrameAfterLoading) {
    std::vector<json> trace;
    // Three presses are needed to leave the fake loading; the check on the privacy screen's time
    // below relies on them coming one second in.
    ASSERT_EQ(Script("wait 1\npress /Canvas/FakeLoading/Skip\npress /Canvas/FakeLoading/Skip\n"
                     "press /Canvas/FakeLoading/Skip\n" +
                         Fragment("first_launch.sk") + Fragment("menu_to_levels.sk") +
                         "press /Canvas/LevelSelection/List/Level1\npress /Canvas/FinalPlaySubMenu/Play\nuntil scene 1 "
                         "timeout 10\nquit\n",
                     trace),
              0);
    const size_t privacy =
        Find(trace, [](const json& l) { return l["k"] == "screen" && l["name"] == "Privacypolicy"; });
    ASSERT_LT(privacy, trace.size());
    EXPECT_NEAR(trace[privacy]["t"].get<double>(), 1.0, 2 * kFrame);  // cut short at the third tap
    const size_t loading = LoadingShown(trace);
    const size_t load = SceneLoad(trace, loading);
    ASSERT_LT(load, trace.size());
    // Compares frame numbers rather than seconds, so the one-frame gap is exact and needs no
    // tolerance.
    EXPECT_EQ(trace[load]["f"].get<long long>() - trace[loading]["f"].get<long long>(), 1);
}

// The name becomes the suffix of the test's name, and the button is the path that the script
// presses on the cleared screen.
struct LastLevelCase {
    const char* name;
    const char* button;
};

class LastLevel : public MenuWalk, public ::testing::WithParamInterface<LastLevelCase> {};

TEST_P(LastLevel, PassingTheModesLastLevelLandsOnItsLevelSelection) {
    {
        // The inner block ends the store's life before the program opens the same file.
        auto store = SqliteStore::Open(save_);
        store->SaveBool("PRIVACYPOLICY", true);
        store->SaveInt("LAST_UNLOCK_LEVEL0", 10);
    }
    std::vector<json> trace;
    // The level is passed by a direct call instead of being played, so the test depends only on
    // what follows a pass.
    ASSERT_EQ(Script(Fragment("menu_to_levels.sk") +
                         "press /Canvas/LevelSelection/List/Level10\npress /Canvas/FinalPlaySubMenu/Play\n" +
                         Fragment("start_level.sk") + "call KDR_General_GUI_Manager LevelPassed\n" +
                         Fragment("take_cleared_screen.sk") + "press " + GetParam().button +
                         // The game's own promotion may stand in for an interstitial on the way.
                         "\nframes 1\npress /Canvas/InterstialAd/Close\n"
                         "until screen Menu LevelSelection timeout 30\nframes 1\n"
                         // Back leads to the modes and from there to the start screen.
                         "press /Canvas/LevelSelection/Back\npress /Canvas/ModesScreen/Back\nquit\n",
                     trace),
              0);
    // The inner search finds the level and the outer one starts there, so a menu visit from before
    // the level cannot match.
    const size_t back = SceneActive(trace, 0, SceneActive(trace, 1));
    ASSERT_LT(back, trace.size());
    // The first five rows come from the return itself, with no menu button pressed. The last four
    // come from the two Back presses, which hide the current screen before showing the earlier
    // one, the reverse of going forward.
    EXPECT_EQ(Screens(trace, back),
              (std::vector<std::string>{"Start+", "Start-", "ModesScreen+", "LevelSelection+", "ModesScreen-",
                                        "LevelSelection-", "ModesScreen+", "ModesScreen-", "Start+"}));
    // Passing level 10 stores 11, one past the mode's last level.
    EXPECT_EQ(SqliteStore::Open(save_)->LoadInt("LAST_UNLOCK_LEVEL0"), 11);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LastLevel,
                         ::testing::Values(LastLevelCase{"Next", "/Canvas/LevelCleared/Buttons/Next"},
                                           LastLevelCase{"Home", "/Canvas/LevelCleared/Buttons/Home"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuWalk, TheBotPlaysFromLaunchAndASecondRunOnTheSaveContinuesWithoutThePolicy) {
    std::vector<json> trace;
    std::string out;
    ASSERT_EQ(Program("play --levels 1 --seed 4", trace, &out), 0);
    EXPECT_NE(out.find("mode  level"), std::string::npos);
    EXPECT_NE(out.find("   0      1  "), std::string::npos) << out;
    EXPECT_EQ(Screens(trace).front(), "Privacypolicy+");
    // The same arguments and seed as before: only the save differs, so the move to level 2 and the
    // absent policy come from the stored progress.
    ASSERT_EQ(Program("play --levels 1 --seed 4", trace, &out), 0);
    EXPECT_NE(out.find("   0      2  "), std::string::npos) << out;
    const auto screens = Screens(trace);
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "Privacypolicy+"), 0);
    EXPECT_EQ(screens.front(), "Start+");
}

TEST_F(MenuWalk, TheBotSaysSoAndStopsWhenEveryLevelIsPassed) {
    {
        auto store = SqliteStore::Open(save_);
        store->SaveBool("PRIVACYPOLICY", true);
        // 11 is the value left once level 10 is passed, so no level of mode 0 remains.
        store->SaveInt("LAST_UNLOCK_LEVEL0", 11);
    }
    std::vector<json> trace;
    std::string out;
    // Having nothing left to play is a normal end with exit 0, not an error, even though three
    // levels were asked for.
    ASSERT_EQ(Program("play --levels 3", trace, &out), 0);
    EXPECT_NE(out.find("every level of mode 0 is passed: no level left to choose"), std::string::npos) << out;
    // An index equal to the trace's size means no match: the level scene never became active.
    EXPECT_EQ(SceneActive(trace, 1), trace.size());
}

}  // namespace
}  // namespace sk::test::menu_walk_test
