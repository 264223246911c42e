/*
 * Exercises the cross-promotion views and the vehicle offer, which pick a game from a list and
 * open its store page. The views share one rotation index in KDR_Constants: enabling a view shows
 * the next game that is not installed and moves the index past it, so the order of enabling
 * decides who shows what. The offer instead reads its game from a stored value and leaves that
 * rotation alone. Scenes are built from JSON by the helpers below, and results are read from
 * components, traces and the shared index.
 */
#include "core/kdr_constants.h"
#include "core/progress_keys.h"
#include "platform/app/application.h"
#include "services/kdr_cross_promo_ui.h"
#include "services/kdr_supper_offer_for_vehical.h"
#include "services_fixture.h"

namespace sk::test {

namespace {

// Builds one entry per flag; the position gives both name and bundle, so entry 2 is "Game 2" with
// com.studio.game2 and a test can tell from a link which entry was used.
json Games(std::vector<bool> installed) {
    json games = json::array();
    for (size_t i = 0; i < installed.size(); ++i)
        games.push_back({{"GameName", "Game " + std::to_string(i)},
                         {"BundleID", "com.studio.game" + std::to_string(i)},
                         {"IsPackageAlreadyIntalled", static_cast<bool>(installed[i])}});
    return {{"gamesDatas", games}};
}

// The object starts inactive, so no game is picked until a test enables it. GameName is a scene
// path to the Text of the child "Name", so the view must sit at the scene root for the path to
// resolve.
json View(const std::string& name, const json& data, int type = 0) {
    return {{"name", name},
            {"active", false},
            {"components",
             {{{"type", "KDR_CrossPromoUI"},
               {"_CrossPromotionType", type},
               {"GameName", "/" + name + "/Name:Text"},
               {"_Data", data}}}},
            {"children", {{{"name", "Name"}, {"components", {{{"type", "Text"}}}}}}}};
}

}  // namespace

class CrossPromotion : public ServicesTest {
protected:
    // Enables each view in turn and answers the game each one shows.
    std::vector<int> Show(std::vector<std::string> views) {
        std::vector<int> shown;
        for (const auto& v : views) {
            GameObject* go = w.world.FindByPath("/" + v);
            // Switched off first so that switching on is a real change even for a view already
            // showing; otherwise a second Show of the same view would not advance it.
            go->SetActive(false);
            go->SetActive(true);
            shown.push_back(go->GetComponent<KDR_CrossPromoUI>()->currentIndex());
        }
        return shown;
    }
};

TEST_F(CrossPromotion, ViewsShareOneRotationIndex) {
    json data = Games({false, false, false, false});
    w.Build(json{{"objects", {View("A", data), View("B", data), View("C", data)}}}.dump());
    // With four games, three views take 0, 1 and 2 and leave the index at 3. Enabling A again
    // shows game 3, and the index wraps to 0.
    EXPECT_EQ(Show({"A", "B", "C"}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(KDR_Constants::CrossPromoIndex(), 3);
    EXPECT_EQ(Show({"A"}), std::vector<int>{3});
    EXPECT_EQ(KDR_Constants::CrossPromoIndex(), 0);
    EXPECT_EQ(w.Get<Text>("/A/Name")->text, "Game 3");
}

TEST_F(CrossPromotion, InstalledGamesAreSkipped) {
    json data = Games({false, true, false, false});
    w.Build(json{{"objects", {View("A", data)}}}.dump());
    // Entry 1 is installed, so the search starting there settles on 2 and leaves the index at 3.
    KDR_Constants::CrossPromoIndex() = 1;
    EXPECT_EQ(Show({"A"}), std::vector<int>{2});
    EXPECT_EQ(KDR_Constants::CrossPromoIndex(), 3);
    EXPECT_EQ(w.world.FindByPath("/A")->GetComponent<KDR_CrossPromoUI>()->link(),
              "market://details?id=com.studio.game2");
}

TEST_F(CrossPromotion, EveryGameInstalledShowsNothingAndLinksNowhere) {
    json data = Games({true, true, true});
    w.Build(json{{"objects", {View("A", data)}}}.dump());
    // With nothing left to promote the view reports -1, and opening the link must then do nothing
    // at all.
    EXPECT_EQ(Show({"A"}), std::vector<int>{-1});
    auto* view = w.world.FindByPath("/A")->GetComponent<KDR_CrossPromoUI>();
    view->OpenGameLink();
    EXPECT_TRUE(w.Trace("android").empty());
}

TEST_F(CrossPromotion, ASharedIndexBeyondAShorterListIsBroughtInside) {
    json data = Games({false, false});
    w.Build(json{{"objects", {View("A", data)}}}.dump());
    // An index left by a longer list can exceed this one. From 5, a two-game list must show entry
    // 1, never read past its end.
    KDR_Constants::CrossPromoIndex() = 5;
    EXPECT_EQ(Show({"A"}), std::vector<int>{1});
}

TEST_F(CrossPromotion, AClickInTheInterstitialReportsItsPlaceAndTheGameShown) {
    BuildAds({{"_Data", Games({false, false, false})}});
    json data = Games({false, false, false});
    w.Build(json{{"objects", {View("Promo", data, 3), View("Other", data)}}}.dump());
    // Promo takes game 0 and Other game 1. The click must still report game 0, so the view has to
    // remember its own choice rather than read the shared index.
    Show({"Promo", "Other"});  // the index has moved on since the promotion was shown
    w.world.FindByPath("/Promo")->GetComponent<KDR_CrossPromoUI>()->OpenGameLink();
    auto urls = w.Trace("android");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0]["url"], "market://details?id=com.studio.game0");
    auto events = w.Trace("analytics");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["name"], "cross_promotion_clicked_qorvin");
    // Compared as serialized text, so the key spelling is part of what is checked.
    EXPECT_EQ(events.back()["params"].dump(), R"({"Cross_Promo|_Type":"IntnterstialAds","GameID":"com.studio.game0"})");
}

