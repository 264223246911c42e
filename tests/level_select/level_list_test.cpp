// The scrolling level list, automatic and manual, on authored fixture scenes driven by scripts:
// which buttons are locked, where the list snaps to, when it shows, and what a press chooses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/kdr_constants.h"
#include "fixture_game.h"
#include "level_select/kdr_level_selection_four.h"
#include "level_select/kdr_level_selection_four_button.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace sk::test {
namespace {

constexpr const char* kFixtures = "tests/level_select/fixtures";
constexpr const char* kContent = "/Canvas/LevelSelection/Scroll/Content";

// Level buttons are 100 wide with 20 between them, from the content's left edge (its pivot).
float HomeOffsetOf(int level) { return -(50.0f + 120.0f * static_cast<float>(level - 1)); }

class AutomaticList : public ::testing::Test {
protected:
    FixtureGame game{kFixtures};

    void Open(int lastUnlocked, int mode = 0) {
        if (lastUnlocked > 0) game.store().SaveInt("LAST_UNLOCK_LEVEL" + std::to_string(mode), lastUnlocked);
        game.Start(0);
        KDR_Constants::ModesNumber() = mode;
        game.Run("frames 1\nshow Menu LevelSelection\n");
    }
    std::vector<KDR_LevelSelectionFourButton*> Buttons() {
        std::vector<KDR_LevelSelectionFourButton*> out;
        for (Transform* c : game.world().FindByPath(kContent)->transform().children())
            if (!c->gameObject().destroyed())
                out.push_back(c->gameObject().GetComponent<KDR_LevelSelectionFourButton>());
        return out;
    }
    float Alpha() { return game.Get<CanvasGroup>(kContent)->alpha; }
    Vector2 ContentAt() { return game.Get<RectTransform>(kContent)->anchoredPosition(); }
};

TEST_F(AutomaticList, TenLevelsWithFourUnlockedSnapToTheFourthAndShowHalfASecondLater) {
    Open(4);
    auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 10u);
    EXPECT_EQ(KDR_Constants::TotalLevelsInMode(), 10);
    EXPECT_EQ(game.TextAt("/Canvas/LevelSelection/ModeName"), "Forest");
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        KDR_LevelSelectionFourButton* b = buttons[static_cast<size_t>(i - 1)];
        EXPECT_EQ(b->LevelNumber, i);
        EXPECT_EQ(b->LevelNumberText->text, std::to_string(i));
        EXPECT_EQ(b->BGImage->sprite(), "ForestBG");
        const bool locked = i > 4;
        EXPECT_EQ(b->gameObject().GetComponent<Button>()->interactable, !locked);
        EXPECT_EQ(b->LockImage->enabled(), locked);
        // The template hides the number of a locked level.
        EXPECT_EQ(b->LevelNumberText->enabled(), !locked);
        EXPECT_FLOAT_EQ(b->transform().localScale().x, i == 4 ? 1.3f : 1.0f);
    }
    // Invisible until the snap is done: 0.25 s to lay out, 0.25 s more to show.
    EXPECT_EQ(Alpha(), 0);
    game.Run("wait 0.3\n");
    EXPECT_FLOAT_EQ(ContentAt().x, HomeOffsetOf(4));
    EXPECT_FLOAT_EQ(ContentAt().y, 0);
    EXPECT_EQ(Alpha(), 0);
    game.Run("wait 0.25\n");
    EXPECT_EQ(Alpha(), 1);
    EXPECT_FLOAT_EQ(buttons[3]->transform().localScale().x, 1.2f);
}

TEST_F(AutomaticList, APressChoosesItsLevelAndALockedButtonRefusesThePress) {
    Open(4);
    game.Run(
        "wait 0.6\n"
        "press /Canvas/LevelSelection/Scroll/Content/Level1\n");
    EXPECT_EQ(KDR_Constants::CurrentlySelectedLevel(), 1);
    EXPECT_EQ(game.TimesShown("Menu", "Loading"), 1);
    EXPECT_FALSE(game.ActiveAt("/Canvas/LevelSelection"));

    // Level 7 is locked: its button is not interactable, and a call round it is refused too.
    KDR_Constants::CurrentlySelectedLevel() = 0;
    Buttons()[6]->SelectLevelAndProceedAutomatic();
    EXPECT_EQ(KDR_Constants::CurrentlySelectedLevel(), 0);
    EXPECT_FALSE(Buttons()[6]->gameObject().GetComponent<Button>()->IsInteractable());
    Buttons()[2]->SelectLevelAndProceedAutomatic();
    EXPECT_EQ(KDR_Constants::CurrentlySelectedLevel(), 3);
}

