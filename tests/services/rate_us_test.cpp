/*
 * Covers the rating popup from its opening question through the star animation to submitting or
 * postponing, and the separate rate button at the end. BuildPopup creates the scene and shows the
 * popup as a screen; tests then call the button handlers directly and inspect active objects, star
 * scales, stored keys, events and traces. Star animation needs frames to run, while submitting
 * takes effect within the call.
 */
#include "core/progress_keys.h"
#include "platform/screens/screen_manager.h"
#include "services/kdr_rate_us_pop_up.h"
#include "services_fixture.h"

namespace sk::test {

class RateUs : public ServicesTest {
protected:
    KDR_RateUsPopUp* popup = nullptr;
    // Must run before popup or the helpers below are used, since they look objects up in the scene
    // it builds. Texts are the lines the question picks from.
    void BuildPopup(bool withAds = true, json texts = json::array({"one", "two", "three"})) {
        if (withAds) BuildAds();
        json stars = json::array(), refs = json::array();
        for (int i = 1; i <= 5; ++i) {
            stars.push_back({{"name", "Star" + std::to_string(i)}});
            refs.push_back("/Popup/Panel/Star" + std::to_string(i));
        }
        // Submit is added to the same child list as the stars but not to refs, so it sits in the
        // panel without counting as a sixth star.
        stars.push_back({{"name", "Submit"}});
        json popupObj = {{"name", "Popup"},
                         {"active", false},
                         {"components",
                          {{{"type", "Screen"}, {"Category", "GamePlay"}, {"Name", "RateUs"}},
                           {{"type", "KDR_RateUsPopUp"},
                            {"SubmitReviewButton", "/Popup/Panel/Submit"},
                            {"AskForReview", "/Popup/Ask"},
                            {"StarsSecuredPannel", "/Popup/Panel"},
                            {"AskForReviewText", "/Popup/Ask:Text"},
                            {"Stars", refs},
                            {"kDR_TextCollectionScriptable", {{"TextCollection", texts}}}}}},
                         {"children",
                          {{{"name", "Ask"}, {"components", {{{"type", "Text"}, {"text", "authored"}}}}},
                           {{"name", "Panel"}, {"children", stars}}}}};
        json objs = json::array({popupObj});
        // The event manager is normally created by BuildAds; without ads it is added here so that
        // RateUsDone is still raised and counted.
        if (!withAds) objs.push_back({{"name", "Events"}, {"components", {{{"type", "KDR_EventManager"}}}}});
        w.Build(json{{"objects", objs}}.dump());
        // The popup is authored inactive, and showing its screen is what opens it; the frame after
        // it lets start-up finish before a test presses anything.
        ScreenManager::ShowScreen("GamePlay", "RateUs");
        w.Frames(1);
        popup = w.Get<KDR_RateUsPopUp>("/Popup");
    }
    float Scale(int star) {
        return w.world.FindByPath("/Popup/Panel/Star" + std::to_string(star))->transform().localScale().x;
    }
    bool Active(const std::string& path) { return w.world.FindByPath(path)->activeSelf(); }
    // Counts every "android" trace line, which in these tests means store pages opened.
    int Opened() { return static_cast<int>(w.Trace("android").size()); }
};

TEST_F(RateUs, OpensOnTheQuestionWithALineOfEncouragement) {
    BuildPopup();
    EXPECT_TRUE(Active("/Popup/Ask"));
    EXPECT_FALSE(Active("/Popup/Panel"));
    EXPECT_FALSE(Active("/Popup/Panel/Submit"));
    // The line is picked from the collection, so any of the three is accepted; the authored text
    // must be gone.
    const std::string line = w.Get<Text>("/Popup/Ask")->text;
    EXPECT_TRUE(line == "one" || line == "two" || line == "three") << line;
    for (int s = 1; s <= 5; ++s) EXPECT_EQ(Scale(s), 0);
    popup->SureRateButtonPressed();
    EXPECT_FALSE(Active("/Popup/Ask"));
    EXPECT_TRUE(Active("/Popup/Panel"));
}

TEST_F(RateUs, FiveStarsLightOneByOneFiveHundredthsOfASecondApart) {
    BuildPopup();
    popup->SureRateButtonPressed();
    popup->StarClicked(5);
    EXPECT_TRUE(Active("/Popup/Panel/Submit"));  // shown at the click
    std::vector<int> lit;
    const double dt = w.world.config().frameDuration;
    for (int f = 0; f < 30; ++f) {
        w.Frames(1);
        int n = 0;
        // Adds one for each star at full size; the threshold leaves room for float rounding in the
        // animated scale.
        for (int s = 1; s <= 5; ++s) n += Scale(s) > 0.999f;
        lit.push_back(n);
    }
    // Star i (from 1) starts after i waits of 0.05 s and takes 0.05 s: fully lit by (i + 1) * 0.05 s.
    for (int i = 1; i <= 5; ++i) {
        // Finds the first frame with at least i stars lit. Entry 0 was recorded after one frame,
        // so 1 is added to turn the position into a number of elapsed frames.
        const int frameLit =
            static_cast<int>(std::find_if(lit.begin(), lit.end(), [&](int n) { return n >= i; }) - lit.begin()) + 1;
        // By this timing star 1 is full at 0.10 s and star 5 at 0.30 s. Two frames of slack cover
        // waits and scaling that end only on frame boundaries.
        EXPECT_NEAR(frameLit * dt, (i + 1) * 0.05, 2 * dt) << "star " << i;
    }
    EXPECT_EQ(lit.back(), 5);
    EXPECT_EQ(popup->stars(), 5);
}

TEST_F(RateUs, PickingAgainStartsTheStarsOver) {
    BuildPopup();
    popup->StarClicked(5);
    w.Seconds(0.3);
    popup->StarClicked(2);
    // Checked before another frame runs: the new pick resets the stars at once. The check after
    // 0.5 s then shows that nothing left from the five-star run lights star 3 again.
    EXPECT_EQ(Scale(3), 0);
    w.Seconds(0.5);
    EXPECT_EQ(Scale(2), 1);
    EXPECT_EQ(Scale(3), 0);
}

struct SubmitCase {
    int stars;
    bool store;
    bool toast;
};

class RateSubmit : public RateUs, public ::testing::WithParamInterface<SubmitCase> {};

TEST_P(RateSubmit, FourStarsOrMoreOpenTheStorePageAndFewerThankTheRater) {
    const SubmitCase& c = GetParam();
    BuildPopup();
    popup->StarClicked(c.stars);
    popup->SubmitReviewButtonPressed();
    EXPECT_EQ(Opened(), c.store ? 1 : 0);
    bool toast = false;
    // The "ad" trace mixes manager calls with SDK actions, so the key is tested before it is read.
    // The thank-you toast is looked for here because it goes through the advertising manager.
    for (auto& l : w.Trace("ad"))
        toast = toast || (l.contains("call") && l["call"] == "ShowToast" && l["text"] == "Thanks for Your Reviw!!!");
    EXPECT_EQ(toast, c.toast);
    EXPECT_TRUE(w.store().LoadBool(ProgressKeys::REVIEW_SUBMITTED, false));
    EXPECT_EQ(w.CountEvent("RateUsDone"), 1);
    EXPECT_FALSE(Active("/Popup"));
}

// Three and four stars sit on either side of the limit: three gives a toast and no store page,
// four the reverse. Both still store the review and raise RateUsDone.
INSTANTIATE_TEST_SUITE_P(Stars, RateSubmit,
                         ::testing::Values(SubmitCase{1, false, true}, SubmitCase{3, false, true},
                                           SubmitCase{4, true, false}, SubmitCase{5, true, false}),
                         [](const auto& info) { return std::to_string(info.param.stars) + "Stars"; });

TEST_F(RateUs, PuttingItOffStoresNothingAndRaisesDone) {
    BuildPopup(false);
    popup->RateLaterIsClicked();
    // Tests for the key itself, because loading it with a default of false could not tell "never
    // stored" from "stored as false".
    EXPECT_FALSE(w.store().HasKey(ProgressKeys::REVIEW_SUBMITTED));
    EXPECT_EQ(w.CountEvent("RateUsDone"), 1);
    EXPECT_FALSE(Active("/Popup"));
}

TEST_F(RateUs, WithoutAnAdvertisingManagerAFewStarsStillSubmit) {
    BuildPopup(false);
    popup->StarClicked(2);
    // Two stars would normally thank the rater through the advertising manager; with none in the
    // scene, the submission must still be stored and announced.
    popup->SubmitReviewButtonPressed();
    EXPECT_TRUE(w.store().LoadBool(ProgressKeys::REVIEW_SUBMITTED, false));
    EXPECT_EQ(w.CountEvent("RateUsDone"), 1);
}

TEST_F(RateUs, TheRateButtonOpensTheStoreAndRemembersTheRating) {
    // KDR_Rate_Us_PopUp is a different component from the popup above. It is reached through its
    // static instance, checked after one frame, and stores RATED instead of REVIEW_SUBMITTED.
    w.Build(R"({"objects": [{"name": "Rate", "components": [{"type": "KDR_Rate_Us_PopUp"}]}]})");
    w.Frames(1);
    ASSERT_TRUE(KDR_Rate_Us_PopUp::instance());
    KDR_Rate_Us_PopUp::instance()->RateUs();
    EXPECT_TRUE(w.store().LoadBool(ProgressKeys::RATED, false));
    EXPECT_EQ(w.Trace("android").back()["url"], "market://details?id=com.skirmish.game");
}

}  // namespace sk::test