TEST_F(CrossPromotion, TheInterstitialViewFreezesTimeAndThawsIt) {
    KDR_Advertisement* ads = BuildAds();
    w.Build(json{{"objects", {View("Promo", Games({false}), 3)}}}.dump());
    auto* view = w.world.FindByPath("/Promo")->GetComponent<KDR_CrossPromoUI>();
    // The loading banner is put up first so that hiding it during the freeze, and its return
    // afterwards, can be seen.
    ads->ShowLoadingBannerAd();
    view->FreezTimeScale();
    EXPECT_EQ(w.world.timeScale(), 0);
    EXPECT_FALSE(ads->LoadingBannerView->visible());
    view->NormaliseTimeScale();
    EXPECT_EQ(w.world.timeScale(), 1);
    EXPECT_TRUE(ads->LoadingBannerView->visible());
    // Destroyed while it holds time still (the scene loaded under it): time runs again.
    w.world.FindByPath("/Promo")->SetActive(true);
    // Frozen a second time, now on an active view, with no matching call to NormaliseTimeScale
    // before it is destroyed; the clean-up must restore the time scale.
    view->FreezTimeScale();
    w.world.Destroy(w.world.FindByPath("/Promo"));
    w.Frames(1);
    EXPECT_EQ(w.world.timeScale(), 1);
}

TEST_F(CrossPromotion, TheOfferShowsTheGameStoredForTheObject) {
    json data = Games({false, false, true});
    w.Build(json{
        {"objects",
         {{{"name", "Offer"},
           {"components", {{{"type", "KDR_SupperOfferForVehical"}, {"GameName", "/Offer/Name:Text"}, {"_Data", data}}}},
           {"children", {{{"name", "Name"}, {"components", {{{"type", "Text"}, {"text", "before"}}}}}}}}}}}
                .dump());
    auto* offer = w.Get<KDR_SupperOfferForVehical>("/Offer");
    // Selects object 4, for which no game has been stored yet, so the first SetOfferData must
    // leave the authored text "before" in place.
    KDR_Constants::SupperOfferIndex() = 4;
    offer->SetOfferData();  // nothing stored for object 4
    EXPECT_EQ(w.Get<Text>("/Offer/Name")->text, "before");
    // The composite key joins the setting with object number 4, and the value 2 is an index into
    // the games list, here the installed "Game 2".
    w.store().SaveInt(ProgressKeys::Composite(ProgressKeys::SELECTED_OBJECT_OFF, 4), 2);
    offer->SetOfferData();  // an installed game is offered all the same
    EXPECT_EQ(w.Get<Text>("/Offer/Name")->text, "Game 2");
    EXPECT_TRUE(w.Logged("suber offer index  for this vehical is 2"));
    EXPECT_EQ(KDR_Constants::CrossPromoIndex(), 0);
    offer->OpenGameLink();
    EXPECT_EQ(w.Trace("android").back()["url"], "market://details?id=com.studio.game2");
}

}  // namespace sk::test
