// The paged level grids (layouts A to D) on authored fixture scenes driven by scripts: the page
// they open on, paging and its ends, the look of locked and current levels, what a press chooses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/kdr_constants.h"
#include "core/progress_keys.h"
#include "fixture_game.h"
#include "level_select/kdr_give_numbering_to_level.h"
#include "level_select/kdr_level_selection_three.h"
#include "level_select/kdr_level_selection_three_button.h"
#include "level_select/kdr_level_ui.h"
#include "level_select/kdr_new_level_ui_system.h"
#include "platform/ui/button.h"

// A namespace of its own: the tests of a folder compile together in unity batches, and this
// file's helpers share names with another's.
namespace sk::test::paged_grids_test {
namespace {

constexpr const char* kFixtures = "tests/level_select/fixtures";
constexpr int kGridA = 2, kGridB = 3, kGridC = 4, kGridD = 5;

class Grid : public ::testing::Test {
protected:
    std::unique_ptr<FixtureGame> game_ = std::make_unique<FixtureGame>(kFixtures);
    FixtureGame& game() { return *game_; }
    void Reset() { game_ = std::make_unique<FixtureGame>(kFixtures); }

    void Open(int scene, int lastUnlocked, int mode = 0) {
        if (lastUnlocked > 0) game().store().SaveInt("LAST_UNLOCK_LEVEL" + std::to_string(mode), lastUnlocked);
        game().Start(scene);
        KDR_Constants::ModesNumber() = mode;
        game().Run("frames 1\nshow Menu LevelSelection\nframes 1\n");
    }
    std::string B(int i) { return "/Canvas/LevelSelection/Grid/B" + std::to_string(i); }
    KDR_LevelSelectionThreeButton* ButtonA(int i) { return game().Get<KDR_LevelSelectionThreeButton>(B(i)); }
    // The levels shown by the visible buttons, in order.
    std::vector<int> ShownA(int n) {
        std::vector<int> out;
        for (int i = 1; i <= n; ++i)
            if (game().ActiveAt(B(i))) out.push_back(ButtonA(i)->levelNumber());
        return out;
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i) v.push_back(i);
        return v;
    }
};

struct OpeningCase {
    int lastUnlocked;
    int mode;
    int page;
    std::vector<int> levels;
    bool next, previous;
};

TEST_F(Grid, LayoutAOpensOnThePageOfTheCurrentLevel) {
    // 15 buttons; mode 0 has 40 levels, mode 1 has 30.
    const std::vector<OpeningCase> cases = {
        {15, 0, 0, Range(1, 15), true, false},
        {16, 0, 1, Range(16, 30), true, true},
        {40, 0, 2, Range(31, 40), false, true},
        {0, 0, 0, Range(1, 15), true, false},  // nothing stored: level 1
        // Every level passed (41): the last page rather than an empty one past it.
        {41, 0, 2, Range(31, 40), false, true},
        {30, 1, 1, Range(16, 30), false, true},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE("last unlocked " + std::to_string(c.lastUnlocked) + " mode " + std::to_string(c.mode));
        Reset();
        Open(kGridA, c.lastUnlocked, c.mode);
        auto* grid = game().Get<KDR_LevelSelectionThree>("/Canvas/LevelSelection");
        EXPECT_EQ(grid->ActivePageNumber, c.page);
        EXPECT_EQ(ShownA(15), c.levels);
        EXPECT_EQ(game().ActiveAt("/Canvas/LevelSelection/Next"), c.next);
        EXPECT_EQ(game().ActiveAt("/Canvas/LevelSelection/Previous"), c.previous);
        EXPECT_EQ(KDR_Constants::TotalLevelsInMode(), c.mode == 0 ? 40 : 30);
    }
}

TEST_F(Grid, LayoutAPagesStopAtBothEndsAndShowTheCurrentAndLockedLevels) {
    Open(kGridA, 16);
    // Level 16 is current on page 1: its own picture and overlay; 17 on is locked.
    EXPECT_EQ(ButtonA(1)->BackGroundImage->sprite(), "Active");
    EXPECT_TRUE(game().ActiveAt(B(1) + "/Current"));
    EXPECT_FALSE(ButtonA(1)->locked());
    EXPECT_TRUE(ButtonA(2)->locked());
    EXPECT_EQ(ButtonA(2)->BackGroundImage->sprite(), "Locked");
    EXPECT_TRUE(ButtonA(2)->LockImage->enabled());
    // Odd buttons keep the number of a locked level in view, even ones hide it.
    EXPECT_FALSE(ButtonA(2)->LevelNumberText->enabled());
    EXPECT_TRUE(ButtonA(3)->LevelNumberText->enabled());
    EXPECT_FALSE(game().ActiveAt(B(2) + "/Current"));

    game().Run("press /Canvas/LevelSelection/Next\n");
    EXPECT_EQ(ShownA(15), Range(31, 40));
    EXPECT_FALSE(game().ActiveAt("/Canvas/LevelSelection/Next"));
    EXPECT_FALSE(game().ActiveAt(B(1) + "/Current"));  // level 31 is not the current one
    // The hidden next button refuses a press: no empty page can be reached.
    game().Run("press /Canvas/LevelSelection/Next\n", FixtureGame::Mode::Lenient);
    game().Run("press /Canvas/LevelSelection/Previous\npress /Canvas/LevelSelection/Previous\n");
    EXPECT_EQ(game().TapsAccepted("/Canvas/LevelSelection/Next"), (std::vector<bool>{true, false}));
    EXPECT_EQ(ShownA(15), Range(1, 15));
    EXPECT_FALSE(game().ActiveAt("/Canvas/LevelSelection/Previous"));
    EXPECT_TRUE(game().ActiveAt("/Canvas/LevelSelection/Next"));
    EXPECT_EQ(ButtonA(3)->BackGroundImage->sprite(), "Unlocked");
}

TEST_F(Grid, LayoutAChoosesAnUnlockedLevelAndSaysALockedOneIsLocked) {
    Open(kGridA, 16);
    game().Run("press /Canvas/LevelSelection/Grid/B2\n");
    EXPECT_EQ(game().TextAt("/Canvas/Notification/Small"), "Selected Level is Locked");
    EXPECT_EQ(game().TimesShown("Menu", "Notification"), 1);
    EXPECT_EQ(game().TimesShown("Menu", "Loading"), 0);
    game().Run("wait 0.55\n");
    EXPECT_FALSE(game().ActiveAt("/Canvas/Notification"));  // shown for half a second
    game().Run("press /Canvas/LevelSelection/Grid/B1\n");
    EXPECT_EQ(KDR_Constants::CurrentlySelectedLevel(), 16);
    EXPECT_EQ(game().TimesShown("Menu", "Loading"), 1);
    EXPECT_FALSE(game().ActiveAt("/Canvas/LevelSelection"));
}

TEST_F(Grid, LayoutBIsLayoutAUnderItsOwnName) {
    // 5 buttons over 12 levels, level 7 current.
    Open(kGridB, 7);
    EXPECT_EQ(ShownA(5), Range(6, 10));
    game().Run("press /Canvas/LevelSelection/Next\n");
    EXPECT_EQ(ShownA(5), Range(11, 12));
    EXPECT_FALSE(game().ActiveAt("/Canvas/LevelSelection/Next"));
    game().Run("press /Canvas/LevelSelection/Previous\npress /Canvas/LevelSelection/Grid/B2\n");
    EXPECT_EQ(KDR_Constants::CurrentlySelectedLevel(), 7);
}

TEST_F(Grid, LayoutsAAndBShowTheStarsOfTheLevelOnAButtonThatCarriesThem) {
    struct Case {
        int scene, lastUnlocked;
        const char* button;
        std::vector<std::pair<int, int>> earned;  // (level, star) stored before the grid opens
        std::vector<bool> opening;                // the button's three stars as the grid opens
        std::vector<bool> afterNext;              // and on the next page
    };
    // A: B1 shows level 16 on opening, level 31 on the next page. B: B2 shows 7, then 12.
    const std::vector<Case> cases = {
        {kGridA, 16, "B1", {{16, 1}, {16, 3}, {30, 2}}, {true, false, true}, {false, false, false}},
        {kGridB, 7, "B2", {{7, 2}, {12, 1}, {12, 2}, {12, 3}}, {false, true, false}, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("layout ") + (c.scene == kGridA ? "A" : "B"));
        Reset();
        for (auto [level, star] : c.earned) game().store().SaveBool(ProgressKeys::StarKey(0, level - 1, star), true);
        Open(c.scene, c.lastUnlocked);
        const std::string stars = std::string("/Canvas/LevelSelection/Grid/") + c.button + "/Stars/S";
        auto shown = [&] {
            std::vector<bool> v;
            for (int s = 1; s <= 3; ++s) v.push_back(game().ActiveAt(stars + std::to_string(s)));
            return v;
        };
        EXPECT_EQ(shown(), c.opening);
        game().Run("press /Canvas/LevelSelection/Next\n");
        EXPECT_EQ(shown(), c.afterNext);
    }
}

class GridC : public Grid {
protected:
    std::string C(int i) { return "/Canvas/LevelSelection/Grid/C" + std::to_string(i); }
    KDR_NewLevelUiSystem* Button(int i) { return game().Get<KDR_NewLevelUiSystem>(C(i)); }
    // The numbers shown by the visible children.
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (int i = 1; i <= 10; ++i)
            if (game().ActiveAt(C(i))) out.push_back(Button(i)->levelNumnerUIText->text);
        return out;
    }
    static std::vector<std::string> Numbers(int from, int to) {
        std::vector<std::string> v;
        for (int i = from; i <= to; ++i) v.push_back(std::to_string(i));
        return v;
    }
};

