/*
 * Checks the container that holds the modes and their levels across scene changes, and the level
 * and promotion assets read through the content loader. The container tests build it from JSON,
 * pick a mode and level through the KDR_Constants globals, then look at the container's answers,
 * the store's writes or the trace. Modes count from 0 and the selected level from 1, while star
 * keys and list positions use the level less one. Several tests set only the level and rely on the
 * mode starting at 0.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/kdr_data_container_from_menu.h"
#include "core/kdr_event_manager.h"
#include "core/cross_promotion_data.h"
#include "core/progress_keys.h"
#include "core_fixture.h"
#include "platform/content/content.h"

namespace sk::test {
namespace {

// The menu's container over the three authored levels of mode 0 and two of mode 1.
constexpr const char* kContainer = R"({"name": "Data", "components": [{"type": "KDR_DataContainerFromMenu",
    "modeDatas": [{"ModeName": "Chapter 1", "NumberOfLevelsInMode": 3}, {"ModeName": "Chapter 2", "NumberOfLevelsInMode": 2}],
    "modeBaseLevelInfos": [
      {"LevelInfo": ["asset:levels/mode0/level1", "asset:levels/mode0/level2", "asset:levels/mode0/level3"]},
      {"LevelInfo": ["asset:levels/mode0/level3", "asset:levels/mode0/level1"]}]},
    {"type": "KeepAcrossLoads"}]})";

class DataContainer : public CoreTest {
protected:
    // Looks the instance up on each call, so a test sees whichever container is registered at that
    // moment.
    KDR_DataContainerFromMenu* Container() { return KDR_DataContainerFromMenu::instance().get(); }
};

TEST_F(DataContainer, RecordsAStarOnceUnderTheZeroBasedLevelKey) {
    w.Build(kContainer);
    KDR_Constants::ModesNumber() = 1;
    // Level 5 becomes LEVEL4 in the key. Mode 1 lists only two levels here, so this also shows
    // that stars are recorded without the level having to be in the lists.
    KDR_Constants::CurrentlySelectedLevel() = 5;
    auto* c = Container();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->ReturnStar2Status());

    c->Star2Secured();
    // The second call finds the star already stored and writes nothing, which is why the trace
    // holds a single line.
    c->Star2Secured();
    EXPECT_EQ(StoreWrites(), std::vector<std::string>{"MODE1LEVEL4STAR2=true"});
    EXPECT_TRUE(c->ReturnStar2Status());
    EXPECT_FALSE(c->ReturnStar1Status());
    EXPECT_FALSE(c->ReturnStar3Status());

    // The same level number of another mode is another key.
    KDR_Constants::ModesNumber() = 0;
    EXPECT_FALSE(c->ReturnStar2Status());
}

TEST_F(DataContainer, StarOperationsAreBindableAndWriteEachStarOfTheCurrentLevel) {
    GameObject* data = w.Build(kContainer)[0];
    KDR_Constants::CurrentlySelectedLevel() = 3;
    const TypeInfo* type = w.world.registry().Find("KDR_DataContainerFromMenu");
    ASSERT_NE(type, nullptr);
    // The operations are found by name and called on the component with no arguments, without
    // naming the C++ methods. Star 3 goes first, so the expected writes also show that neither
    // star brings the other with it.
    for (const char* op : {"Star3Secured", "Star1Secured"})
        type->FindOp(op)->call(data->GetComponent<KDR_DataContainerFromMenu>(), {});
    EXPECT_EQ(StoreWrites(), (std::vector<std::string>{"MODE0LEVEL2STAR3=true", "MODE0LEVEL2STAR1=true"}));
}

TEST_F(DataContainer, LevelStarsStatusTakesAnIndexWhileTheCurrentLevelTakesANumber) {
    w.Build(kContainer);
    auto* c = Container();
    KDR_Constants::CurrentlySelectedLevel() = 1;  // index 0
    c->Star1Secured();
    c->Star3Secured();

    // The flags start opposite to the expected answer for s1 and s2, so an output left unwritten
    // shows. The next call, for index 1, has to clear the true values left in s1 and s3.
    bool s1 = false, s2 = true, s3 = false;
    c->GetLevelStarsStatus(0, s1, s2, s3);
    EXPECT_TRUE(s1);
    EXPECT_FALSE(s2);
    EXPECT_TRUE(s3);
    c->GetLevelStarsStatus(1, s1, s2, s3);
    EXPECT_FALSE(s1 || s2 || s3);

    KDR_Constants::ModesNumber() = 1;  // the current mode picks the keys
    c->GetLevelStarsStatus(0, s1, s2, s3);
    EXPECT_FALSE(s1 || s2 || s3);
}

TEST_F(DataContainer, TheFirstContainerStaysAndALaterCopyRemovesOnlyItself) {
    GameObject* first = w.Build(kContainer)[0];
    w.world.UnloadScene();  // a gameplay scene replaces the menu
    ASSERT_TRUE(KDR_DataContainerFromMenu::instance());
    EXPECT_EQ(Container(), first->GetComponent<KDR_DataContainerFromMenu>());

    // The copy shares its object with an event manager. Only the extra container component may go;
    // the object and its other components must stay, and the first container must keep its own
    // data.
    GameObject* copy = w.Build(R"({"name": "LevelData", "components": [{"type": "KDR_DataContainerFromMenu",
        "modeDatas": [{"ModeName": "Other"}], "modeBaseLevelInfos": [{"LevelInfo": ["asset:levels/mode0/level3"]}]},
        {"type": "KDR_EventManager"}, {"type": "KeepAcrossLoads"}]})")[0];
    // The checks on the copy come after a frame, so a removal that is completed at the frame's end
    // is over by then.
    w.Frames(1);
    EXPECT_EQ(Container(), first->GetComponent<KDR_DataContainerFromMenu>());
    EXPECT_EQ(copy->GetComponent<KDR_DataContainerFromMenu>(), nullptr);
    EXPECT_FALSE(copy->destroyed());
    EXPECT_NE(copy->GetComponent<KDR_EventManager>(), nullptr);
    EXPECT_EQ(Container()->modeDatas[0].ModeName, "Chapter 1");
    EXPECT_EQ(KDR_DataContainerFromMenu::CurrentLevel()->Mission_1_statment, "Eliminate all 6 enemies");
}

TEST_F(DataContainer, CurrentLevelFollowsTheGlobalsAndIsEmptyOutsideTheLists) {
    EXPECT_EQ(KDR_DataContainerFromMenu::CurrentLevel(), nullptr);  // a gameplay scene on its own
    w.Build(kContainer);
    auto* c = Container();
    struct Case {
        int mode, level;
        const KDR_LevelInfo* expected;
    };
    // Level n is entry n - 1 of its mode's list: mode 0, level 3 gives LevelInfo[2]. Mode 1 has
    // two entries, so level 3 is past the end; level 0 and modes 2 and -1 are outside as well, and
    // each of these gives null.
    const Case cases[] = {
        {0, 1, c->modeBaseLevelInfos[0].LevelInfo[0].get()},
        {0, 3, c->modeBaseLevelInfos[0].LevelInfo[2].get()},
        {1, 1, c->modeBaseLevelInfos[1].LevelInfo[0].get()},
        {1, 3, nullptr},
        {2, 1, nullptr},
        {-1, 1, nullptr},
        {0, 0, nullptr},
    };
    for (const Case& k : cases) {
        KDR_Constants::ModesNumber() = k.mode;
        KDR_Constants::CurrentlySelectedLevel() = k.level;
        EXPECT_EQ(KDR_DataContainerFromMenu::CurrentLevel().get(), k.expected) << k.mode << "/" << k.level;
    }
    // One asset used by two modes is one shared record.
    EXPECT_EQ(c->modeBaseLevelInfos[1].LevelInfo[0], c->modeBaseLevelInfos[0].LevelInfo[2]);
}

TEST_F(DataContainer, AnalyticEventsAreTracedForTheEngineServiceAndLogNothing) {
    w.Build(kContainer);
    Container()->SendAnalyticEvent(
        "LevelComplete",
        {{"Mode", 0}, {"Level", 3}, {"Stars", 2.5f}, {"Result", std::string("Passed")}, {"Skipped", false}});
    auto lines = w.Trace("analytics");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["service"], "engine");
    EXPECT_EQ(lines[0]["name"], "LevelComplete");
    // The JSON library sorts object keys, so the order differs from the one passed in. Each value
    // keeps its kind, and 2.5 has an exact float form, so it prints without stray digits.
    EXPECT_EQ(lines[0]["params"].dump(), R"({"Level":3,"Mode":0,"Result":"Passed","Skipped":false,"Stars":2.5})");
    EXPECT_TRUE(w.world.logLines().empty());
}

TEST_F(DataContainer, AContainerWithoutModesOrLevelsIsRejectedAtLoad) {
    // One empty mode entry and no level lists is refused here; the next case is the reverse, a
    // level list with no modes.
    EXPECT_THROW(w.Build(R"({"name": "D", "components": [{"type": "KDR_DataContainerFromMenu", "modeDatas": [{}]}]})"),
                 ContentError);
    EXPECT_THROW(
        w.Build(
            R"({"name": "D", "components": [{"type": "KDR_DataContainerFromMenu", "modeBaseLevelInfos": [{"LevelInfo": ["asset:levels/mode0/level1"]}]}]})"),
        ContentError);
    // A refused load must not leave its container behind as the instance.
    EXPECT_FALSE(KDR_DataContainerFromMenu::instance());
}

TEST(LevelAssets, TheAuthoredLevelsOfModeZeroLoadCleanAndDiffer) {
    TestWorld w;
    const TypeInfo* type = w.world.registry().Find("KDR_LevelInfo");
    ASSERT_NE(type, nullptr);
    std::vector<int> totals;
    for (const char* path : {"levels/mode0/level1", "levels/mode0/level2", "levels/mode0/level3"}) {
        std::vector<ContentIssue> issues;
        // The cast itself checks nothing at run time; it relies on the asset having been loaded as
        // the type passed in.
        auto level = std::static_pointer_cast<KDR_LevelInfo>(w.content().Asset(path, *type, issues));
        // Every issue is reported as a failure of its own and the test goes on, so one run lists
        // them all.
        for (auto& i : issues) ADD_FAILURE() << i.Format();
        ASSERT_NE(level, nullptr) << path;
        EXPECT_FALSE(level->Mission_1_statment.empty() || level->Mission_2_statment.empty() ||
                     level->Mission_3_statment.empty());
        const auto& s = level->levelInfoForShootingGames;
        // Exactly one third-star mission per level.
        EXPECT_EQ(
            s.MissionHeadShot + s.MissionNoDamageToPlayer + s.MissionKillAllWithHeadShot + s.MissionUseOnlyMelleWeapon,
            1)
            << path;
        // Reads as an implication: a head shot mission needs a required count above zero, and
        // other levels may leave it at any value.
        EXPECT_TRUE(!s.MissionHeadShot || s.HeadShortsRequired > 0) << path;
        EXPECT_LE(level->SigleWaveSettings.NumberOfActiveEnemiesAtTheTime,
                  level->SigleWaveSettings.TotalNumberOfEnemiesToSpawn);
        totals.push_back(level->SigleWaveSettings.TotalNumberOfEnemiesToSpawn);
    }
    // The paths are listed in level order, so a later level may not spawn fewer enemies than an
    // earlier one; equal totals pass.
    EXPECT_TRUE(std::is_sorted(totals.begin(), totals.end()));
}

TEST(LevelAssets, UnauthoredFieldsKeepTheirDefaults) {
    TestWorld w;
    const TypeInfo* type = w.world.registry().Find("KDR_LevelInfo");
    std::vector<ContentIssue> issues;
    auto level = std::static_pointer_cast<KDR_LevelInfo>(w.content().Asset("levels/mode0/level1", *type, issues));
    ASSERT_NE(level, nullptr);
    const auto& s = level->levelInfoForShootingGames;
    EXPECT_EQ(s.MissionNoDamageStatment, "Mission No Damage is Assigned");
    EXPECT_EQ(s.MissionKillAllWithHeadShotStatment, "No Other Kill Enemy Just Head Shot");
    EXPECT_EQ(s.UseOnlyMelleWeapon, "Use only Melle Weapon");
    EXPECT_EQ(s.WeaponSpawnPosibillity, 30);
    EXPECT_FALSE(s.MissionCollectAllCollectable);
    EXPECT_FALSE(s.MissionNoDamageToPlayer);
    // These two are made directly in C++, so the values come from the types' own initialisers and
    // not from content.
    ModeData mode;
    EXPECT_EQ(mode.ModeName, "Chaper 1");
    EXPECT_EQ(mode.NumberOfLevelsInMode, 20);
    PlayerSelectable entry;
    EXPECT_TRUE(entry.AvailableForAppInstallOffer);
    EXPECT_FALSE(entry.OnlyAvailableForAppInstallOffer);
}

TEST(PromotedGames, AnEmptyListIsAContentProblemAndTheInstalledFlagReads) {
    TestWorld w;
    // The process id in the name keeps test processes running side by side out of each other's
    // files.
    auto dir = std::filesystem::temp_directory_path() / ("skirmish_core_promo_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "data");
    {
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete before the content is opened.
        std::ofstream(dir / "data" / "empty.json") << R"({"$type": "KDR_CrossPromotionData", "gamesDatas": []})";
        std::ofstream(dir / "data" / "games.json") << R"({"$type": "KDR_CrossPromotionData", "gamesDatas": [
            {"GameCode": "g1", "GameName": "Road Rush", "BundleID": "com.example.roadrush", "Icon": "road_icon",
             "LandScape": "road_wide", "IsPackageAlreadyIntalled": true}]})";
    }
    w.UseContent(dir.string());
    const TypeInfo* type = w.world.registry().Find("KDR_CrossPromotionData");
    std::vector<ContentIssue> issues;
    // The empty list comes back as one issue that names the field. Only the issue matters here, so
    // the returned asset is dropped.
    w.content().Asset("empty", *type, issues);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_NE(issues[0].message.find("gamesDatas"), std::string::npos);
    // Cleared so that the first asset's issue is not counted against the second.
    issues.clear();
    auto games = std::static_pointer_cast<KDR_CrossPromotionData>(w.content().Asset("games", *type, issues));
    EXPECT_TRUE(issues.empty());
    ASSERT_EQ(games->gamesDatas.size(), 1u);
    EXPECT_EQ(games->gamesDatas[0].BundleID, "com.example.roadrush");
    EXPECT_TRUE(games->gamesDatas[0].IsPackageAlreadyIntalled);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sk::test
