// The object shop on authored fixture scenes (scrolling row, on-screen buttons, next/previous),
// driven by scripts and judged by the store, the trace and what the screen shows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/kdr_constants.h"
#include "fixture_game.h"
#include "menus/kdr_property_fill.h"
#include "menus/kdr_selectable_button_properties.h"
#include "menus/kdr_selectable_info.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "recording_store.h"

namespace sk::test {
namespace {

constexpr const char* kFixtures = "tests/menus/fixtures";
constexpr int kRow = 0, kOnScreen = 1, kPaging = 2;
constexpr const char* kShop = "/Canvas/ObjectSelection";

// The fixture catalogue: 0 Carbine (free), 1 Marksman 500 (offer), 2 Assault 300, 3 Railgun 2500
// (only through the offer), 4 LMG 1500 (only-offer flag without the offer flag). Of the five
// promoted games the last is installed.
class Shop : public ::testing::Test {
protected:
    std::unique_ptr<FixtureGame> game_;
    FixtureGame& game() { return *game_; }

    // A store as the main menu leaves it: the free object unlocked, the others locked.
    void Open(int scene, int coins = 1000, bool menuKeys = true) {
        game_ = std::make_unique<FixtureGame>(kFixtures);
        auto recording = std::make_unique<RecordingStore>();
        recorder_ = recording.get();
        game().world().SetStore(std::move(recording));
        game().store().SaveInt("COINS", coins);
        if (menuKeys)
            for (int i = 0; i < 5; ++i) game().store().SaveBool("OBJECT_LOCK" + std::to_string(i), i != 0);
        seeded_ = game().Trace("store").size();
        game().Start(scene);
        game().Run("frames 1\n");
    }
    KDR_Selectable_Info* Info() { return game().Get<KDR_Selectable_Info>(kShop); }
    std::string Path(const std::string& rel) { return std::string(kShop) + "/" + rel; }
    // Which of Use, Buy, Demo, Offer and the offer note are shown.
    std::string StateButtons() {
        std::string s;
        for (const char* b : {"Buttons/Use", "Buttons/Buy", "Buttons/Demo", "Buttons/Offer", "OfferNote"})
            if (game().ActiveAt(Path(b)))
                s += std::string(s.empty() ? "" : " ") + (std::string(b).substr(std::string(b).rfind('/') + 1));
        return s;
    }
    void Show(int n) { game().Run("call KDR_Selectable_Info CheckInfoForScroll " + std::to_string(n) + "\n"); }
    // Store lines written after the seeding, as "KEY=value".
    std::vector<std::string> Writes() {
        std::vector<std::string> out;
        auto lines = game().Trace("store");
        for (size_t i = seeded_; i < lines.size(); ++i)
            out.push_back(lines[i]["key"].get<std::string>() + "=" + lines[i]["value"].dump());
        return out;
    }
    size_t seeded_ = 0;
    RecordingStore* recorder_ = nullptr;
};

TEST_F(Shop, FirstFrameLocksWhatIsMissingAndAssignsOfferGamesFromTheEndSkippingInstalledOnes) {
    game_ = std::make_unique<FixtureGame>(kFixtures);
    game().store().SaveBool("OBJECT_LOCK0", false);
    game().Start(kPaging);
    game().Run("frames 1\n");
    // The existing key is left alone; the missing ones are filled as locked. The offer objects
    // (1, 3, and 4 with only the only-offer flag) get games 3, 2 and 1: game 4 is installed.
    EXPECT_EQ(Writes(),
              (std::vector<std::string>{"OBJECT_LOCK0=false", "OBJECT_LOCK1=true", "OBJECT_LOCK2=true",
                                        "OBJECT_LOCK3=true", "OBJECT_LOCK4=true", "SUPPER_OFFER_SET=true",
                                        "SELECTED_OBJECT_OFF1=3", "SELECTED_OBJECT_OFF3=2", "SELECTED_OBJECT_OFF4=1"}));
    // The flag and its games are one change, made in one frame.
    auto lines = game().Trace("store");
    EXPECT_EQ(lines[5]["f"], lines[8]["f"]);
    EXPECT_FALSE(game().store().HasKey("SELECTED_OBJECT_OFF2"));

    // Once assigned, never again.
    game_ = std::make_unique<FixtureGame>(kFixtures);
    game().store().SaveBool("SUPPER_OFFER_SET", true);
    game().store().SaveInt("SELECTED_OBJECT_OFF1", 0);
    game().Start(kPaging);
    game().Run("frames 1\n");
    EXPECT_EQ(game().store().LoadInt("SELECTED_OBJECT_OFF1"), 0);
    EXPECT_FALSE(game().store().HasKey("SELECTED_OBJECT_OFF3"));
}

TEST_F(Shop, NextAndPreviousWrapAroundAndOpenOnTheFirstObjectWhateverIsStored) {
    game_ = std::make_unique<FixtureGame>(kFixtures);
    game().store().SaveInt("SELECTED_OBJECT", 3);
    game().Start(kPaging);
    game().Run("frames 1\nshow Menu ObjectSelection\n");
    EXPECT_EQ(Info()->shownObjectNumber(), 0);
    EXPECT_EQ(game().TextAt(Path("Name")), "Carbine");
    game().Run("press /Canvas/ObjectSelection/Previous\n");
    EXPECT_EQ(game().TextAt(Path("Name")), "LMG");
    game().Run("press /Canvas/ObjectSelection/Next\n");
    EXPECT_EQ(game().TextAt(Path("Name")), "Carbine");
    game().Run("press /Canvas/ObjectSelection/Next\npress /Canvas/ObjectSelection/Next\n");
    EXPECT_EQ(game().TextAt(Path("Name")), "Assault");
    EXPECT_EQ(Info()->shownObjectNumber(), 2);
}

TEST_F(Shop, ShowingAnObjectFillsItsBarsShakesTheirLabelsAndSetsTheButtonsForItsState) {
    Open(kPaging);
    struct Case {
        int object;
        const char* name;
        const char* buttons;
        const char* price;
    };
    const std::vector<Case> cases = {
        {0, "Carbine", "Use", nullptr},            // owned
        {1, "Marksman", "Buy Demo Offer", "500"},  // locked, its offer game not installed
        {2, "Assault", "Buy Demo", "300"},         // locked, no offer
        {3, "Railgun", "Offer", "2500"},           // only through the offer
        {4, "LMG", "Buy Demo", "1500"},            // only-offer flag alone: ordinary buy buttons
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.object);
        EXPECT_EQ(game().TextAt(Path("Name")), c.name);
        EXPECT_EQ(StateButtons(), c.buttons);
        if (c.price) {
            EXPECT_EQ(game().TextAt(Path("Price")), c.price);
        }
    }
    Show(1);
    EXPECT_FLOAT_EQ(game().Get<Image>(Path("Bars/Bar1/Fill"))->fillAmount(), 0.60f);
    EXPECT_FLOAT_EQ(game().Get<Image>(Path("Bars/Bar2/Fill"))->fillAmount(), 0.55f);
    EXPECT_FLOAT_EQ(game().Get<Image>(Path("Bars/Bar3/Fill"))->fillAmount(), 0.17f);
    Transform& label = game().world().FindByPath(Path("Bars/Bar1/Label"))->transform();
    game().Run("frames 2\n");
    EXPECT_NE(label.localScale(), Vector3::one());  // shaking
    game().Run("wait 0.15\n");
    EXPECT_EQ(label.localScale(), Vector3::one());  // a tenth of a second, then back
    // The state buttons close up: the first one shown takes the first place of the row.
    const float first = game().Get<RectTransform>(Path("Buttons/Use"))->anchoredPosition().x;
    Show(0);
    EXPECT_FLOAT_EQ(game().Get<RectTransform>(Path("Buttons/Use"))->anchoredPosition().x, first);
    Show(2);
    EXPECT_FLOAT_EQ(game().Get<RectTransform>(Path("Buttons/Buy"))->anchoredPosition().x, first);
}

TEST_F(Shop, TooFewCoinsSayHowManyAreMissingAndChangeNothing) {
    Open(kPaging, 300);
    Show(1);
    game().Run("press /Canvas/ObjectSelection/Buttons/Buy\n");
    EXPECT_EQ(game().TextAt("/Canvas/Notification/Small"), "You need 200 more coins");
    EXPECT_EQ(game().TimesShown("Menu", "Notification"), 1);
    EXPECT_FALSE(KDR_Constants::EnoughCoinToBuy());
    EXPECT_EQ(game().store().LoadInt("COINS"), 300);
    EXPECT_TRUE(game().store().LoadBool("OBJECT_LOCK1"));
    EXPECT_EQ(StateButtons(), "Buy Demo Offer");
    game().Run("wait 2.45\n");
    EXPECT_TRUE(game().ActiveAt("/Canvas/Notification"));
    game().Run("wait 0.1\n");
    EXPECT_FALSE(game().ActiveAt("/Canvas/Notification"));  // shown for 2.5 s
}

TEST_F(Shop, TheExactPriceBuysTheObjectDownToNoCoinsInOneChange) {
    Open(kPaging, 500);
    Show(1);
    const size_t before = game().Trace("store").size();
    game().Run("press /Canvas/ObjectSelection/Buttons/Buy\n");
    EXPECT_TRUE(KDR_Constants::EnoughCoinToBuy());
    auto lines = game().Trace("store");
    ASSERT_EQ(lines.size(), before + 2);
    EXPECT_EQ(lines[before]["key"], "OBJECT_LOCK1");
    EXPECT_EQ(lines[before]["value"], false);
    EXPECT_EQ(lines[before + 1]["key"], "COINS");
    EXPECT_EQ(lines[before + 1]["value"], 0);
    EXPECT_EQ(lines[before]["f"], lines[before + 1]["f"]);
    // One change of the store, not two saves that happen to share a frame.
    const auto commits = recorder_->CommitsOf("OBJECT_LOCK1");
    ASSERT_EQ(commits.size(), 2u);  // the seeding, then the purchase
    EXPECT_EQ(commits[1],
              (std::vector<StoreEntry>{StoreEntry::Bool("OBJECT_LOCK1", false), StoreEntry::Int("COINS", 0)}));
    EXPECT_EQ(StateButtons(), "Use");
    // Owned now: a second purchase takes nothing.
    game().Run("call KDR_Selectable_Info BuyObjectWithCoinButtonPressed\n");
    EXPECT_EQ(game().Trace("store").size(), before + 2);
    EXPECT_EQ(game().store().LoadInt("COINS"), 0);
    // Using it makes it the object the next level hands out.
    game().Run("press /Canvas/ObjectSelection/Buttons/Use\n");
    EXPECT_EQ(KDR_Constants::CurrenlySelectedObject(), 1);
    EXPECT_EQ(game().store().LoadInt("SELECTED_OBJECT"), 1);
    EXPECT_TRUE(game().store().LoadBool("USING_OBJECT_FROM_MENU"));
}

TEST_F(Shop, AWatchedVideoLendsTheObjectWithoutUnlockingOrStoringTheChoice) {
    Open(kPaging, 100);
    Show(2);
    // The shop hears completed videos only while it is enabled.
    game().Run(
        "hide Menu ObjectSelection\ncall KDR_EventRaser RaseEventViaString REWARDED_VIDEO_COMPLETED\n"
        "show Menu ObjectSelection\n");
    EXPECT_FALSE(KDR_Constants::UsingTemporayVehical());
    Show(2);
    game().Run("call KDR_EventRaser RaseEventViaString REWARDED_VIDEO_COMPLETED\n");
    EXPECT_TRUE(KDR_Constants::UsingTemporayVehical());
    EXPECT_EQ(StateButtons(), "Use");
    const size_t before = game().Trace("store").size();
    game().Run("press /Canvas/ObjectSelection/Buttons/Use\n");
    EXPECT_EQ(KDR_Constants::CurrenlySelectedObject(), 2);
    auto lines = game().Trace("store");
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_EQ(lines[before]["key"], "USING_OBJECT_FROM_MENU");
    EXPECT_TRUE(game().store().LoadBool("OBJECT_LOCK2"));
    EXPECT_FALSE(game().store().HasKey("SELECTED_OBJECT"));
}

TEST_F(Shop, TheOfferOpensItsScreenAndAnInstalledOfferGameMakesTheObjectUsableButNotOwned) {
    Open(kPaging);
    Show(3);
    game().Run("press /Canvas/ObjectSelection/Buttons/Offer\n");
    EXPECT_EQ(KDR_Constants::SupperOfferIndex(), 3);
    EXPECT_EQ(game().TimesShown("Menu", "OfferScreen"), 1);
    // The player installs game 2, the one offered for object 3.
    Info()->_Data->gamesDatas[2].IsPackageAlreadyIntalled = true;
    Show(3);
    EXPECT_EQ(StateButtons(), "Use OfferNote");
    game().Run("press /Canvas/ObjectSelection/Buttons/Use\n");
    EXPECT_EQ(game().store().LoadInt("SELECTED_OBJECT"), 3);
    EXPECT_TRUE(game().store().LoadBool("OBJECT_LOCK3"));
}

TEST_F(Shop, TheScrollingRowHasOneButtonPerObjectAndSnapsToTheStoredSelection) {
    game_ = std::make_unique<FixtureGame>(kFixtures);
    game().store().SaveInt("SELECTED_OBJECT", 2);
    game().Start(kRow);
    game().Run("frames 1\n");
    const auto& buttons = Info()->allChildObjectButtons();
    ASSERT_EQ(buttons.size(), 5u);
    const char* sprites[] = {"carbine", "marksman", "assault", "railgun", "lmg"};
    for (size_t i = 0; i < 5; ++i) {
        auto* b = buttons[i]->GetComponent<KDR_SelectableButtonProperties>();
        EXPECT_EQ(b->SeclectableIndex, static_cast<int>(i));
        EXPECT_EQ(b->SelectableSprite->sprite(), sprites[i]);
        EXPECT_EQ(b->SelectionGlow->activeSelf(), i == 2) << i;
        EXPECT_EQ(buttons[i]->transform().parent()->gameObject().name, "Content");
    }
    EXPECT_EQ(Info()->shownObjectNumber(), 2);
    // The row is shown, scrolled so the stored object's button stands at its home position
    // (buttons 100 wide, 20 apart, from the content's left edge).
    EXPECT_TRUE(game().ActiveAt(Path("Row/Content")));
    EXPECT_FLOAT_EQ(game().Get<RectTransform>(Path("Row/Content"))->anchoredPosition().x, -(50.0f + 120.0f * 2));
    // A button shows its object and takes the glow.
    buttons[4]->GetComponent<KDR_SelectableButtonProperties>()->CheckTheStatusOfSelectableObject();
    EXPECT_EQ(game().TextAt(Path("Name")), "LMG");
    EXPECT_TRUE(buttons[4]->GetComponent<KDR_SelectableButtonProperties>()->SelectionGlow->activeSelf());
    EXPECT_FALSE(buttons[2]->GetComponent<KDR_SelectableButtonProperties>()->SelectionGlow->activeSelf());
}

TEST_F(Shop, OnScreenButtonsShowTheirObjectAndMoveTheGlow) {
    Open(kOnScreen);
    game().Run("show Menu ObjectSelection\n");
    // Nothing stored: object 0 is the selection and carries the glow.
    EXPECT_TRUE(game().ActiveAt(Path("Grid/O1/Glow")));
    game().Run("press /Canvas/ObjectSelection/Grid/O4\n");
    EXPECT_EQ(game().TextAt(Path("Name")), "Railgun");
    EXPECT_EQ(StateButtons(), "Offer");
    EXPECT_TRUE(game().ActiveAt(Path("Grid/O4/Glow")));
    EXPECT_FALSE(game().ActiveAt(Path("Grid/O1/Glow")));
    // An index past the catalogue (from a script) shows nothing and breaks nothing.
    game().Run("call KDR_Selectable_Info CheckInfoForScroll 9\n");
    EXPECT_TRUE(game().Logged("no catalogue object 9"));
    EXPECT_EQ(game().TextAt(Path("Name")), "Railgun");
}

}  // namespace
}  // namespace sk::test

