// The services through the program and a script, asserted on the trace: interstitial turns and
// the cross promotion across scene loads, the loading banner after a cross-promotion turn, the
// advertising manager kept across loads, the rewarded round trip, and the Android bridge.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kFragments = std::string(SKIRMISH_SOURCE_DIR) + "/tests/app/scenarios/";

std::string Fragment(const std::string& name) {
    std::ifstream in(kFragments + name);
    EXPECT_TRUE(in) << name;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str() + "\n";
}

// From the first launch to level 1's start button pressed.
std::string ToLevelOne() {
    return Fragment("first_launch.sk") + Fragment("menu_to_levels.sk") +
           "press /Canvas/LevelSelection/List/Level1\npress /Canvas/FinalPlaySubMenu/Play\n" +
           Fragment("start_level.sk");
}

class ServicesScenario : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("skirmish_services_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    int Run(const std::string& script, const std::string& extra = "") {
        const std::string scriptPath = (dir_ / "s.sk").string(), tracePath = (dir_ / "t.jsonl").string();
        std::ofstream(scriptPath) << script;
        const std::string cmd = std::string(SKIRMISH_CLI) + " run --save :memory: --seed 3 --script " + scriptPath +
                                " --trace " + tracePath + " " + extra + " > " + (dir_ / "out.txt").string() + " 2>&1";
        const int rc = WEXITSTATUS(std::system(cmd.c_str()));
        std::ifstream in(tracePath, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        raw = ss.str();
        lines.clear();
        std::istringstream ls(raw);
        for (std::string l; std::getline(ls, l);) lines.push_back(json::parse(l));
        return rc;
    }
    std::string Output() const {
        std::ifstream in(dir_ / "out.txt");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::vector<json> Where(const std::function<bool(const json&)>& pred) const {
        std::vector<json> out;
        for (const json& l : lines)
            if (pred(l)) out.push_back(l);
        return out;
    }
    std::vector<json> Calls(const std::string& op) const {
        return Where([&](const json& l) { return l["k"] == "ad" && l.value("call", "") == op; });
    }

    fs::path dir_;
    std::string raw;
    std::vector<json> lines;
};

// Four pauses: the resumes are turns 1 to 4 (network, network, network, cross promotion); a
// pause after the cross promotion shows no loading banner; Next after the promotion closed is
// turn 5 in the next scene, where the scene's own advertising manager removed itself.
TEST_F(ServicesScenario, TurnsCountAcrossLoadsAndTheFourthIsTheCrossPromotion) {
    std::string s = "ad delay load 0\n" + ToLevelOne();
    for (int i = 0; i < 3; ++i)
        s += "press /Canvas/HeadsUp/PauseButton\npress /Canvas/Pause/Resume\nframes 2\nad close\nframes 3\n";
    s +=
        "press /Canvas/HeadsUp/PauseButton\npress /Canvas/Pause/Resume\nuntil screen GamePlay InterstialAd timeout 1\n";
    s += "frames 30\npress /Canvas/InterstialAd/Play\npress /Canvas/InterstialAd/Close\n";
    s += "press /Canvas/HeadsUp/PauseButton\nframes 2\npress /Canvas/Pause/Restart\nuntil screen GamePlay "
         "MissionPannel timeout 30\nquit\n";
    ASSERT_EQ(Run(s), 0) << Output();
    std::vector<std::string> to;
    for (const json& l : Calls("ShowinterstitalAds")) to.push_back(l["to"]);
    EXPECT_EQ(to, (std::vector<std::string>{"network", "network", "network", "cross_promotion", "network"}));
    // The promotion froze time while it was up and gave it back when closed.
    auto shown = Where([](const json& l) { return l["k"] == "screen" && l["name"] == "InterstialAd"; });
    ASSERT_EQ(shown.size(), 2u);
    auto frozen = Where([&](const json& l) { return l["k"] == "time_scale" && l["f"] == shown[0]["f"]; });
    ASSERT_FALSE(frozen.empty());
    EXPECT_EQ(frozen.back()["value"], 0.0);
    // The tap on the promotion opened its store page and reported its place.
    auto urls = Where([](const json& l) { return l["k"] == "android" && l["op"] == "open_url"; });
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0]["url"].get<std::string>().rfind("market://details?id=com.skirmishstudio.", 0), 0u);
    auto clicks = Where(
        [](const json& l) { return l["k"] == "analytics" && l.value("name", "") == "cross_promotion_clicked_qorvin"; });
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]["params"]["Cross_Promo|_Type"], "IntnterstialAds");
    // After the cross-promotion turn, the promotion's close and the pause asked for the loading
    // banner and got none, until the next network turn.
    const auto turns = Calls("ShowinterstitalAds");
    ASSERT_EQ(turns.size(), 5u);
    int asked = 0;
    for (const json& l : Calls("ShowLoadingBannerAd"))
        if (l["f"] >= shown[1]["f"] && l["f"] < turns[4]["f"]) {
            ++asked;
            EXPECT_EQ(l["allowed"], false) << l.dump();
        }
    EXPECT_EQ(asked, 2);
    // The manager of the menu stayed; the gameplay scene's copies removed themselves.
    auto removed = Where([](const json& l) {
        return l["k"] == "log" && l["text"] == "KDR_Advertisement: a manager already exists; this copy removes itself";
    });
    EXPECT_EQ(removed.size(), 2u);
    auto creates = Where(
        [](const json& l) { return l["k"] == "ad" && l.value("sdk", "") == "create" && l["format"] == "rewarded"; });
    EXPECT_EQ(creates.size(), 1u);  // no second manager asked for ads
}

