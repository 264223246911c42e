// The default menu's shop as a player meets it: opened for the first time with a selection
// stored, what its first frame shows is the object its buttons act on; an object offered for
// another game's install opens an offer screen that names the game and leads to its store page.
#include "core/kdr_data_container_from_menu.h"
#include "menu_fixture.h"
#include "menus/kdr_property_fill.h"
#include "menus/kdr_selectable_info.h"
#include "platform/save/save_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sk::test {
namespace {

TEST_F(MenuTest, TheShopsFirstOpeningShowsTheStoredSelection) {
    w.store().SaveBool("PRIVACYPOLICY", true);
    KDR_Constants::AppOpened() = true;
    OpenMenu();
    ASSERT_GT(UntilShown("Start", 5), 0);
    const auto& catalogue = KDR_DataContainerFromMenu::instance()->PlayerSelectables;
    ASSERT_GE(catalogue.size(), 3u);
    const int stored = 2;
    w.store().SaveInt("SELECTED_OBJECT", stored);
    w.store().SaveBool("OBJECT_LOCK2", false);  // bought, then chosen

    // In the frame the screen shows, before the shop's own first frame has run.
    ASSERT_TRUE(Press("/Canvas/Start/Shop"));
    ASSERT_TRUE(Shown("ObjectSelection"));
    auto* shop = w.Get<KDR_Selectable_Info>("/Canvas/ObjectSelection");
    EXPECT_EQ(shop->shownObjectNumber(), stored);
    EXPECT_EQ(w.Get<Text>("/Canvas/ObjectSelection/Name")->text, catalogue[stored].SelectableName);
    const auto* bar = w.Get<KDR_PropertyFill>("/Canvas/ObjectSelection/Bars/Bar1");
    EXPECT_FLOAT_EQ(bar->FG_Fill->fillAmount(), catalogue[stored].SelectableProperty[0].HavingValue / 100);
    EXPECT_TRUE(w.world.FindByPath("/Canvas/ObjectSelection/Buttons/Use")->activeSelf());
    EXPECT_FALSE(w.world.FindByPath("/Canvas/ObjectSelection/Buttons/Buy")->activeSelf());

    // The first frame keeps it, and Use takes the object on display.
    w.Frames(2);
    EXPECT_EQ(shop->shownObjectNumber(), stored);
    EXPECT_EQ(w.Get<Text>("/Canvas/ObjectSelection/Name")->text, catalogue[stored].SelectableName);
    ASSERT_TRUE(Press("/Canvas/ObjectSelection/Buttons/Use"));
    EXPECT_EQ(KDR_Constants::CurrenlySelectedObject(), stored);
}

TEST_F(MenuTest, TheOfferScreenNamesTheGameToInstallAndOpensItsStorePage) {
    w.store().SaveBool("PRIVACYPOLICY", true);
    KDR_Constants::AppOpened() = true;
    OpenMenu();
    ASSERT_GT(UntilShown("Start", 5), 0);
    w.Seconds(1);  // every showcase model placed
    ASSERT_TRUE(Press("/Canvas/Start/Shop"));
    w.Frames(1);  // the shop's first frame assigns the offer games
    const auto& catalogue = KDR_DataContainerFromMenu::instance()->PlayerSelectables;
    int offered = -1;
    for (size_t n = 0; n < catalogue.size(); ++n)
        if (catalogue[n].OnlyAvailableForAppInstallOffer && catalogue[n].AvailableForAppInstallOffer)
            offered = static_cast<int>(n);
    ASSERT_GE(offered, 0);
    ASSERT_TRUE(Press("/Canvas/ObjectSelection/Row/Content/Object" + std::to_string(offered)));
    ASSERT_TRUE(Press("/Canvas/ObjectSelection/Buttons/Offer"));
    ASSERT_TRUE(Shown("OfferScreen"));

    const int game = w.store().LoadInt("SELECTED_OBJECT_OFF" + std::to_string(offered));
    auto* shop = w.Get<KDR_Selectable_Info>("/Canvas/ObjectSelection");
    const GamesData& g = shop->_Data->gamesDatas.at(static_cast<size_t>(game));
    auto* name = w.Get<Text>("/Canvas/OfferScreen/Name");
    auto* icon = w.Get<Image>("/Canvas/OfferScreen/Icon");
    ASSERT_TRUE(name && icon) << "the offer screen shows the game's name and icon";
    EXPECT_EQ(name->text, g.GameName);
    EXPECT_EQ(icon->sprite(), g.Icon);
    ASSERT_TRUE(Press("/Canvas/OfferScreen/Install"));
    bool opened = false;
    for (auto& l : w.Trace("android"))
        opened = opened || (l["op"] == "open_url" && l["url"] == "market://details?id=" + g.BundleID);
    EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace sk::test