namespace sk::test {
namespace {

// On Android the shop reads the installed applications on its first frame and marks the promoted
// games that are installed: the offer assignment then skips them, and an object whose offer game
// is installed can be used without being bought.
TEST(ShopOnAndroid, InstalledGamesAreMarkedSkippedByTheOffersAndFreeTheirObject) {
    FixtureGame game(kFixtures, "android");
    game.Run("android install com.other.app\nandroid install com.studio.c\nandroid install com.studio.e\n");
    game.Start(kPaging);
    game.Run("frames 1\n");
    auto* shop = game.Get<KDR_Selectable_Info>(kShop);
    EXPECT_EQ(shop->installedPackagesNames(),
              (std::vector<std::string>{"com.other.app", "com.studio.c", "com.studio.e"}));
    std::vector<bool> installed;
    for (const auto& g : shop->_Data->gamesDatas) installed.push_back(g.IsPackageAlreadyIntalled);
    EXPECT_EQ(installed, (std::vector<bool>{false, false, true, false, true}));
    EXPECT_TRUE(game.Logged("Package Already Installed ___com.studio.c"));
    // Games 4 and 2 are installed: objects 1, 3 and 4 get games 3, 1 and 0.
    EXPECT_EQ(game.store().LoadInt("SELECTED_OBJECT_OFF1"), 3);
    EXPECT_EQ(game.store().LoadInt("SELECTED_OBJECT_OFF3"), 1);
    EXPECT_EQ(game.store().LoadInt("SELECTED_OBJECT_OFF4"), 0);

    // The player installs game 3 (offered for object 1) and the authored UI scans again: the
    // names are appended, and the object shows as usable while its lock stays.
    game.Run(
        "android install com.studio.d\ncall KDR_Selectable_Info UpdateTheListOfInstalledPackages\n"
        "call KDR_Selectable_Info CheckInfoForScroll 1\n");
    EXPECT_EQ(shop->installedPackagesNames().size(), 7u);
    EXPECT_TRUE(game.ActiveAt(std::string(kShop) + "/Buttons/Use"));
    EXPECT_TRUE(game.ActiveAt(std::string(kShop) + "/OfferNote"));
    EXPECT_TRUE(game.store().LoadBool("OBJECT_LOCK1"));
}

// Off Android nothing is asked of the system and the authored flags stand.
TEST(ShopOnAndroid, TheDesktopKeepsTheAuthoredFlags) {
    FixtureGame game(kFixtures);
    game.Run("android install com.studio.a\n");
    game.Start(kPaging);
    game.Run("frames 1\n");
    auto* shop = game.Get<KDR_Selectable_Info>(kShop);
    EXPECT_TRUE(shop->installedPackagesNames().empty());
    EXPECT_FALSE(shop->_Data->gamesDatas[0].IsPackageAlreadyIntalled);
    EXPECT_TRUE(shop->_Data->gamesDatas[4].IsPackageAlreadyIntalled);
}

}  // namespace
}  // namespace sk::test
