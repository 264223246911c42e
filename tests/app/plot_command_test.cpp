// `skirmish plot`: the course of a level and its path, drawn from a trace.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "program_fixture.h"

namespace sk::test::plot_command_test {
namespace {

// Runs `skirmish plot` as a user would and checks the SVG it writes by searching its text. The
// first test plots a hand-written trace whose counts, health and path can be worked out on paper;
// the second plots a level that `skirmish play` has just traced and takes the expected numbers
// from that same trace; the third gives arguments and inputs that must be refused. Count moves on
// one character after each match, so it suits markers that cannot overlap themselves.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A level of two shots, one kill by a head shot, one hit taken and three positions; the level
// before it and the menu lines around it are not part of its course.
const char* kTrace =
    R"({"f":1,"t":0.5,"k":"level","op":"start","mode":0,"level":1}
{"f":2,"t":1.0,"k":"event","name":"AI_KILLED"}
{"f":3,"t":2.0,"k":"level","op":"end","mode":0,"level":1,"outcome":"passed","stars":[true,false,false],"time":1.5,"missions":[]}
{"f":10,"t":10.0,"k":"level","op":"start","mode":0,"level":2}
{"f":10,"t":10.0,"k":"player_position","object":"/Player","position":[0.0,0.0,0.0],"yaw":0.0,"hitPoints":100.0}
{"f":11,"t":11.0,"k":"player","op":"shot","hit":true}
{"f":11,"t":11.0,"k":"player","op":"head_shot","enemy":"/E1"}
{"f":11,"t":11.0,"k":"event","name":"AI_KILLED"}
{"f":12,"t":12.0,"k":"player_position","object":"/Player","position":[3.0,0.0,4.0],"yaw":36.87,"hitPoints":100.0}
{"f":13,"t":13.0,"k":"player","op":"damage","amount":25.0,"hitPoints":75.0}
{"f":13,"t":13.5,"k":"player","op":"shot"}
{"f":14,"t":14.0,"k":"player_position","object":"/Player","position":[3.0,0.0,10.0],"yaw":0.0,"hitPoints":75.0}
{"f":15,"t":15.0,"k":"level","op":"end","mode":0,"level":2,"outcome":"failed","stars":[false,false,false],"time":5.0,"missions":[{"mission":"clear the wave","done":false},{"mission":"finish in 2 min","done":true}]}
{"f":16,"t":16.0,"k":"event","name":"AI_KILLED"}
)";

TEST_F(Program, PlotDrawsTheChosenLevelsCountsHealthMissionsAndPath) {
    const std::string trace = Write("run.jsonl", kTrace);
    const std::string out = (dir_ / "course.svg").string();
    std::string log;
    // In kTrace the second level started also carries the number 2, so --level 2 picks the same
    // lines whether it means the order or the number.
    ASSERT_EQ(Run("plot " + trace + " --level 2 --out " + out, &log), 0) << log;
    const std::string svg = Read(out);
    // rfind with position 0 can match only at the very start, so this asks whether the file begins
    // with the tag.
    ASSERT_EQ(svg.rfind("<svg ", 0), 0u);
    // All three star flags of the end line are false, hence 0 stars; its time of 5.0 is printed
    // with two decimals.
    EXPECT_NE(svg.find("Mode 0, level 2: failed, 0 stars, 5.00 s"), std::string::npos);
    // Only this level's lines count: the kill before its start and the one after its end do not.
    EXPECT_NE(svg.find("<title>kills: 1</title>"), std::string::npos);
    // The shots at 11.0 and 13.5 both count, though only the first has a hit; the head shot is a
    // line of its own and does not add a third.
    EXPECT_NE(svg.find("<title>shots: 2</title>"), std::string::npos);
    EXPECT_NE(svg.find("<title>head shots: 1</title>"), std::string::npos);
    EXPECT_NE(svg.find("class=\"health\""), std::string::npos);
    // The mark and the word follow the mission's done flag: false gives missed, true gives met.
    EXPECT_NE(svg.find("\u2717 missed: clear the wave"), std::string::npos);
    EXPECT_NE(svg.find("\u2713 met: finish in 2 min"), std::string::npos);
    // Three positions: two stretches, the second walked at 3 m/s (6 m in 2 s).
    EXPECT_EQ(Count(svg, "class=\"path\""), 2);
    // 4.00 s is the end of the second stretch on the level's clock, 14.0 - 10.0. The first stretch
    // is 5 m in 2 s, or 2.5 m/s, so it cannot satisfy this search.
    EXPECT_NE(svg.find("<title>4.00 s, 3.00 m/s</title>"), std::string::npos);
    EXPECT_NE(svg.find("Path of the player"), std::string::npos);
}

TEST_F(Program, PlotOfAPlayedLevelCountsWhatItsEndReports) {
    const std::string trace = (dir_ / "play.jsonl").string();
    std::string log;
    ASSERT_EQ(Run("play --levels 1 --save " + (dir_ / "p.db").string() + " --trace " + trace, &log), 0) << log;
    const std::string out = (dir_ / "course.svg").string();
    ASSERT_EQ(Run("plot " + trace + " --color speed --out " + out, &log), 0) << log;
    std::ifstream in(trace);
    nlohmann::json end;
    int positions = 0;
    bool inLevel = false;
    // Counts the positions between the first start and the first end, the span the plot has to
    // cover; the break keeps later lines out.
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        if (j["k"] == "level" && j["op"] == "start") inLevel = true;
        if (j["k"] == "level" && j["op"] == "end") {
            end = j;
            break;
        }
        if (inLevel && j["k"] == "player_position") ++positions;
    }
    // A default json is null, so this fails here if no end line was found, before end["kills"] is
    // read.
    ASSERT_TRUE(end.is_object());
    ASSERT_GT(positions, 2) << "the player's position is traced while the level runs";
    const std::string svg = Read(out);
    EXPECT_NE(svg.find("<title>kills: " + std::to_string(end["kills"].get<int>()) + "</title>"), std::string::npos);
    // Each stretch joins two neighbouring positions, so n positions give n - 1 of them.
    EXPECT_EQ(Count(svg, "class=\"path\""), positions - 1);
    EXPECT_NE(svg.find("coloured by speed"), std::string::npos);
}