TEST_F(GridC, PagingWrapsAroundAtBothEnds) {
    // 10 children over 25 levels.
    Open(kGridC, 3);
    EXPECT_EQ(Shown(), Numbers(1, 10));
    game().Run("press /Canvas/LevelSelection/Previous\n");
    EXPECT_EQ(Shown(), Numbers(21, 25));
    game().Run("press /Canvas/LevelSelection/Next\n");
    EXPECT_EQ(Shown(), Numbers(1, 10));
    game().Run(
        "press /Canvas/LevelSelection/Next\npress /Canvas/LevelSelection/Next\npress /Canvas/LevelSelection/Next\n");
    EXPECT_EQ(Shown(), Numbers(1, 10));
    // With 30 levels the page before the first is that of levels 21 to 30.
    game().Get<KDR_GiveNumberingToLevel>("/Canvas/LevelSelection/Grid")->MaximumNumbersOfLevels = 30;
    game().Run("press /Canvas/LevelSelection/Previous\n");
    EXPECT_EQ(Shown(), Numbers(21, 30));
}

TEST_F(GridC, LockedButtonsAreNotInteractableAndTheCurrentOnePulsesUntilItsPageIsLeft) {
    Open(kGridC, 13);
    EXPECT_EQ(Shown(), Numbers(11, 20));
    // Level 13 (child 3) is current: it pulses; 14 on are locked and refuse a press.
    EXPECT_TRUE(Button(3)->pulsing());
    EXPECT_FALSE(Button(2)->pulsing());
    EXPECT_TRUE(Button(4)->locked());
    EXPECT_FALSE(Button(4)->gameObject().GetComponent<sk::Button>()->interactable);
    EXPECT_TRUE(game().ActiveAt(C(4) + "/Lock"));
    EXPECT_FALSE(Button(4)->levelNumnerUIText->enabled());
    game().Run("wait 0.2\n");
    EXPECT_GT(Button(3)->transform().localScale().x, 1.0f);
    game().Run("press /Canvas/LevelSelection/Next\n");
    // A child that no longer shows the current level is back at its own scale and still.
    EXPECT_FALSE(Button(3)->pulsing());
    EXPECT_FLOAT_EQ(Button(3)->transform().localScale().x, 1.0f);
    game().Run("wait 0.2\n");
    EXPECT_FLOAT_EQ(Button(3)->transform().localScale().x, 1.0f);
    game().Run("press /Canvas/LevelSelection/Previous\n");
    game().Run("press /Canvas/LevelSelection/Grid/C4\n", FixtureGame::Mode::Lenient);
    game().Run("press /Canvas/LevelSelection/Grid/C2\n");
    EXPECT_EQ(game().TapsAccepted(C(4)), std::vector<bool>{false});
    // Numbered from the level index: the second child of the page of 11 to 20 is level 12.
    EXPECT_EQ(KDR_Constants::CurrentlySelectedLevel(), 12);
    EXPECT_EQ(game().TimesShown("Menu", "Loading"), 1);
}

