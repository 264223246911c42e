// `skirmish play` as a user runs it: its arguments, the --json rows, and the trace on stdout.
#include <nlohmann/json.hpp>

#include <sstream>
#include <vector>

#include "program_fixture.h"

namespace sk::test {
namespace {

// Blank lines are skipped and all others must parse, so the tests below also use this to prove
// that nothing but JSON reached the stream.
std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));  // throws on a stray line
    return lines;
}

TEST_F(Program, PlayRefusesBadCountsAndSeedsPlainly) {
    // Covers zero, negatives, words, exponent notation and a seed one past the largest 64-bit
    // unsigned value. Some messages are given only by their end, since the check looks for a
    // substring.
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"--levels 0", "--levels: a number of levels from 1 to 100000, not \"0\""},
        {"--levels -3", "--levels: a number of levels from 1 to 100000, not \"-3\""},
        {"--levels two", "not \"two\""},
        {"--seed -1", "--seed: a whole number from 0 to 18446744073709551615, not \"-1\""},
        {"--seed 18446744073709551616", "not \"18446744073709551616\""},
        {"--seed 1e3", "not \"1e3\""},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(Run(std::string("play --save :memory: ") + c.args, &out), 2) << c.args;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.args << "\n" << out;
    }
    // The other side of the limit: the largest 64-bit unsigned value is still accepted as a seed
    // and the level is played.
    std::string out;
    EXPECT_EQ(Run("play --save :memory: --levels 1 --seed 18446744073709551615", &out), 0) << out;
}

TEST_F(Program, PlayJsonRowsSayWhatEachLevelPaidAndTheBalanceTheStoreKeeps) {
    const std::string save = (dir_ / "p.db").string();
    std::string out;
    // The redirect sits inside the parentheses with the program, so its error output is dropped
    // and out holds the JSON rows alone.
    ASSERT_EQ(Shell("(" + std::string(SKIRMISH_CLI) + " play --levels 2 --json --save " + save + " 2>/dev/null)", &out),
              0)
        << out;
    std::vector<nlohmann::json> rows = JsonLines(out);
    ASSERT_EQ(rows.size(), 2u) << out;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rows[i]["mode"], 0);
        // The save is new, so the bot begins at level 1 and the rows follow in playing order.
        EXPECT_EQ(rows[i]["level"], i + 1);
        EXPECT_EQ(rows[i]["outcome"], "passed");
        EXPECT_EQ(rows[i]["stars"].size(), 3u);
        // A passed level pays a bonus; the balance is what the player holds, never the same figure.
        EXPECT_GT(rows[i]["coins_earned"].get<int>(), 0);
        EXPECT_GT(rows[i]["balance"].get<int>(), rows[i]["coins_earned"].get<int>());
        // Each row names its run, and its figures carry only the digits that matter.
        EXPECT_EQ(rows[i]["seed"], 20261223u);
        EXPECT_FALSE(rows[i]["content"].get<std::string>().empty());
        EXPECT_TRUE(rows[i]["wall_ms"].is_number_integer()) << rows[i].dump();
        // Counts the digits in the printed text, not in the parsed value. For "12.35" the dot is
        // at 2 and the length is 5, which leaves 5 - 2 - 1 = 2 places; a number without a dot
        // passes.
        for (const auto& [key, places] : {std::pair<const char*, size_t>{"game_seconds", 2}, {"damage", 1}}) {
            const std::string text = rows[i][key].dump();
            const size_t dot = text.find('.');
            EXPECT_TRUE(dot == std::string::npos || text.size() - dot - 1 <= places) << key << " " << text;
        }
        // Rows use the underscored spellings only. The trace's end row does spell one of these
        // figures "headShots", so the two formats must not be mixed up.
        for (const char* old : {"headShots", "coinsEarned", "gameSeconds", "wallMs"})
            EXPECT_FALSE(rows[i].contains(old));
    }
    // Run overwrites out, which is fine because the rows were parsed from it earlier. The stored
    // coins must match the last row, whose balance is the final one.
    ASSERT_EQ(Run("store get COINS --save " + save, &out), 0) << out;
    EXPECT_EQ(std::stoi(out), rows[1]["balance"].get<int>());
}