TEST_F(ServicesScenario, ARewardedVideoPaysTheClearedScreenOnceAndAFailedLoadIsNotReady) {
    std::string s = ToLevelOne();
    s += Fragment("kill_wave_but_one_level1.sk") + Fragment("kill_last_enemy.sk");
    s += "until screen GamePlay LevelCleared timeout 5\nframes 40\npress "
         "/Canvas/LevelCleared/BonusButtons/TripleBonus\n";
    s += "ad fail rewarded \"No fill; rm -rf / & 100%\"\n";
    s += "until event REWARDED_VIDEO_COMPLETED timeout 10\nframes 200\nquit\n";
    ASSERT_EQ(Run(s), 0) << Output();
    auto paid = Where([](const json& l) { return l["k"] == "event" && l["name"] == "REWARDED_VIDEO_COMPLETED"; });
    EXPECT_EQ(paid.size(), 1u);
    // The level's end paid the bonus; the video pays twice that more, in one save after the tap.
    auto press = Where([](const json& l) {
        return l["k"] == "ui" && l["op"] == "press" && l["path"] == "/Canvas/LevelCleared/BonusButtons/TripleBonus";
    });
    ASSERT_EQ(press.size(), 1u);
    const long long tapped = press[0]["f"].get<long long>();
    std::vector<int> before, after;
    for (const json& l : Where([](const json& l) { return l["k"] == "store" && l["key"] == "COINS"; }))
        (l["f"].get<long long>() <= tapped ? before : after).push_back(l["value"].get<int>());
    ASSERT_GE(before.size(), 2u);
    ASSERT_EQ(after.size(), 1u);
    const int bonus = before.back() - before[before.size() - 2];
    EXPECT_GT(bonus, 0);
    EXPECT_EQ(after[0] - before.back(), 2 * bonus);
    // The next video failed to load: its message is logged as it came, and a retry is on its way.
    auto failed = Where([](const json& l) { return l["k"] == "log" && l["text"] == "Rewarded_Ad_Failed_To_Load"; });
    EXPECT_EQ(failed.size(), 1u);
    auto message = Where([](const json& l) { return l["k"] == "ad" && l.value("sdk", "") == "failed_to_load"; });
    ASSERT_EQ(message.size(), 1u);
    EXPECT_EQ(message[0]["message"], "No fill; rm -rf / & 100%");
}

TEST_F(ServicesScenario, OnAndroidAToastGoesThroughTheUiThreadAndTheDeviceIsDescribedByFile) {
    const std::string device = (dir_ / "phone.json").string();
    std::ofstream(device) << R"({"installedApplications": ["com.skirmishstudio.dustrally"]})";
    const std::string s =
        "frames 5\ncall KDR_Advertisement ShowToast \"Sorry No Ads Are Available\"\nframes 1\n"
        "android activity off\ncall KDR_Advertisement ShowToast ignored\nframes 2\nquit\n";
    ASSERT_EQ(Run(s, "--platform android --device " + device), 0) << Output();
    auto toasts = Where([](const json& l) { return l["k"] == "android" && l["op"] == "toast"; });
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]["text"], "Sorry No Ads Are Available");
    EXPECT_EQ(toasts[0]["ui_thread"], true);
    EXPECT_EQ(toasts[0]["duration"], 0);

    std::ofstream(device) << R"({"installedApplications": "com.a"})";
    EXPECT_EQ(Run("quit\n", "--platform android --device " + device), 2);
    EXPECT_NE(Output().find("phone.json:1: at /installedApplications: \"installedApplications\" must be a list"),
              std::string::npos)
        << Output();
    EXPECT_EQ(Run("quit\n", "--device " + (dir_ / "missing.json").string()), 2);
    EXPECT_NE(Output().find("missing.json"), std::string::npos);
}

TEST_F(ServicesScenario, BadSdkCommandsAreNamedAtTheirLine) {
    for (const char* bad :
         {"ad fail video", "ad delay load -1", "ad hold maybe", "android install", "analytics succeed", "ad"}) {
        EXPECT_EQ(Run(std::string("frames 1\n") + bad + "\n"), 2) << bad;
        EXPECT_NE(Output().find("s.sk:2"), std::string::npos) << bad << ": " << Output();
    }
}

TEST_F(ServicesScenario, AFailedAnalyticsCheckSilencesTheSdkEventsOfTheRun) {
    std::string s = "analytics fail \"no services\"\n" + ToLevelOne() + "frames 60\nquit\n";
    ASSERT_EQ(Run(s), 0) << Output();
    auto starts = Where([](const json& l) { return l["k"] == "analytics" && l.value("name", "") == "level_start"; });
    EXPECT_TRUE(starts.empty());
    auto engine =
        Where([](const json& l) { return l["k"] == "analytics" && l.value("name", "") == "LVL_START_MOD_0"; });
    EXPECT_EQ(engine.size(), 1u);
    EXPECT_EQ(engine[0]["params"]["levelNumber"], "1");
    auto error = Where([](const json& l) {
        return l["k"] == "log" && l["text"] == "Analytics SDK failed to initialise: no services";
    });
    EXPECT_EQ(error.size(), 1u);
}

}  // namespace