TEST_F(Program, PlotNamesWhatItCannotRead) {
    const std::string text = Write("notes.txt", "level 1 went well\n");
    // A proper trace line, but of a scene load: the file can be read and still holds nothing to
    // plot.
    const std::string menu = Write("menu.jsonl", R"({"f":1,"t":0.0,"k":"scene","load":0})"
                                                 "\n");
    const std::string trace = Write("run.jsonl", kTrace);
    const std::string out = (dir_ / "c.svg").string();
    const struct {
        std::string args, message;
    } cases[] = {
        {"plot " + (dir_ / "none.jsonl").string() + " --out " + out, "none.jsonl: cannot open the trace"},
        {"plot " + text + " --out " + out, "notes.txt:1: not a trace line"},
        {"plot " + Write("empty.jsonl", "") + " --out " + out, "empty.jsonl: empty"},
        {"plot " + menu + " --out " + out, "menu.jsonl: the trace has no level"},
        {"plot " + trace + " --level 3 --out " + out, "--level 3, but the trace starts 2 levels"},
        {"plot " + trace + " --out course.png", "give a FILE.svg"},
        {"plot " + trace + " --color red --out " + out, "--color"},
        {"plot " + trace, "--out"},
    };
    // The cases share one output path, so a file left by a refused command is noticed at once and
    // in the cases after it.
    for (const auto& c : cases) {
        std::string log;
        EXPECT_EQ(Run(c.args, &log), 2) << c.args;
        EXPECT_NE(log.find(c.message), std::string::npos) << c.args << ": " << log;
        EXPECT_FALSE(fs::exists(out)) << c.args;
    }
}

}  // namespace
}  // namespace sk::test::plot_command_test
