// The level commands (pause, resume, restart, next, skip, home, start) and the scenery loader.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "level_flow/kdr_level_manager.h"
#include "level_flow_fixture.h"
#include "platform/scenes/scene_manager.h"
#include "platform/screens/screen_manager.h"

namespace sk::test {
namespace {

// Scenes 0 to 4 of a small content folder (the level plays in the active scene 4), and one
// scenery template, Levels/Level (3).
class LevelCommands : public LevelFlowTest {
public:
    // The base SetUp comes first, then a small content folder is written under the temp directory.
    // The process id in its name keeps test programs that run at the same time out of each other's
    // files.
    void SetUp() override {
        LevelFlowTest::SetUp();
        root = std::filesystem::temp_directory_path() / ("skirmish_level_flow_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "templates" / "Levels");
        std::filesystem::create_directories(root / "scenes");
        // The template has a position of its own, (4, 5, 6), so a copy found at the origin shows
        // that the loader moved it there.
        std::ofstream(root / "templates" / "Levels" / "Level (3).json")
            << R"({"name": "Scenery3", "position": [4, 5, 6], "children": [{"name": "Rock"}]})";
        // A scene's number is its place in this list: menu is 0 and level is 4, which is why
        // LoadLevel loads scene 4.
        std::ofstream(root / "scenes" / "index.json") << R"({"scenes": ["menu", "s1", "s2", "s3", "level"]})";
        // The scene files hold no objects, so what stands in the level comes from LoadLevel's own
        // build.
        for (const char* n : {"menu", "s1", "s2", "s3", "level"})
            std::ofstream(root / "scenes" / (std::string(n) + ".json")) << R"({"objects": []})";
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
        LevelFlowTest::TearDown();
    }

    // The level scene with the level flow built into it, and extra objects.
    void LoadLevel(FlowOptions o = {}, const json& extra = json::array()) {
        // The content folder must be set before scene 4 can be loaded from it, and scene 4 must be
        // active before the commands run: a restart or a next level is expected to load the active
        // scene again, so ModeSceneIndex then reads 4.
        w->UseContent(root.string());
        w->world.Get<SceneManager>().LoadSceneNow(4);
        // A merge patch replaces arrays whole, so these three lists win over any the caller gave,
        // while other keys such as MenuScenIndex are kept.
        o.commands.merge_patch({{"ScreensToHideWhenGameEnd", {"LevelCleared", "LevelFailedFinal"}},
                                {"ScreensToHideWhenGameIsPaused", {"HeadsUp", "MissionPannel"}},
                                {"ObjectToHideWhenGameIsPaused", {"/HUD/Coins", "/HUD/Touches"}}});
        if (!o.commands.contains("MenuScenIndex")) o.commands["MenuScenIndex"] = 0;
        json scene = FlowScene(o);
        for (auto& e : extra) scene["objects"].push_back(e);
        w->Build(scene.dump());
        w->Frames(1);
        // A failed ASSERT in a helper returns from the helper alone; the calling test is marked as
        // failed but runs on.
        ASSERT_EQ(w->world.Get<SceneManager>().activeSceneIndex(), 4);
    }
    // The cast drops fractions, which suits the frozen 0 and the running 1 compared here; a scale
    // of 0.5 would read as 0.
    int TimeScale() { return static_cast<int>(w->world.timeScale()); }
    // The screen changes after the first n. A count beyond the end is cut to the size and gives an
    // empty list instead of an iterator out of range.
    Strings ScreensSince(size_t n) {
        Strings all = Screens();
        return Strings(all.begin() + static_cast<std::ptrdiff_t>(std::min(n, all.size())), all.end());
    }

    std::filesystem::path root;
};

// With ten levels in the mode, level 9 leads to 10 in the same scene 4. Level 10 still moves the
// selection on to 11, but as that is past the last level the menu scene is loaded instead.
TEST_F(LevelCommands, NextAndSkipLoadTheFollowingLevelOrGoHomeAfterTheLast) {
    struct Case {
        const char* command;
        int level;
        int nextLevel;
        bool home;
        int endScreenHides;
    };
    // The last number counts hidden end screens. One pass over LevelCleared and LevelFailedFinal
    // makes 2; on the way home the pair is hidden twice, which makes 4.
    for (const Case& c : {Case{"NextLevel", 9, 10, false, 2}, Case{"NextLevel", 10, 11, true, 4},
                          Case{"SkipLevel", 3, 4, false, 2}, Case{"SkipLevel", 10, 11, true, 4}}) {
        SCOPED_TRACE(testing::Message() << c.command << " from level " << c.level);
        Renew();
        KDR_Constants::TotalLevelsInMode() = 10;
        KDR_Constants::CurrentlySelectedLevel() = c.level;
        // 77 is neither the level's scene 4 nor the menu's 2, so the value checked below must have
        // been written by the command.
        KDR_Constants::ModeSceneIndex() = 77;
        FlowOptions o;
        o.commands["MenuScenIndex"] = 2;
        LoadLevel(o);
        KDR_GamePlayCommonFunctions* cmd = commands();
        // Time is frozen by hand, as after a pause, so the scale of 1 expected below has to come
        // from the command.
        w->world.SetTimeScale(0);
        if (std::string(c.command) == "NextLevel") cmd->NextLevel();
        else cmd->SkipLevel();
        EXPECT_EQ(KDR_Constants::CurrentlySelectedLevel(), c.nextLevel);
        EXPECT_EQ(KDR_Constants::ModeSceneIndex(), c.home ? 2 : 4);
        EXPECT_EQ(TimeScale(), 1);
        Strings screens = Screens();
        ASSERT_FALSE(screens.empty());
        EXPECT_EQ(screens.back(), "shown Loading");
        int hides = 0;
        // A match adds 1 and anything else adds 0; the end screens were not shown before, yet
        // hiding them is traced all the same.
        for (auto& s : screens) hides += s == "hidden LevelCleared" || s == "hidden LevelFailedFinal";
        EXPECT_EQ(hides, c.endScreenHides);
        // No advertising manager: no interstitial is asked for.
        EXPECT_FALSE(w->Logged("interstial calling here"));
        // Unlocking is only for passed levels.
        EXPECT_TRUE(StoreWrites().empty());
    }
}

// The pause first sets the time scale to 0 and leaves its own lines in the screen trace, so the
// checks below look at the scale and at the last three screen changes.
TEST_F(LevelCommands, RestartReloadsTheActiveSceneAtTheSameLevel) {
    KDR_Constants::CurrentlySelectedLevel() = 6;
    LoadLevel();
    commands()->PauseGame();
    commands()->RestartLevel();
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_EQ(KDR_Constants::CurrentlySelectedLevel(), 6);
    EXPECT_EQ(KDR_Constants::ModeSceneIndex(), 4);
    // Restart logs this line even with no advertising manager in the scene, unlike next and skip,
    // which stay silent without one.
    EXPECT_TRUE(w->Logged("interstial calling here"));
    Strings screens = Screens();
    // Guards the iterator arithmetic below, which steps back three entries from the end.
    ASSERT_GE(screens.size(), 3u);
    EXPECT_EQ(Strings(screens.end() - 3, screens.end()),
              (Strings{"hidden LevelCleared", "hidden LevelFailedFinal", "shown Loading"}));
}

TEST_F(LevelCommands, HomeGoesToTheMenuSceneAndUnfreezesTime) {
    LoadLevel();
    // Set on the component after loading, in place of LoadLevel's default 0: HomeScreen reads the
    // index when it is called.
    commands()->MenuScenIndex = 2;
    commands()->PauseGame();
    commands()->HomeScreen();
    EXPECT_EQ(KDR_Constants::ModeSceneIndex(), 2);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_EQ(Screens().back(), "shown Loading");
}

TEST_F(LevelCommands, PauseFreezesTheLevelAndResumeBringsEverythingBack) {
    LoadLevel();
    // Switched on by hand, so that the inactive state checked after the pause is a change made by
    // PauseGame.
    w->Get<Text>("/HUD/Coins")->gameObject().SetActive(true);
    // MissionPannel was never shown: resume shows it all the same.
    ScreenManager::ShowScreen("GamePlay", "HeadsUp");
    // Counted after HeadsUp is shown, which keeps that line out of the comparison with what the
    // pause itself did.
    const size_t before = Screens().size();
    commands()->PauseGame();
    EXPECT_EQ(w->Events(), (Strings{"GAME_PAUSED"}));
    EXPECT_EQ(ScreensSince(before), (Strings{"hidden HeadsUp", "hidden MissionPannel", "shown Pause"}));
    EXPECT_FALSE(Obj("/HUD/Coins")->activeSelf());
    EXPECT_FALSE(Obj("/HUD/Touches")->activeSelf());
    EXPECT_TRUE(w->Logged("its Calling hereCoins"));
    EXPECT_TRUE(w->Logged("its Calling hereTouches"));
    EXPECT_EQ(TimeScale(), 0);
    // Game time holds while paused.
    const double t = w->world.time();
    // Thirty frames run at time scale 0 add nothing to the game time, so the two readings can be
    // compared exactly.
    w->Frames(30);
    EXPECT_EQ(w->world.time(), t);

    const size_t paused = Screens().size();
    commands()->ResumeGame();
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_EQ(w->Events(), (Strings{"GAME_PAUSED", "GAME_RESUMED"}));
    // Resume shows the paused screens in the order of their list and hides Pause last, the mirror
    // of the pause, which showed Pause last.
    EXPECT_EQ(ScreensSince(paused), (Strings{"shown HeadsUp", "shown MissionPannel", "hidden Pause"}));
    EXPECT_TRUE(Obj("/HUD/Coins")->activeSelf());
    EXPECT_TRUE(Obj("/HUD/Touches")->activeSelf());
    EXPECT_FALSE(w->Logged("interstial calling here"));
}

TEST_F(LevelCommands, TheTimeScaleIsTraced) {
    LoadLevel();
    commands()->PauseGame();
    commands()->ResumeGame();
    Strings values;
    // The values are dumped as JSON floats, hence "0.0" and "1.0" and not "0" and "1". Loading the
    // level must add no line of its own for the list to match.
    for (auto& l : w->Trace("time_scale")) values.push_back(l["value"].dump());
    EXPECT_EQ(values, (Strings{"0.0", "1.0"}));
}

TEST_F(LevelCommands, TheStartButtonOnlyRaisesStartGameNow) {
    LoadLevel();
    // A scene number that no command here would write; finding 9 again afterwards shows that the
    // button started no load.
    KDR_Constants::ModeSceneIndex() = 9;
    commands()->StratGamebuttonPressed();
    EXPECT_EQ(w->Events(), (Strings{"START_GAME_NOW"}));
    EXPECT_TRUE(Screens().empty());
    EXPECT_EQ(KDR_Constants::ModeSceneIndex(), 9);
    EXPECT_EQ(TimeScale(), 1);
}

// The hidden screens are those of ScreensToHideWhenGameEnd; Pause, HeadsUp and MissionPannel are
// left alone in spite of the method's name.
TEST_F(LevelCommands, HideAllHidesOnlyTheEndScreens) {
    LoadLevel();
    commands()->HideallScreenOnNext();
    EXPECT_EQ(Screens(), (Strings{"hidden LevelCleared", "hidden LevelFailedFinal"}));
}

class SceneryLoader : public LevelCommands {
public:
    // Builds the level with a scenery loader as an extra object. Home is scene 1 here, different
    // from LoadLevel's default 0, so a trip home can be told from the default.
    void LoadWith(bool loadFromResources, const std::string& folder = "Levels") {
        FlowOptions o;
        o.commands["MenuScenIndex"] = 1;
        LoadLevel(o, json::array({{{"name", "Scenery"},
                                   {"components",
                                    {{{"type", "KDR_Level_Manager"},
                                      {"ResourceFolderName", folder},
                                      {"LoadFromResources", loadFromResources}}}}}}));
    }
};

TEST_F(SceneryLoader, TheCurrentLevelsSceneryIsPlacedAtTheOrigin) {
    EXPECT_EQ(KDR_Level_Manager::SceneryPath("Levels", 3), "Levels/Level (3)");
    KDR_Constants::testMode() = false;
    KDR_Constants::CurrentlySelectedLevel() = 3;
    LoadWith(true);
    int copies = 0;
    // Matching the start of the name still finds a copy whose name has something added at its end.
    for (GameObject* go : w->world.roots())
        if (go->name.find("Scenery3") == 0) {
            ++copies;
            EXPECT_EQ(go->transform().position().x, 0);
            EXPECT_EQ(go->transform().position().y, 0);
            EXPECT_EQ(go->transform().position().z, 0);
            EXPECT_EQ(go->transform().childCount(), 1);
        }
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(Screens().empty());
}

TEST_F(SceneryLoader, ALevelWithoutSceneryGoesHome) {
    KDR_Constants::testMode() = false;
    KDR_Constants::CurrentlySelectedLevel() = 4;
    // 8 stands for "nothing written yet"; the loader's trip home must turn it into the menu's 1.
    KDR_Constants::ModeSceneIndex() = 8;
    LoadWith(true);
    EXPECT_EQ(KDR_Constants::ModeSceneIndex(), 1);
    EXPECT_EQ(Screens().back(), "shown Loading");
}

// Reported once per level and run, however often the level is chosen again from the menu.
TEST_F(SceneryLoader, ALevelThatCannotStartIsReportedOnceAndNamed) {
    KDR_Constants::testMode() = false;
    KDR_Constants::ModesNumber() = 0;
    const std::string level4 = "level 4 of mode 0 cannot start: no scenery template \"Levels/Level (4)\"";
    // Flattens a trace line into "op mode level reason", so one string comparison covers the four
    // fields.
    auto reports = [&] {
        Strings out;
        for (auto& l : w->Trace("level"))
            out.push_back(l["op"].get<std::string>() + " " + std::to_string(l["mode"].get<int>()) + " " +
                          std::to_string(l["level"].get<int>()) + " " + l["reason"].get<std::string>());
        return out;
    };
    auto warnings = [&] {
        int n = 0;
        // Level and full text must both match; a warning about another level is not counted.
        for (auto& l : w->world.logLines())
            n += l.level == LogLevel::Warning && l.text == "KDR_Level_Manager: " + level4;
        return n;
    };
    // The world is not renewed between attempts, so what was already reported carries over: three
    // trips home, one report.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        KDR_Constants::CurrentlySelectedLevel() = 4;
        LoadWith(true);
        EXPECT_EQ(Screens().back(), "shown Loading");  // home, each time
    }
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(reports(), (Strings{"cannot_start 0 4 no scenery template \"Levels/Level (4)\""}));
    EXPECT_EQ(KDR_Level_Manager::LevelsThatCannotStart(), (Strings{level4}));
    // Another level is a report of its own; a level with scenery is none.
    KDR_Constants::CurrentlySelectedLevel() = 3;
    // Level 3 has a template and adds nothing; level 5 has none and brings the total to 2 together
    // with level 4.
    LoadWith(true);
    KDR_Constants::CurrentlySelectedLevel() = 5;
    LoadWith(true);
    EXPECT_EQ(reports().size(), 2u);
    EXPECT_EQ(KDR_Level_Manager::LevelsThatCannotStart().size(), 2u);
    // A new run starts with none.
    w->world.BeginRun();
    EXPECT_TRUE(KDR_Level_Manager::LevelsThatCannotStart().empty());
}

TEST_F(SceneryLoader, NothingIsLoadedWithoutTheFlagOrWithoutTheMenu) {
    // Each round withholds one condition: first the flag is off with test mode off, then the flag
    // is on with test mode on. Level 3 has scenery, so its absence cannot come from a missing
    // template.
    for (bool testMode : {false, true}) {
        SCOPED_TRACE(testMode ? "test mode" : "flag off");
        Renew();
        KDR_Constants::testMode() = testMode;
        KDR_Constants::CurrentlySelectedLevel() = 3;
        LoadWith(testMode);
        for (GameObject* go : w->world.roots()) EXPECT_NE(go->name.find("Scenery3"), 0u);
        EXPECT_TRUE(Screens().empty());
        EXPECT_FALSE(w->Logged("Resources.Load"));
    }
}

}  // namespace
}  // namespace sk::test