TEST_F(GridC, EveryLevelPassedOpensTheLastPage) {
    Open(kGridC, 26);
    EXPECT_EQ(Shown(), Numbers(21, 25));
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(Button(i)->locked()) << i;
}

TEST_F(Grid, LayoutDNumbersItsChildrenFromTheirPlaceAndOpensTheFinalPlayMenu) {
    Open(kGridD, 3);
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        auto* b = game().Get<KDR_Level_UI>("/Canvas/LevelSelection/Grid/D" + std::to_string(i));
        EXPECT_EQ(b->LevelNumber, i - 1);
        EXPECT_EQ(b->locked(), i > 3);
        EXPECT_EQ(b->levelNumnerUIText->enabled(), i <= 3);
        if (i <= 3) {
            EXPECT_EQ(b->levelNumnerUIText->text, std::to_string(i));
        }
    }
    // The authoring aid names the level objects by their place.
    game().Run("call KDR_RenameLevels Renamelevels\n");
    EXPECT_NE(game().world().FindByPath("/Canvas/LevelSelection/Grid/Level (6)"), nullptr);

    game().Run("press \"/Canvas/LevelSelection/Grid/Level (5)\"\n");
    EXPECT_EQ(game().TimesShown("Menu", "FinalPlaySubMenu"), 0);
    EXPECT_TRUE(game().Logged("Level 5 is locked"));
    game().Run("press \"/Canvas/LevelSelection/Grid/Level (3)\"\n");
    EXPECT_EQ(KDR_Constants::CurrentlySelectedLevel(), 3);
    EXPECT_EQ(game().TimesShown("Menu", "FinalPlaySubMenu"), 1);
    EXPECT_EQ(game().TimesShown("Menu", "Loading"), 0);
}

}  // namespace
}  // namespace sk::test::paged_grids_test