TEST_F(Program, PlayKeepsTheTraceOnStdoutPureAndPutsTheTableOnStderr) {
    const std::string err = (dir_ / "err.txt").string();
    std::string out;
    ASSERT_EQ(
        Shell("(" + std::string(SKIRMISH_CLI) + " play --levels 1 --trace - --save :memory: 2>" + err + ")", &out), 0);
    std::vector<nlohmann::json> lines = JsonLines(out);
    EXPECT_GT(lines.size(), 100u);
    // Valid JSON is not enough here: a line without "k" is not a trace row and would mean other
    // output had slipped in.
    for (const auto& l : lines) ASSERT_TRUE(l.contains("k")) << l.dump();
    const std::string table = Read(err);
    EXPECT_NE(table.find("mode  level  outcome"), std::string::npos) << table;
    EXPECT_NE(table.find("passed"), std::string::npos) << table;
}

TEST_F(Program, EachPlayedLevelTracesOneStartAndOneEndThatAgreeWithTheStoreAndTheRows) {
    const std::string save = (dir_ / "p.db").string(), trace = (dir_ / "t.jsonl").string();
    std::string out;
    ASSERT_EQ(Shell("(" + std::string(SKIRMISH_CLI) + " play --levels 2 --json --save " + save + " --trace " + trace +
                        " 2>/dev/null)",
                    &out),
              0)
        << out;
    std::vector<nlohmann::json> rows = JsonLines(out), levels;
    for (const auto& l : JsonLines(Read(trace)))
        if (l["k"] == "level") levels.push_back(l);
    ASSERT_EQ(rows.size(), 2u) << out;
    // Two levels with one start and one end each. The loop relies on strict pairs: level i has its
    // start at 2i and its end at 2i + 1, so the second level uses rows 2 and 3.
    ASSERT_EQ(levels.size(), 4u);
    for (size_t i = 0; i < 2; ++i) {
        const nlohmann::json& start = levels[2 * i];
        const nlohmann::json& end = levels[2 * i + 1];
        EXPECT_EQ(start["op"], "start");
        EXPECT_EQ(start["level"], static_cast<int>(i) + 1);
        EXPECT_EQ(end["op"], "end");
        EXPECT_EQ(end["mode"], 0);
        EXPECT_EQ(end["level"], start["level"]);
        EXPECT_EQ(end["outcome"], rows[i]["outcome"]);
        EXPECT_EQ(end["kills"], rows[i]["kills"]);
        EXPECT_EQ(end["headShots"], rows[i]["head_shots"]);
        EXPECT_EQ(end["stars"], rows[i]["stars"]);
        EXPECT_GT(end["time"].get<double>(), 0);
        // The level's own time has to fit within the span between its two trace rows, with 0.05 s
        // allowed for rounding and frame steps.
        EXPECT_LT(end["time"].get<double>(), end["t"].get<double>() - start["t"].get<double>() + 0.05);
        // Stops the test before missions[0] is read from a list that is too short.
        ASSERT_GE(end["missions"].size(), 2u);
        EXPECT_EQ(end["missions"][0]["mission"], "clear the wave");
        EXPECT_EQ(end["missions"][0]["done"], end["outcome"] == "passed");
        // Every star the record reports is the one the store keeps for that level.
        for (int s = 0; s < 3; ++s) {
            // Keys count levels from 0 but stars from 1, while the rows count levels from 1. The
            // third star of level 2 (i = 1, s = 2) is MODE0LEVEL1STAR3.
            const std::string key = "MODE0LEVEL" + std::to_string(i) + "STAR" + std::to_string(s + 1);
            // The command must succeed for all three stars, including those not earned, so a
            // passed level has to leave each key readable.
            ASSERT_EQ(Run("store get " + key + " --save " + save, &out), 0) << key << out;
            EXPECT_EQ(out.find("true") != std::string::npos, end["stars"][s].get<bool>()) << key;
        }
    }
}

}  // namespace
}  // namespace sk::test