// Every level of the mode passed: the stored value is one past the last level, so no button is
// the current one. The list still snaps (to the last level) and still becomes visible.
TEST_F(AutomaticList, EveryLevelPassedSnapsToTheLastLevelAndStillShows) {
    Open(11);
    auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 10u);
    for (auto* b : buttons) EXPECT_TRUE(b->gameObject().GetComponent<Button>()->interactable) << b->LevelNumber;
    game.Run("wait 0.6\n");
    EXPECT_FLOAT_EQ(ContentAt().x, HomeOffsetOf(10));
    EXPECT_EQ(Alpha(), 1);
    for (auto* b : buttons) EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.0f) << b->LevelNumber;
}

TEST_F(AutomaticList, BuildingAgainAfterClearingGivesOneSetOfTheOtherModesButtons) {
    Open(2);
    game.Run("wait 0.6\npress /Canvas/LevelSelection/Clear\nframes 1\n");
    EXPECT_TRUE(Buttons().empty());
    KDR_Constants::ModesNumber() = 1;
    game.Run("call KDR_LevelSelectionFour SetModeInfoAutomatic\nwait 0.6\n");
    auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->BGImage->sprite(), "DesertBG");
    EXPECT_EQ(game.TextAt("/Canvas/LevelSelection/ModeName"), "Desert");
    // Mode 1 has no progress: level 1 is the current one.
    EXPECT_FLOAT_EQ(ContentAt().x, HomeOffsetOf(1));
    EXPECT_FALSE(buttons[1]->gameObject().GetComponent<Button>()->interactable);
    EXPECT_EQ(KDR_Constants::TotalLevelsInMode(), 3);
}

class ManualList : public ::testing::Test {
protected:
    FixtureGame game{kFixtures};

    void Open(int lastUnlocked) {
        if (lastUnlocked > 0) game.store().SaveInt("LAST_UNLOCK_LEVEL0", lastUnlocked);
        game.Start(1);
        game.Run("frames 1\nshow Menu LevelSelection\n");
    }
    KDR_LevelSelectionFourButton* Button(int n) {
        return game.Get<KDR_LevelSelectionFourButton>(std::string(kContent) + "/L" + std::to_string(n));
    }
};

TEST_F(ManualList, NoProgressMakesTheFirstButtonCurrentAndLocksTheRestWithoutNumbers) {
    Open(0);
    EXPECT_EQ(KDR_Constants::TotalLevelsInMode(), 20);
    KDR_LevelSelectionFourButton* first = Button(1);
    EXPECT_EQ(first->LevelNumber, 0);
    EXPECT_EQ(first->LevelNumberText->text, "1");
    EXPECT_TRUE(first->LevelNumberText->enabled());
    EXPECT_EQ(first->BGImage->sprite(), "Active");
    EXPECT_FALSE(first->LockImage->enabled());
    EXPECT_FLOAT_EQ(first->transform().localScale().x, 1.3f);
    for (int n = 2; n <= 20; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Button(n)->BGImage->sprite(), "Locked");
        EXPECT_FALSE(Button(n)->LevelNumberText->enabled());
        EXPECT_TRUE(Button(n)->LockImage->enabled());
        EXPECT_FALSE(Button(n)->gameObject().GetComponent<sk::Button>()->interactable);
    }
    // The list is hidden while it is placed and shown half a second later, scrolled to level 1.
    EXPECT_FALSE(game.ActiveAt(kContent));
    game.Run("wait 0.55\n");
    EXPECT_TRUE(game.ActiveAt(kContent));
    EXPECT_FLOAT_EQ(game.Get<RectTransform>(kContent)->anchoredPosition().x, HomeOffsetOf(1));
}

TEST_F(ManualList, ThePassedCurrentAndLockedButtonsAndWhatTheThirdChooses) {
    Open(5);
    game.Run("wait 0.55\n");
    EXPECT_EQ(Button(3)->BGImage->sprite(), "Unlocked");
    EXPECT_EQ(Button(5)->BGImage->sprite(), "Active");
    EXPECT_EQ(Button(6)->BGImage->sprite(), "Locked");
    EXPECT_FLOAT_EQ(game.Get<RectTransform>(kContent)->anchoredPosition().x, HomeOffsetOf(5));
    game.Run("press /Canvas/LevelSelection/Scroll/Content/L6\n", FixtureGame::Mode::Lenient);
    game.Run("press /Canvas/LevelSelection/Scroll/Content/L3\n");
    EXPECT_EQ(game.TapsAccepted("/Canvas/LevelSelection/Scroll/Content/L6"), std::vector<bool>{false});
    // The manual buttons count from index 0: the third one is level 3.
    EXPECT_EQ(KDR_Constants::CurrentlySelectedLevel(), 3);
    EXPECT_EQ(game.TimesShown("Menu", "Loading"), 1);
}

TEST_F(ManualList, EveryLevelPassedSnapsToTheLastButton) {
    Open(21);
    game.Run("wait 0.55\n");
    EXPECT_TRUE(game.ActiveAt(kContent));
    EXPECT_FLOAT_EQ(game.Get<RectTransform>(kContent)->anchoredPosition().x, HomeOffsetOf(20));
    EXPECT_EQ(Button(20)->BGImage->sprite(), "Unlocked");
}

}  // namespace
}  // namespace sk::test
