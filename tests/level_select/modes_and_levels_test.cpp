// Mode selection and the mission display, in the default menu scene.
#include "../menus/menu_fixture.h"
#include "core/kdr_data_container_from_menu.h"
#include "level_select/mission_display.h"
#include "level_select/mode_selection.h"
#include "platform/engine/world.h"
#include "platform/save/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <nlohmann/json.hpp>

namespace sk::test {
namespace {

// Walks the mode selection by presses in the default menu, and checks the stars and mission lines
// on small scenes built in place or on the level buttons. Progress goes into the save store under
// keys that name a mode and a level. The chosen mode and level travel in the KDR_Constants
// globals, which the displays read when they are refreshed. Star keys count levels from 0 while
// buttons and display calls count from 1, so level 4 is LEVEL3 in the store. A test therefore
// writes the store and the globals first, then shows or refreshes, then looks at active objects
// and texts.
const std::string kModes = "/Canvas/ModesScreen";

class SelectionTest : public MenuTest {
protected:
    // A returning player on the modes screen.
    void ToModes() {
        // Both flags have to be in place before the menu opens, since they bring a returning
        // player to the Start screen.
        w.store().SaveBool("PRIVACYPOLICY", true);
        KDR_Constants::AppOpened() = true;
        OpenMenu();
        // ASSERT macros return without a value, so this helper must stay void. A failure leaves
        // only the helper, and the calling test still runs on.
        ASSERT_GT(UntilShown("Start", 2), 0);
        ASSERT_TRUE(Press("/Canvas/Start/Play"));
        w.Frames(1);
    }
    // Pages count from 1 and modes from 0, so mode 1 is at /Page2/Mode1. The result is
    // dereferenced at once: the button must exist.
    KDR_ModeSeletion_Button& ModeButton(int n) {
        return *w.Get<KDR_ModeSeletion_Button>(kModes + "/Page" + std::to_string(n + 1) + "/Mode" + std::to_string(n));
    }
    std::string NotificationText() { return w.Get<Text>("/Canvas/Notification/Small")->text; }
};

// The scene comes last with a default of 1, so only the case about a scene that does not exist has
// to give it.
struct LockCase {
    const char* name;
    bool lockable;
    int needed;
    int stored;  // LAST_UNLOCK_LEVEL0; 0 for none
    bool locked;
    int scene = 1;  // the mode's gameplay scene
};

// The parameter interface is mixed in because SelectionTest already brings the gtest base class.
class ModeLock : public SelectionTest, public ::testing::WithParamInterface<LockCase> {};

// Mode 0's button, made to depend on mode 0's own progress.
TEST_P(ModeLock, IsComputedFromThePrerequisiteModesLastUnlockedLevel) {
    const LockCase& c = GetParam();
    // With 0 the key stays absent instead of being stored as zero, which is what the two
    // NoProgress cases need.
    if (c.stored > 0) w.store().SaveInt("LAST_UNLOCK_LEVEL0", c.stored);
    w.store().SaveBool("PRIVACYPOLICY", true);
    KDR_Constants::AppOpened() = true;
    OpenMenu();
    // The button is changed between opening the menu and pressing Play. ToModes does both in one
    // call and would leave no moment for it.
    KDR_ModeSeletion_Button& b = ModeButton(0);
    b.IsLockedByDefault = c.lockable;
    b.HowManyLevelsUnlockThis = c.needed;
    b.ModeSceneNumberInBuiltSetting = c.scene;
    ASSERT_GT(UntilShown("Start", 2), 0);
    ASSERT_TRUE(Press("/Canvas/Start/Play"));
    w.Frames(1);
    EXPECT_EQ(b.locked(), c.locked);
    // The lock picture has to agree with the computed state, in both directions.
    EXPECT_EQ(w.world.FindByPath(kModes + "/Page1/Mode0/Lock")->activeSelf(), c.locked);
}

// The limit is inclusive: with 5 needed, 4 stored is locked and 5 is open. An absent key counts as
// level 1, enough for 1 but not for 2. In the last case nothing is lockable or needed, so scene 9
// alone causes the lock.
INSTANTIATE_TEST_SUITE_P(Progress, ModeLock,
                         ::testing::Values(LockCase{"NeverLockable", false, 99, 0, false},
                                           LockCase{"OneShort", true, 5, 4, true},
                                           LockCase{"Reached", true, 5, 5, false},
                                           LockCase{"NoProgressCountsAsOne", true, 1, 0, false},
                                           LockCase{"NoProgressNeedsTwo", true, 2, 0, true},
                                           // Choosing it would leave the player on a loading screen for good.
                                           LockCase{"NoSuchGameplayScene", false, 0, 0, true, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectionTest, ALockedModeOnlyTellsWhatUnlocksItNamingThePrerequisiteMode) {
    w.store().SaveInt("LAST_UNLOCK_LEVEL0", 4);
    ToModes();
    // Mode 1 opens once level 5 of mode 0 is unlocked: one short here.
    ASSERT_TRUE(Press(kModes + "/Next"));
    w.Frames(1);
    ASSERT_TRUE(ModeButton(1).locked());
    // Both globals are set to known values first, so that a refused press which still wrote its
    // own mode or scene would show.
    KDR_Constants::ModesNumber() = 0;
    KDR_Constants::ModeSceneIndex() = 0;
    // Clearing the trace leaves only the screen changes of the press below.
    w.world.trace().Clear();
    ASSERT_TRUE(Press(kModes + "/Page2/Mode1"));
    EXPECT_EQ(KDR_Constants::ModesNumber(), 0);
    EXPECT_EQ(KDR_Constants::ModeSceneIndex(), 0);
    EXPECT_EQ(NotificationText(), "you have to unlock 5 Levels in Chaper 1");
    EXPECT_EQ(ScreenChanges(), (std::vector<std::string>{"Menu/Notification shown"}));
    // The notification lasts three seconds; one more frame gets past the edge.
    w.Seconds(3 + kFrame);
    EXPECT_FALSE(Shown("Notification"));
    // The direct call passes by the button press and has a wording of its own, without "Levels".
    // It must be refused as well, so Loading stays hidden.
    ModeButton(1).DirectLoadScene();
    EXPECT_EQ(NotificationText(), "you have to unlock 5 in Chaper 1");
    EXPECT_FALSE(Shown("Loading"));
}

TEST_F(SelectionTest, AnUnlockedModeSetsTheGlobalsAndOpensItsLevelsOrItsScene) {
    ToModes();
    w.world.trace().Clear();
    ASSERT_TRUE(Press(kModes + "/Page1/Mode0"));
    EXPECT_EQ(KDR_Constants::ModesNumber(), 0);
    EXPECT_EQ(KDR_Constants::ModeSceneIndex(), 1);
    // The order matters in this comparison: the level selection is shown before the modes screen
    // is hidden.
    EXPECT_EQ(ScreenChanges(), (std::vector<std::string>{"Menu/LevelSelection shown", "Menu/ModesScreen hidden"}));
}

TEST_F(SelectionTest, PagesTurnWithinTheirEnds) {
    ToModes();
    auto& modes = *w.Get<KDR_ModesSelection>(kModes);
    // A third page, added as content would have it.
    GameObject* third = w.world.CreateObject("Page3", &w.world.FindByPath(kModes)->transform());
    // The new page starts hidden, like every page but the current one, and then joins the list
    // that paging runs through.
    third->SetActive(false);
    modes.Pages.push_back(third);
    auto& next = *w.Get<Button>(kModes + "/Next");
    auto& previous = *w.Get<Button>(kModes + "/Previous");
    EXPECT_FALSE(previous.interactable);
    ASSERT_TRUE(Press(kModes + "/Next"));
    ASSERT_TRUE(Press(kModes + "/Next"));
    // Two steps from page 0 reach index 2, the last of three, so Next goes off and refuses the
    // third press.
    EXPECT_EQ(modes.CurrentPageIndex, 2);
    EXPECT_TRUE(third->activeSelf());
    EXPECT_FALSE(w.world.FindByPath(kModes + "/Page1")->activeSelf());
    EXPECT_FALSE(next.interactable);
    EXPECT_FALSE(Press(kModes + "/Next"));
    ASSERT_TRUE(Press(kModes + "/Previous"));
    EXPECT_TRUE(next.interactable);
    EXPECT_TRUE(previous.interactable);
    EXPECT_TRUE(w.world.FindByPath(kModes + "/Page2")->activeSelf());
    // A call past the end (a script, not a tap) changes nothing.
    modes.Previous();
    // One step back from index 2 gave 1. The first of these two calls reaches 0 and the second
    // finds no page before it, so the index stays 0.
    modes.Previous();
    EXPECT_EQ(modes.CurrentPageIndex, 0);
    EXPECT_FALSE(previous.interactable);
}

// ---------------------------------------------------------------------------------------------
// Stars of a level

TEST_F(MenuTest, AStarShowsOnlyWhenItIsStoredForTheLevelInTheChosenMode) {
    // A bare object with three children is enough here, as the component finds its stars by path.
    w.Build(R"({"name": "Stars", "components": [{"type": "KDR_MissionStarsStatus", "Star1": "/Stars/S1",
                "Star2": "/Stars/S2", "Star3": "/Stars/S3"}], "children": [{"name": "S1"}, {"name": "S2"}, {"name": "S3"}]})");
    // Mode 0 has stars 1 and 3 and mode 1 only star 2, so reading the wrong mode gives a visibly
    // different pattern.
    w.store().SaveBool("MODE0LEVEL3STAR1", true);
    w.store().SaveBool("MODE0LEVEL3STAR3", true);
    w.store().SaveBool("MODE1LEVEL3STAR2", true);
    auto* stars = w.Get<KDR_MissionStarsStatus>("/Stars");
    auto lit = [&] {
        std::vector<bool> out;
        for (const char* s : {"/Stars/S1", "/Stars/S2", "/Stars/S3"})
            out.push_back(w.world.FindByPath(s)->activeSelf());
        return out;
    };
    KDR_Constants::ModesNumber() = 0;
    stars->SetLevelStarsStatus(4);
    EXPECT_EQ(lit(), (std::vector<bool>{true, false, true}));
    KDR_Constants::ModesNumber() = 1;
    stars->SetLevelStarsStatus(4);
    EXPECT_EQ(lit(), (std::vector<bool>{false, true, false}));
    // Star 2 is still lit from the call before, so this also proves that stars are switched off
    // and not just on.
    stars->SetLevelStarsStatus(5);  // never played
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, false}));
}

