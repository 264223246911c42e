// `skirmish balance`: each level played with its own seeds, summed up per level; the figures for
// a seed do not depend on how many plays run at once, and the chart shows the same figures.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <regex>

#include "app/balance_command.h"
#include "program_fixture.h"

namespace sk::test {
namespace {

TEST_F(Program, BalanceFiguresDoNotDependOnTheJobsAndTheChartShowsThem) {
    std::string one, three;
    const std::string chart = (dir_ / "chart.svg").string();
    ASSERT_EQ(Run("balance --levels 1-2 --runs 3 --jobs 1 --csv", &one), 0) << one;
    ASSERT_EQ(Run("balance --levels 1-2 --runs 3 --jobs 3 --csv --plot " + chart, &three), 0) << three;
    // The chart's line goes to standard error, the figures to standard output: compare the figures.
    EXPECT_EQ(one, three.substr(0, three.find("balance: chart written")));
    std::istringstream rows(one);
    std::string header, row;
    std::getline(rows, header);
    EXPECT_EQ(header,
              "level,runs,broken,pass_rate,star1_rate,star2_rate,star3_rate,median_s,p90_s,mean_damage,shots_per_kill");
    int n = 0;
    const std::string svg = Read(chart);
    while (std::getline(rows, row) && row.rfind("balance:", 0) != 0) {
        ++n;
        std::vector<std::string> f;
        std::stringstream ss(row);
        for (std::string cell; std::getline(ss, cell, ',');) f.push_back(cell);
        ASSERT_EQ(f.size(), 11u) << row;
        EXPECT_EQ(f[0], std::to_string(n));
        EXPECT_EQ(f[1], "3");
        EXPECT_EQ(f[2], "0") << "no play may break";
        const double pass = std::stod(f[3]);
        EXPECT_GE(pass, 0);
        EXPECT_LE(pass, 1);
        EXPECT_GT(std::stod(f[7]), 0) << "a level takes game time";
        EXPECT_GE(std::stod(f[8]), std::stod(f[7])) << "the 90th percentile is not below the median";
        // The chart's pass bar of this level carries the same rate.
        EXPECT_NE(svg.find("class=\"bar pass\" data-level=\"" + f[0] + "\" data-value=\"" + f[3] + "\""),
                  std::string::npos)
            << f[0] << " " << f[3];
        EXPECT_NE(svg.find("class=\"bar median\" data-level=\"" + f[0] + "\" data-value=\"" + f[7] + "\""),
                  std::string::npos);
    }
    EXPECT_EQ(n, 2);
    EXPECT_NE(svg.find("Balance of mode 0 (shooting), levels 1\u20132"), std::string::npos);
    EXPECT_NE(svg.find("3 runs per level by the bot, seeds 20261223 to 20261225"), std::string::npos);
    // The missions the levels' ends named, not "star N"; level 1 has a two-minute limit.
    EXPECT_NE(svg.find("clear the wave"), std::string::npos);
    EXPECT_NE(svg.find("class=\"limit\" data-level=\"1\" data-value=\"120\""), std::string::npos);
    EXPECT_NE(svg.find("class=\"bar damage\" data-level=\"1\""), std::string::npos);
    EXPECT_NE(svg.find("class=\"bar shotsperkill\" data-level=\"2\""), std::string::npos);
    EXPECT_EQ(svg.find("class=\"bar coins\""), std::string::npos);
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

TEST_F(Program, BalanceRefusesWhatItCannotDo) {
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--levels 0-3", "--levels takes level numbers A-B from 1"},
        {"--levels 3-1", "A not after B"},
        {"--levels x", "not \"x\""},
        {"--runs 0", "--runs"},
        {"--jobs 0", "--jobs"},
        {"--csv --json", "choose --csv or --json"},
        {"--plot chart.png", "give a FILE.svg"},
        {"--seed -1", "--seed: a whole number from 0 to 18446744073709551615, not \"-1\""},
        // Levels and modes the game does not have are refused before anything is played.
        {"--levels 11", "skirmish balance: --levels 11: mode 0 has levels 1 to 10"},
        {"--levels 1-50", "skirmish balance: --levels 1-50: mode 0 has levels 1 to 10"},
        {"--mode 1 --levels 3-6", "--levels 3-6: mode 1 has levels 1 to 5"},
        {"--mode 5", "skirmish balance: --mode 5: mode 5 is not a mode of the game (did you mean 1?); it has 2: 0"},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(Run(std::string("balance ") + c.args, &out), 2) << c.args;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.args << ": " << out;
    }
}

// The driving mode: unlocked as a player who got there has it, every one of its own levels by
// default, each row checked to be of the mode and level asked for, and the road's figures in
// place of enemies.
TEST_F(Program, BalanceOfTheDrivingModeReportsItsOwnLevelsWithTheRoadsFigures) {
    std::string out;
    const std::string chart = (dir_ / "road.svg").string();
    ASSERT_EQ(Run("balance --mode 1 --runs 2 --jobs 2 --csv --plot " + chart, &out), 0) << out;
    std::istringstream rows(out);
    std::string header, row;
    std::getline(rows, header);
    EXPECT_EQ(header,
              "level,runs,broken,pass_rate,star1_rate,star2_rate,star3_rate,median_s,p90_s,mean_coins_picked,"
              "mean_touches");
    const std::string svg = Read(chart);
    int n = 0;
    while (std::getline(rows, row) && row.rfind("balance:", 0) != 0) {
        ++n;
        std::vector<std::string> f;
        std::stringstream ss(row);
        for (std::string cell; std::getline(ss, cell, ',');) f.push_back(cell);
        ASSERT_EQ(f.size(), 11u) << row;
        EXPECT_EQ(f[0], std::to_string(n));
        EXPECT_EQ(f[2], "0") << "no play may break: " << out;
        EXPECT_EQ(f[3], "1.000") << "the bot finishes the road: " << row;
        EXPECT_GT(std::stod(f[9]), 0) << "coins lie on every road: " << row;
        EXPECT_NE(svg.find("class=\"bar coins\" data-level=\"" + f[0] + "\" data-value=\"" + f[9] + "\""),
                  std::string::npos)
            << row;
        EXPECT_NE(svg.find("class=\"bar touches\" data-level=\"" + f[0] + "\" data-value=\"" + f[10] + "\""),
                  std::string::npos)
            << row;
    }
    EXPECT_EQ(n, 5) << "mode 1 has five levels: " << out;
    EXPECT_NE(svg.find("Balance of mode 1 (driving)"), std::string::npos);
    EXPECT_NE(svg.find("star: reach the finish"), std::string::npos) << "every road has the same missions";
    EXPECT_EQ(svg.find("damage"), std::string::npos);
    EXPECT_EQ(svg.find("shots"), std::string::npos);

    ASSERT_EQ(Run("balance --mode 1 --levels 2 --runs 1", &out), 0) << out;
    EXPECT_NE(out.find("median s  p90 s   coins  touches\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("damage"), std::string::npos) << out;
    ASSERT_EQ(Run("balance --mode 1 --levels 2 --runs 1 --json", &out), 0) << out;
    EXPECT_NE(out.find("\"kind\": \"driving\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"mean_coins_picked\""), std::string::npos) << out;
    EXPECT_EQ(out.find("damage"), std::string::npos) << out;
    // Each row names its run, and its figures carry only the digits that matter.
    const nlohmann::json levels = nlohmann::json::parse(out);
    ASSERT_EQ(levels.size(), 1u) << out;
    EXPECT_EQ(levels[0]["mode"], 1);
    EXPECT_EQ(levels[0]["seed"], 20261223u);
    EXPECT_FALSE(levels[0]["content"].get<std::string>().empty());
    for (const char* key : {"pass_rate", "median_seconds", "p90_seconds", "mean_coins_picked", "mean_touches"}) {
        const std::string text = levels[0][key].dump();
        const size_t dot = text.find('.');
        EXPECT_TRUE(dot == std::string::npos || text.size() - dot - 1 <= 3) << key << " " << text;
    }
}

void ExpectSamePlay(const BalanceRun& got, const BalanceRun& want, const std::string& what) {
    ASSERT_EQ(want.error, "") << what;
    EXPECT_EQ(got.error, "") << what;
    EXPECT_EQ(got.outcome, want.outcome) << what;
    EXPECT_EQ(got.gameSeconds, want.gameSeconds) << what;
    EXPECT_EQ(got.kills, want.kills) << what;
    EXPECT_EQ(got.shots, want.shots) << what;
    EXPECT_EQ(got.damage, want.damage) << what;
    EXPECT_EQ(got.picked, want.picked) << what;
    EXPECT_EQ(got.touches, want.touches) << what;
}

// A forked run starts from the plan's check of the content instead of checking it again: it
// plays as a run that checks it itself, in both kinds of level.
TEST(BalancePlay, ARunFromCheckedContentPlaysAsOneThatChecks) {
    for (int mode : {0, 1}) {
        BalanceOptions o;
        o.mode = mode;
        o.content = std::string(SKIRMISH_SOURCE_DIR) + "/content";
        BalancePlan plan;
        std::string why;
        ASSERT_TRUE(PlanBalance(o, plan, why)) << why;
        for (int level : {1, 3}) {
            const BalanceRun checking = PlayOneLevel(o, plan, level, 7);
            const BalanceRun checked = PlayOneLevel(o, plan, level, 7, true);
            ASSERT_EQ(checking.error, "");
            EXPECT_EQ(checked.error, "");
            EXPECT_EQ(checked.outcome, checking.outcome) << mode << "/" << level;
            EXPECT_EQ(checked.gameSeconds, checking.gameSeconds) << mode << "/" << level;
            EXPECT_EQ(checked.kills, checking.kills) << mode << "/" << level;
            EXPECT_EQ(checked.shots, checking.shots) << mode << "/" << level;
            EXPECT_EQ(checked.damage, checking.damage) << mode << "/" << level;
            EXPECT_EQ(checked.picked, checking.picked) << mode << "/" << level;
            EXPECT_EQ(checked.touches, checking.touches) << mode << "/" << level;
        }
    }
}

// The forked runs share one session made before the seeds are known: played in it with a seed,
// a level plays as in a session made with that seed (the bot's choices and the game's draws).
TEST(BalancePlay, ARunInASessionMadeForAnotherSeedPlaysAsItsOwnSeed) {
    for (int mode : {0, 1}) {
        BalanceOptions o;
        o.mode = mode;
        o.content = std::string(SKIRMISH_SOURCE_DIR) + "/content";
        BalancePlan plan;
        std::string why;
        ASSERT_TRUE(PlanBalance(o, plan, why)) << why;
        for (uint64_t seed : {7u, 42u}) {
            const BalanceRun own = PlayOneLevel(o, plan, 3, seed, true);
            const std::unique_ptr<Session> ready = NewBalanceSession(o, 1000);
            ExpectSamePlay(PlayLevelIn(*ready, o, plan, 3, seed, true), own,
                           std::to_string(mode) + "/" + std::to_string(seed));
        }
    }
}

BalanceLevel ChartLevel(int level, std::vector<std::string> missions) {
    BalanceLevel l;
    l.level = level;
    l.runs = 4;
    l.passRate = 0.75;
    l.starRate[0] = 0.5;
    l.medianSeconds = 40;
    l.p90Seconds = 70;
    l.meanDamage = 12.5;
    l.shotsPerKill = 1.5;
    l.missions = std::move(missions);
    return l;
}

TEST(BalanceChart, ReadsWithoutTheCodeLegendsAxisTitlesMissionsLimitsAndNoClippingForAnyNumberOfLevels) {
    for (int count : {1, 5, 12}) {
        SCOPED_TRACE(count);
        std::vector<BalanceLevel> levels;
        for (int i = 1; i <= count; ++i)
            levels.push_back(ChartLevel(i, {"clear the wave", "finish in " + std::to_string(i) + " min",
                                            i % 2 ? "take no damage" : "3 head shots"}));
        const std::string svg = BalanceChart(levels, 0, false, {4, 7, "my/content"});
        for (const char* text : {"median</text>", "90th percentile", "the level's time limit", "runs (%)",
                                 "game seconds (s)", "mean damage taken (hit points)", "shots per kill (shots)",
                                 "4 runs per level by the bot, seeds 7 to 10, content my/content"})
            EXPECT_NE(svg.find(text), std::string::npos) << text;
        EXPECT_EQ(svg.find("star 1"), std::string::npos);
        // Each level names its own missions when they differ (one level: the legend does), and
        // draws its time limit.
        const std::string limit = "finish in " + std::to_string(count) + " min";
        EXPECT_NE(svg.find(count == 1 ? "star: " + limit : "</tspan> " + limit + "</text>"), std::string::npos);
        EXPECT_NE(svg.find("class=\"limit\" data-level=\"" + std::to_string(count) + "\" data-value=\"" +
                           std::to_string(60 * count) + "\""),
                  std::string::npos);
        EXPECT_NE(svg.find("class=\"bar shotsperkill\" data-level=\"1\" data-value=\"1.50\""), std::string::npos);
        // Nothing is drawn beyond the picture's width: neither the title nor the last level.
        std::smatch m;
        ASSERT_TRUE(std::regex_search(svg, m, std::regex("width=\"([0-9]+)\"")));
        const double width = std::stod(m[1]);
        EXPECT_GE(width, 860) << "the title and legends fit";
        const std::regex x(" x2?=\"([0-9.]+)\"");
        for (auto it = std::sregex_iterator(svg.begin(), svg.end(), x); it != std::sregex_iterator(); ++it)
            EXPECT_LT(std::stod((*it)[1]), width);
    }
}

}  // namespace
}  // namespace sk::test
