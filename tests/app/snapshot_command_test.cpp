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

// Pixels per metre of the map, from its group's scale.
double MapScale(const std::string& svg) {
    std::smatch m;
    if (!std::regex_search(svg, m, std::regex(R"re(\) scale\(([0-9.]+)\)">)re"))) return 0;
    return std::stod(m[1]);
}

TEST_F(Program, SnapshotExplainsItselfWithALegendAScaleBarTooltipsAndAHeader) {
    const std::string out = (dir_ / "arena.svg").string();
    std::string log;
    ASSERT_EQ(Run("snapshot --scene 1 --at 2 --out " + out, &log), 0) << log;
    const std::string svg = Read(out);
    EXPECT_NE(svg.find("Scene 1 (shooting) at 2.00 s of game time"), std::string::npos);
    // The two kinds of spawn point each have their legend entry, and only marks that are drawn have one.
    EXPECT_NE(svg.find("spawn point the sensor sees (available)"), std::string::npos);
    EXPECT_NE(svg.find("spawn point out of the sensor's reach"), std::string::npos);
    EXPECT_NE(svg.find("player; the line is where it looks"), std::string::npos);
    EXPECT_EQ(svg.find("car; the line is its heading"), std::string::npos);
    // A scale bar whose length in metres is written beside it.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(svg, m, std::regex(R"re(<g class="scale"><rect [^>]* width="([0-9.]+)")re")));
    std::smatch label;
    ASSERT_TRUE(std::regex_search(svg, label, std::regex(R"re(>([0-9]+) m</text></g>)re")));
    EXPECT_NEAR(2 * std::stod(m[1]), std::stod(label[1]) * MapScale(svg), 0.1);
    // Hovering a wall names it, its path and its size.
    EXPECT_NE(svg.find("<title>Wall5 (/Arena/Wall5) at x 0.00, z 0.00, 10.00 by 1.00 m</title>"), std::string::npos);
    // The arena's walls, not its sensor's 50 m ring, frame the map: 100 m of walls and a margin.
    EXPECT_NEAR(MapScale(svg), 800.0 / 107, 0.05);
    EXPECT_NE(log.find("warning: scene 1 started with no level loaded"), std::string::npos) << log;
}

TEST_F(Program, SnapshotFramesTheDrivingSceneOnItsTrackNotItsGroundUnlessToldAndShowsTheCarsHeading) {
    std::string log;
    const std::string fit = (dir_ / "fit.svg").string(), all = (dir_ / "all.svg").string(),
                      given = (dir_ / "given.svg").string();
    ASSERT_EQ(Run("snapshot --scene 3 --at 1 --out " + fit, &log), 0) << log;
    ASSERT_EQ(Run("snapshot --scene 3 --at 1 --bounds all --out " + all, &log), 0) << log;
    ASSERT_EQ(Run("snapshot --scene 3 --at 1 --bounds -10,-20,10,20 --out " + given, &log), 0) << log;
    const std::string svg = Read(fit);
    EXPECT_NE(svg.find("class=\"ground\""), std::string::npos) << "the ground is drawn";
    EXPECT_NE(svg.find("ground or floor (left out of the framing)"), std::string::npos);
    EXPECT_GT(MapScale(svg), 1.5 * MapScale(Read(all))) << "the 400 m ground frames only with --bounds all";
    EXPECT_NEAR(MapScale(Read(all)), 800.0 / 406, 0.01);
    EXPECT_NEAR(MapScale(Read(given)), 800.0 / 40, 0.01);
    EXPECT_NE(svg.find("<line class=\"heading\""), std::string::npos);
    EXPECT_TRUE(std::regex_search(svg, std::regex("class=\"car\" [^>]*data-fx=\"[-0-9.]+\" data-fz=\"[-0-9.]+\"")));
    EXPECT_NE(log.find("warning: scene 3 started with no level loaded"), std::string::npos) << log;
}

TEST_F(Program, SnapshotMarksADeadEnemyAsDead) {
    const std::string script = Write("kill.sk",
                                     "until screen GamePlay MissionPannel timeout 15\n"
                                     "press /Canvas/MissionPannel/Start\nautoplay on\n"
                                     "until event AI_KILLED timeout 30\n");
    const std::string out = (dir_ / "kill.svg").string();
    std::string log;
    ASSERT_EQ(Run("snapshot --scene 1 --script " + script + " --out " + out, &log), 0) << log;
    const std::string svg = Read(out);
    ASSERT_TRUE(std::regex_search(svg, std::regex("class=\"enemy dead\"[^>]*><title>[^<]*, dead</title>"))) << svg;
    EXPECT_NE(svg.find(">dead enemy</text>"), std::string::npos);
}

TEST_F(Program, SnapshotRefusesBoundsItCannotRead) {
    for (const char* bad : {"1,2,3", "a,b,c,d", "5,0,1,10", "0,0,1,nan", "0,0,1,1,", "0,0,1e9,1", "wide"}) {
        std::string log;
        EXPECT_EQ(Run(std::string("snapshot --scene 1 --bounds ") + bad + " --out " + (dir_ / "m.svg").string(), &log),
                  2)
            << bad;
        EXPECT_NE(log.find("--bounds"), std::string::npos) << bad << ": " << log;
        EXPECT_FALSE(fs::exists(dir_ / "m.svg")) << bad;
    }
    std::string log;
    EXPECT_EQ(Run("snapshot --scene 1 --view camera --bounds all --out " + (dir_ / "c.png").string(), &log), 2);
    EXPECT_NE(log.find("--bounds frames the map"), std::string::npos) << log;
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