// ---------------------------------------------------------------------------------------------
// Mission lines of the level being played

TEST_F(MenuTest, MissionLinesShowTheCurrentLevelsTextsAndTicksPerMode) {
    OpenMenu();  // for the container and its level records
    // M1 and M2 carry the IDs 0 and 1 of the two mission texts checked below. Odd has ID 5, which
    // matches no mission, and must keep its authored text and its tick.
    w.Build(R"({"objects": [
        {"name": "Panel", "components": [{"type": "KDR_MissionStatmentsAndProgress"}], "children": [
            {"name": "M1", "components": [{"type": "KDR_MissionStatementText", "MissionTextID": 0,
              "MissionStatusTick": "/Panel/M1/Tick", "MissionText": "/Panel/M1:Text"}, {"type": "Text"}],
             "children": [{"name": "Tick"}]},
            {"name": "M2", "components": [{"type": "KDR_MissionStatementText", "MissionTextID": 1,
              "MissionStatusTick": "/Panel/M2/Tick", "MissionText": "/Panel/M2:Text"}, {"type": "Text"}],
             "children": [{"name": "Tick"}]},
            {"name": "Odd", "components": [{"type": "KDR_MissionStatementText", "MissionTextID": 5,
              "MissionStatusTick": "/Panel/Odd/Tick", "MissionText": "/Panel/Odd:Text"}, {"type": "Text", "text": "as authored"}],
             "children": [{"name": "Tick"}]}]}]})");
    w.Frames(1);
    KDR_Constants::ModesNumber() = 0;
    // Level 4 reads the LEVEL3 keys, and text ID 1 reads STAR2. So M2 gets its tick, while the
    // star stored for mode 1 must not tick M1.
    KDR_Constants::CurrentlySelectedLevel() = 4;
    w.store().SaveBool("MODE0LEVEL3STAR2", true);
    w.store().SaveBool("MODE1LEVEL3STAR1", true);
    w.Get<KDR_MissionStatmentsAndProgress>("/Panel")->UpdateTheMissionStatmentsAndProgress();
    auto level = KDR_DataContainerFromMenu::CurrentLevel();
    // Stops the test here on a null record, which the next lines would dereference.
    ASSERT_NE(level, nullptr);
    // Comparing with the level record and not with a literal lets the menu's mission texts change
    // without breaking this test.
    EXPECT_EQ(w.Get<Text>("/Panel/M1")->text, level->Mission_1_statment);
    EXPECT_EQ(w.Get<Text>("/Panel/M2")->text, level->Mission_2_statment);
    EXPECT_FALSE(w.world.FindByPath("/Panel/M1/Tick")->activeSelf());
    EXPECT_TRUE(w.world.FindByPath("/Panel/M2/Tick")->activeSelf());
    EXPECT_EQ(w.Get<Text>("/Panel/Odd")->text, "as authored");
    EXPECT_TRUE(w.world.FindByPath("/Panel/Odd/Tick")->activeSelf());
}

}  // namespace
}  // namespace sk::test

