// Character selection, the final play menu's purchases and the sound button, in the default
// menu scene.
#include "menu_fixture.h"
#include "menus/character_selection.h"
#include "menus/final_play_menu.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/world.h"
#include "platform/save/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <nlohmann/json.hpp>

namespace sk::test {
namespace {

// Presses its way through character selection, the final play menu's purchases and the sound
// button, then compares what is shown with what is stored. The helpers choose the way in: with
// nothing stored the menu stops at the privacy screen, which leads on to character selection,
// while the stored flags lead to Start. Coins, the picked character and the sound setting live in
// the save store, but lives, bullets and the chosen level are KDR_Constants globals. Store values
// a test depends on are written before the menu opens. The last test joins the parts, from
// choosing a level to the loaded gameplay scene.
const std::string kCards = "/Canvas/CharacterSelection/Cards/Character";
const std::string kProfiles = "/Canvas/CharacterSelection/Profile/Profile";

class CharacterTest : public MenuTest {
protected:
    // No flags are stored here, so the privacy screen comes up and has to be accepted before the
    // cards can be pressed.
    void ToCharacterSelection() {
        OpenMenu();
        ASSERT_GT(UntilShown("Privacypolicy", 10), 0);
        ASSERT_TRUE(Press("/Canvas/Privacypolicy/Accept"));
        w.Frames(1);
    }
    bool Active(const std::string& path) { return w.world.FindByPath(path)->activeSelf(); }
    // Entry i belongs to character i, so a pick of card 1 reads {false, true, false}.
    std::vector<bool> Glows() {
        std::vector<bool> out;
        for (int i = 0; i < 3; ++i) out.push_back(Active(kCards + std::to_string(i) + "/Glow"));
        return out;
    }
    std::vector<bool> Profiles() {
        std::vector<bool> out;
        for (int i = 0; i < 3; ++i) out.push_back(Active(kProfiles + std::to_string(i)));
        return out;
    }
    // Gives the live component, so each call sees the state after the latest press.
    Button& Continue() { return *w.Get<Button>("/Canvas/CharacterSelection/Continue"); }
};

TEST_F(CharacterTest, WithNoPickStoredTheThirdProfileShowsAndContinueWaitsForAPick) {
    ToCharacterSelection();
    // Without a pick the third panel is on show although no card glows; only a press on a card
    // makes the two agree.
    EXPECT_EQ(Profiles(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Glows(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(Continue().interactable);
    EXPECT_FALSE(Press("/Canvas/CharacterSelection/Continue"));
}

TEST_F(CharacterTest, ALaterPickReplacesTheEarlierOneInGlowPanelAndStore) {
    ToCharacterSelection();
    ASSERT_TRUE(Press(kCards + "0"));
    ASSERT_TRUE(Press(kCards + "1"));
    EXPECT_EQ(Glows(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Profiles(), (std::vector<bool>{false, true, false}));
    // Characters are stored from 0, so the second card gives 1.
    EXPECT_EQ(w.store().LoadInt("CHARACTER_ID"), 1);
    EXPECT_TRUE(Continue().interactable);
}

TEST_F(CharacterTest, TheScaleAnimationShrinksEveryCardThenGrowsThePickedOne) {
    ToCharacterSelection();
    ASSERT_TRUE(Press(kCards + "2"));
    auto scale = [&](int i) { return w.world.FindByPath(kCards + std::to_string(i))->transform().localScale().x; };
    // The shrink to 0.9 takes a tenth of a second. The extra frame carries the picked card just
    // into its growth, hence the narrow range checked for it below.
    w.Seconds(0.1 + kFrame);
    EXPECT_NEAR(scale(0), 0.9f, 1e-3f);
    EXPECT_NEAR(scale(1), 0.9f, 1e-3f);
    // The picked card reached 0.9 with the others and has just begun to grow.
    EXPECT_GT(scale(2), 0.9f);
    EXPECT_LT(scale(2), 0.95f);
    // By now the growth has ended at 1.1, while the cards not picked stay at 0.9.
    w.Seconds(0.3);
    EXPECT_NEAR(scale(2), 1.1f, 1e-3f);
    EXPECT_NEAR(scale(0), 0.9f, 1e-3f);
}

TEST_F(CharacterTest, WithNeitherMarkThePickIsStoredButNothingShowsAndContinueStaysOff) {
    ToCharacterSelection();
    auto* screen = w.Get<KDR_CharacterSelectionScreen>("/Canvas/CharacterSelection");
    // Both marks are turned off on the open screen, before the pick. The pick is still stored, but
    // glow, panel and Continue all stay as they were, so with neither mark a player cannot go on.
    screen->UseGlow = false;
    screen->UseScaleAnimation = false;
    ASSERT_TRUE(Press(kCards + "1"));
    EXPECT_EQ(w.store().LoadInt("CHARACTER_ID"), 1);
    EXPECT_EQ(Glows(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Profiles(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(Continue().interactable);
}

// ---------------------------------------------------------------------------------------------
// The final play menu

class PlayMenuTest : public MenuTest {
protected:
    // Coins are saved before the menu opens. The final play menu is then shown through the screen
    // manager, without choosing a mode or level, so purchases are tested on their own.
    void Open(int coins) {
        w.store().SaveInt("COINS", coins);
        w.store().SaveBool("PRIVACYPOLICY", true);
        KDR_Constants::AppOpened() = true;
        OpenMenu();
        ASSERT_GT(UntilShown("Start", 2), 0);
        w.world.Get<ScreenManager>().Show("Menu", "FinalPlaySubMenu");
        w.Frames(1);
    }
    std::string TextAt(const std::string& path) { return w.Get<Text>(path)->text; }
    // Reads the store and not the label, so the top bar's texts have to be checked separately.
    int Coins() { return w.store().LoadInt("COINS"); }
    // Ends in a slash, so callers add just the object's name.
    const std::string kMenu = "/Canvas/FinalPlaySubMenu/";
};

TEST_F(PlayMenuTest, LivesDoubleInPriceUpToTheCapOfFive) {
    Open(1000);
    EXPECT_EQ(TextAt(kMenu + "LifePrice"), "100");
    ASSERT_TRUE(Press(kMenu + "AddLife"));
    // The first life costs 100 and the second 200: 1000 becomes 900, then 700.
    EXPECT_EQ(Coins(), 900);
    EXPECT_EQ(KDR_Constants::_CurrentLives(), 4);
    EXPECT_EQ(TextAt(kMenu + "LifePrice"), "200");
    EXPECT_EQ(TextAt("/Canvas/TopBar/Lives"), "4");
    EXPECT_EQ(TextAt("/Canvas/TopBar/Coins"), "900");
    ASSERT_TRUE(Press(kMenu + "AddLife"));
    EXPECT_EQ(Coins(), 700);
    EXPECT_EQ(KDR_Constants::_CurrentLives(), 5);
    EXPECT_EQ(TextAt(kMenu + "LifePrice"), "Max added");
    // At five lives the cap refuses the press, not the purse: 700 coins are left.
    EXPECT_FALSE(Press(kMenu + "AddLife"));
}

TEST_F(PlayMenuTest, BulletsComeInTwentiesAtDoublingPricesWithNoCap) {
    Open(1000);
    ASSERT_TRUE(Press(kMenu + "AddBullets"));
    ASSERT_TRUE(Press(kMenu + "AddBullets"));
    // Two packs cost 50 and 100, leaving 850 coins, and add 20 bullets each to the 15 at the
    // start, which makes 55. The next pack is priced at 200.
    EXPECT_EQ(Coins(), 1000 - 50 - 100);
    EXPECT_EQ(KDR_Constants::CurrentNumberOfBullets(), 15 + 40);
    EXPECT_EQ(TextAt(kMenu + "BulletPrice"), "200");
    EXPECT_EQ(TextAt("/Canvas/TopBar/Bullets"), "55");
}

TEST_F(PlayMenuTest, ExactlyThePriceBuysAndLeavesNothing) {
    // The first life costs 100, so this purse is the smallest that can buy it.
    Open(100);
    ASSERT_TRUE(Press(kMenu + "AddLife"));
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(KDR_Constants::_CurrentLives(), 4);
}

TEST_F(PlayMenuTest, TooFewCoinsTakeNothingAndOpenTheCoinsForAVideoScreen) {
    // One coin short of the first pack's price of 50.
    Open(49);
    // Drops the screen changes made by Open, so the comparison below sees only those of the
    // refused purchase.
    w.world.trace().Clear();
    ASSERT_TRUE(Press(kMenu + "AddBullets"));
    EXPECT_EQ(Coins(), 49);
    EXPECT_EQ(KDR_Constants::CurrentNumberOfBullets(), 15);
    EXPECT_EQ(ScreenChanges(),
              (std::vector<std::string>{"Menu/AddCoinsWatchVideo shown", "Menu/FinalPlaySubMenu hidden"}));
    // Its back button returns to the purchases.
    ASSERT_TRUE(Press("/Canvas/AddCoinsWatchVideo/Back"));
    EXPECT_TRUE(Shown("FinalPlaySubMenu"));
}

// ---------------------------------------------------------------------------------------------
// Sound

TEST_F(MenuTest, SoundIsOnForANewPlayerAndTheButtonFlipsItWithAClickHeardOnlyWhenOn) {
    OpenMenu();
    // The test stores no sound setting itself, so this is the state a new player gets.
    EXPECT_TRUE(w.store().LoadBool("SOUND"));
    const std::string sound = "/Canvas/TopBar/Sound";
    EXPECT_TRUE(w.Get<Image>(sound + "/On")->enabled());
    EXPECT_FALSE(w.Get<Image>(sound + "/Off")->enabled());
    // The listener's volume is static and shared by the whole process, so it is read without going
    // through the world.
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    ASSERT_TRUE(Press(sound));
    EXPECT_FALSE(w.store().LoadBool("SOUND"));
    EXPECT_FALSE(w.Get<Image>(sound + "/On")->enabled());
    EXPECT_TRUE(w.Get<Image>(sound + "/Off")->enabled());
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    ASSERT_TRUE(Press(sound));
    EXPECT_TRUE(w.store().LoadBool("SOUND"));
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    int clicks = 0;
    // Trace lines without a clip are skipped before the name is compared. Both presses leave a
    // click in the trace, even the one that turns sound off; whether it is heard depends on the
    // listener's volume, which is then 0.
    for (auto& l : w.Trace("sound")) clicks += l.contains("clip") && l["clip"] == "click";
    EXPECT_EQ(clicks, 2);
}

TEST_F(MenuTest, AMutedPlayerStartsMuted) {
    // Has to be stored before the menu opens, as the volume is checked right after with no press
    // in between.
    w.store().SaveBool("SOUND", false);
    OpenMenu();
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_TRUE(w.Get<Image>("/Canvas/TopBar/Sound/Off")->enabled());
    // The static volume would outlive this test, so it is put back to full for those that follow.
    AudioListener::set_volume(1);
}

}  // namespace
}  // namespace sk::test

namespace sk::test {
namespace {

// The default menu's way to a level passes the final play menu: a chosen level opens it, lives
// bought there are paid for, and its play button loads the chosen level.
TEST_F(PlayMenuTest, AChosenLevelOpensTheFinalPlayMenuWhosePlayLoadsIt) {
    // Open is not used because it shows the final play menu directly; here the menu must come up
    // through the choice of a level.
    w.store().SaveInt("COINS", 1000);
    w.store().SaveBool("PRIVACYPOLICY", true);
    KDR_Constants::AppOpened() = true;
    OpenMenu();
    ASSERT_GT(UntilShown("Start", 2), 0);
    ASSERT_TRUE(Press("/Canvas/Start/Play"));
    ASSERT_TRUE(Press("/Canvas/ModesScreen/Page1/Mode0"));
    w.Frames(1);
    ASSERT_TRUE(Press("/Canvas/LevelSelection/List/Level1"));
    EXPECT_EQ(KDR_Constants::CurrentlySelectedLevel(), 1);
    EXPECT_TRUE(Shown("FinalPlaySubMenu"));
    // Choosing a level must not start loading yet: that waits for the Play button below.
    EXPECT_FALSE(Shown("Loading"));
    EXPECT_FALSE(Shown("LevelSelection"));
    ASSERT_TRUE(Press(kMenu + "AddLife"));
    EXPECT_EQ(Coins(), 900);
    ASSERT_TRUE(Press(kMenu + "Play"));
    EXPECT_TRUE(Shown("Loading"));
    EXPECT_FALSE(Shown("FinalPlaySubMenu"));
    // Runs frame by frame until gameplay scene 1 is active, for 600 frames at most. A load that
    // never ends then fails the check below instead of hanging the test.
    for (int i = 0; i < 60 * 10 && w.world.Get<SceneManager>().activeSceneIndex() != 1; ++i) w.Frames(1);
    EXPECT_EQ(w.world.Get<SceneManager>().activeSceneIndex(), 1);
    // The choice must survive the change of scene, with the purchase made in between.
    EXPECT_EQ(KDR_Constants::CurrentlySelectedLevel(), 1);
}

}  // namespace
}  // namespace sk::test
