// `skirmish snapshot`: the map shows what the arena holds, where it stands.
#include <gtest/gtest.h>

#include <regex>

#include "program_fixture.h"

// A namespace of its own: the tests of a folder compile together in unity batches, and this
// file's helpers share names with another's.
namespace sk::test::snapshot_command_test {
namespace {

const std::string kSource = SKIRMISH_SOURCE_DIR;

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(Program, SnapshotOfTheArenaMarksWallsSpawnPointsPlayerAndSensorWhereTheyStand) {
    const std::string out = (dir_ / "arena.svg").string();
    std::string log;
    ASSERT_EQ(Run("snapshot --scene 1 --at 2 --out " + out, &log), 0) << log;
    const std::string svg = Read(out);
    ASSERT_EQ(svg.rfind("<svg ", 0), 0u);

    // Every spawn point the scene places, each once; after the start sequence some are available.
    const std::string scene = Read(kSource + "/content/scenes/shooting.json");
    EXPECT_EQ(Count(svg, "class=\"spawn"), Count(scene, "\"template\": \"arena/spawn_point\""));
    EXPECT_GT(Count(svg, "class=\"spawn available\""), 0);
    // A wall of the scene at its authored place and size (Wall5: at the origin, 10 by 1).
    EXPECT_NE(
        svg.find("class=\"wall\" data-x=\"0.00\" data-z=\"0.00\" data-w=\"10.00\" data-d=\"1.00\" data-name=\"Wall5\""),
        std::string::npos);
    // The player, its view, and the sensor's two rings around it.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(svg, m, std::regex("class=\"player\" data-x=\"([-0-9.]+)\" data-z=\"([-0-9.]+)\"")));
    const std::string px = m[1], pz = m[2];
    EXPECT_NE(svg.find("<line class=\"view\""), std::string::npos);
    EXPECT_NE(svg.find("class=\"sensor-outer\" data-x=\"" + px + "\" data-z=\"" + pz + "\" data-r=\"50.00\""),
              std::string::npos);
    // The player stands on one of the spawn points.
    EXPECT_NE(svg.find("data-x=\"" + px + "\" data-z=\"" + pz + "\" data-name=\"SP"), std::string::npos)
        << px << " " << pz;
    EXPECT_EQ(Count(svg, "class=\"enemy\""), 0) << "no enemy before the start button";
}

TEST_F(Program, SnapshotAfterAScriptShowsEnemiesWithTheirHitPoints) {
    const std::string script =
        Write("go.sk", "until screen GamePlay MissionPannel timeout 15\npress /Canvas/MissionPannel/Start\nwait 6\n");
    const std::string out = (dir_ / "fight.svg").string();
    std::string log;
    ASSERT_EQ(Run("snapshot --scene 1 --script " + script + " --out " + out, &log), 0) << log;
    const std::string svg = Read(out);
    EXPECT_GT(Count(svg, "class=\"enemy\""), 0) << svg.substr(0, 400);
    EXPECT_NE(svg.find("class=\"enemy\" data-x="), std::string::npos);
    EXPECT_NE(svg.find("data-hp=\"100.00\""), std::string::npos) << "a fresh enemy has the level's health";
}

TEST_F(Program, SnapshotRefusesWhatItCannotDraw) {
    std::string log;
    EXPECT_EQ(Run("snapshot --scene 1 --out map.png", &log), 2);
    EXPECT_NE(log.find("give a FILE.svg"), std::string::npos) << log;
    EXPECT_EQ(Run("snapshot --out map.svg", &log), 2);
    // A moment the clock never reaches, and a seed that would wrap round.
    for (const char* bad : {"--at -1", "--at NaN", "--at nan", "--at inf", "--at 1e999", "--seed -1"}) {
        EXPECT_EQ(Run(std::string("snapshot --scene 1 ") + bad + " --out " + (dir_ / "m.svg").string(), &log), 2)
            << bad;
        const std::string option(bad, std::string(bad).find(' '));
        EXPECT_NE(log.find(option + ": "), std::string::npos) << bad << ": " << log;
        EXPECT_FALSE(fs::exists(dir_ / "m.svg")) << bad;
    }
}

}  // namespace
}  // namespace sk::test::snapshot_command_test