namespace sk::test {
namespace {

// The level selection's buttons carry the mission display: each shows its level's stars.
TEST_F(SelectionTest, TheLevelButtonsShowTheStarsEarnedInTheChosenMode) {
    // Everything is stored before the modes screen opens. LEVEL0 in a star key belongs to the
    // button Level1, so that button should show stars 1 and 3.
    w.store().SaveInt("LAST_UNLOCK_LEVEL0", 3);
    w.store().SaveBool("MODE0LEVEL0STAR1", true);
    w.store().SaveBool("MODE0LEVEL0STAR3", true);
    w.store().SaveBool("MODE0LEVEL1STAR2", true);
    // Index 2 is the button Level3, which must stay dark because mode 0 is chosen.
    w.store().SaveBool("MODE1LEVEL2STAR1", true);  // another mode's
    ToModes();
    ASSERT_TRUE(Press(kModes + "/Page1/Mode0"));
    auto lit = [&](int level) {
        std::vector<bool> out;
        for (int s = 1; s <= 3; ++s) {
            GameObject* star = w.world.FindByPath("/Canvas/LevelSelection/List/Level" + std::to_string(level) +
                                                  "/Stars/Star" + std::to_string(s));
            // A star object that is not found counts as unlit, so the null pointer is never
            // dereferenced.
            out.push_back(star && star->activeSelf());
        }
        return out;
    };
    EXPECT_EQ(lit(1), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(lit(2), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(lit(3), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(lit(4), (std::vector<bool>{false, false, false}));
}

}  // namespace
}  // namespace sk::test
