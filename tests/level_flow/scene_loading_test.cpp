// The loading screen of the default menu scene in its two forms, the plain scene loader and the
// hiding of the gameplay screens.
#include "../menus/menu_fixture.h"
#include "level_flow/kdr_game_play_common_functions.h"
#include "level_flow/kdr_loading_screen.h"
#include "level_flow/kdr_scene_loader.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/save/save_store.h"
#include "platform/ui/text.h"
#include "services/kdr_advertisement.h"

#include <nlohmann/json.hpp>

namespace sk::test {
namespace {

class LoadingTest : public MenuTest {
protected:
    // The menu opened and "Loading" shown for the shooting scene; the time it was shown.
    double ShowLoading() {
        w.store().SaveBool("PRIVACYPOLICY", true);
        KDR_Constants::AppOpened() = true;
        OpenMenu();
        w.Frames(2);
        KDR_Constants::ModeSceneIndex() = 1;
        w.world.Get<ScreenManager>().Show("Menu", "Loading");
        return w.world.time();
    }
    std::string Text() { return w.Get<sk::Text>("/Canvas/Loading/Progress")->text; }
    SceneManager& Scenes() { return w.world.Get<SceneManager>(); }
    // Steps until the scene index is active; the texts seen on the way, one per frame.
    std::vector<std::string> UntilActive(int index) {
        std::vector<std::string> texts;
        for (int i = 0; i < 2000 && Scenes().activeSceneIndex() != index; ++i) {
            texts.push_back(Text());
            w.Frames(1);
        }
        return texts;
    }
};

TEST_F(LoadingTest, TheFakeFormRunsTheBarForSixSecondsAndAFrameBeforeLoading) {
    const double shown = ShowLoading();
    EXPECT_EQ(Text(), "Loading progress: 0 %");
    EXPECT_TRUE(w.Logged("Active Scene Index = 1"));
    // The bar reaches 0.7 after six seconds, so after three it stands at 0.35. Cut to whole
    // percent, and with the text a frame late, 34 or 35 can appear.
    w.Seconds(3);
    // Halfway to 0.7; the text follows the bar a frame behind.
    EXPECT_TRUE(Text() == "Loading progress: 34%" || Text() == "Loading progress: 35%") << Text();
    // Stops a millisecond short of six seconds, where no load may be pending yet.
    w.Seconds(3 - 1e-3);
    EXPECT_EQ(Scenes().pending(), nullptr);
    w.Frames(2);
    ASSERT_NE(Scenes().pending(), nullptr);
    const auto loads = w.Trace("scene");
    // Half a frame of tolerance is tight enough to rule out a load that starts one frame early or
    // late.
    EXPECT_NEAR(loads.back()["t"].get<double>() - shown, 6 + kFrame, kFrame / 2);
    // The bar stands at 70% until the real progress passes it, then follows it to the end.
    const auto texts = UntilActive(1);
    // Makes sure that texts[5] exists before it is read.
    ASSERT_GT(texts.size(), 5u);
    EXPECT_EQ(texts[0], "Loading progress: 70%");
    EXPECT_EQ(texts[5], "Loading progress: 70%");
    EXPECT_NE(texts.back(), "Loading progress: 70%");
    EXPECT_EQ(Scenes().activeSceneIndex(), 1);
}

TEST_F(LoadingTest, TheRealFormLoadsOneFrameLaterAndShowsNoPercentageUntilReady) {
    KDR_Constants::ShowFakeLoading() = false;
    ShowLoading();
    const long long f = w.world.frame();
    EXPECT_EQ(Scenes().pending(), nullptr);
    w.Frames(1);
    ASSERT_NE(Scenes().pending(), nullptr);
    long long loadFrame = -1;
    for (auto& l : w.Trace("scene"))
        if (l.contains("load") && l["load"] == 1) loadFrame = l["f"];
    EXPECT_EQ(loadFrame - f, 1);
    const auto texts = UntilActive(1);
    ASSERT_FALSE(texts.empty()) << "the scene was active before any frame showed the text";
    for (const auto& t : texts) EXPECT_EQ(t, "Loading progress: 0 %");
    EXPECT_EQ(Scenes().activeSceneIndex(), 1);
}

TEST_F(LoadingTest, TheTextsDifferInTheBlankBeforeThePercentSign) {
    EXPECT_EQ(LoadingProgressText(0), "Loading progress: 0%");
    // The percentage is cut off, not rounded: 0.999 gives 99, and 100 appears only at exactly 1.
    EXPECT_EQ(LoadingProgressText(0.999f), "Loading progress: 99%");
    EXPECT_EQ(LoadingProgressText(1), "Loading progress: 100%");
}

TEST_F(MenuTest, TheSceneLoaderRunsTimeAgainWaitsHalfASecondAndLoads) {
    w.Build(
        R"({"name": "Loader", "components": [{"type": "KDR_SceneLoader", "LoadingScenePersentageText": "/Loader/T:Text",
                "LoadingImage": "/Loader/B:Image"}], "children": [
                {"name": "T", "components": [{"type": "Text"}]}, {"name": "B", "components": [{"type": "Image"}]}]})");
    // Starts from stopped time, so LoadScene has to set the scale back to 1 itself.
    w.world.SetTimeScale(0);
    w.Get<KDR_SceneLoader>("/Loader")->LoadScene(1);
    EXPECT_EQ(w.world.timeScale(), 1.0f);
    EXPECT_EQ(w.Get<Text>("/Loader/T")->text, "Loading progress: 0 %");
    // After exactly half a second nothing is pending. The load shows up within the next two
    // frames.
    w.Seconds(0.5);
    EXPECT_EQ(w.world.Get<SceneManager>().pending(), nullptr);
    w.Frames(2);
    ASSERT_NE(w.world.Get<SceneManager>().pending(), nullptr);
    EXPECT_TRUE(w.Logged("Pro :0"));
    for (int i = 0; i < 200 && w.world.Get<SceneManager>().activeSceneIndex() != 1; ++i) w.Frames(1);
    EXPECT_EQ(w.world.Get<SceneManager>().activeSceneIndex(), 1);
}

TEST_F(MenuTest, HidingTheOtherScreensHidesTheListedGameplayScreens) {
    w.world.Get<SceneManager>().LoadSceneNow(1);
    w.world.Get<ScreenManager>().Show("GamePlay", "HeadsUp");
    // Forgets the loading and showing above, so the list checked at the end holds only what the
    // hiding caused.
    w.world.trace().Clear();
    auto* loading = w.world.FindObjectOfType<KDR_LoadingScreen>(true);
    ASSERT_NE(loading, nullptr);
    loading->HideAllOtherScreens();
    EXPECT_FALSE(Shown("HeadsUp", "GamePlay"));
    // Pause is recorded as hidden too, although this test showed only HeadsUp: the call goes
    // through its whole list, whatever is open.
    EXPECT_EQ(ScreenChanges(), (std::vector<std::string>{"GamePlay/HeadsUp hidden", "GamePlay/Pause hidden"}));
}

// The game's own promotion stops the game's time on the way out of a level, in the frame that
// shows "Loading": the load runs on behind it, the promotion stays on top of the loading screen
// where its Close can be reached, and the next scene comes once it is closed.
class BehindThePromotion : public MenuTest, public ::testing::WithParamInterface<int> {};

TEST_P(BehindThePromotion, TheLoadEndsAsSoonAsThePromotionIsClosed) {
    TestWorld& t = w;
    t.world.Get<SceneManager>().LoadSceneNow(GetParam());
    t.Frames(5);
    ASSERT_TRUE(KDR_Advertisement::instance());
    ASSERT_TRUE(KDR_GamePlayCommonFunctions::instance());
    KDR_Advertisement::instance()->CrossAdAfterNetworkAds = 1;  // every turn is the promotion
    KDR_GamePlayCommonFunctions::instance()->HomeScreen();
    ScreenManager& screens = t.world.Get<ScreenManager>();
    ASSERT_TRUE(screens.IsShown("GamePlay", "InterstialAd"));
    ASSERT_TRUE(screens.IsShown("Menu", "Loading"));
    EXPECT_EQ(t.world.timeScale(), 0.0f);
    // Drawn above the loading screen: a later child of the canvas.
    EXPECT_GT(t.world.FindByPath("/Canvas/InterstialAd")->transform().GetSiblingIndex(),
              t.world.FindByPath("/Canvas/Loading")->transform().GetSiblingIndex());

    t.Frames(8 * 60);  // eight seconds of real time with the game's time stopped
    SceneManager& scenes = t.world.Get<SceneManager>();
    ASSERT_NE(scenes.pending(), nullptr);  // loaded behind the promotion
    EXPECT_EQ(scenes.activeSceneIndex(), GetParam());
    EXPECT_TRUE(screens.IsShown("GamePlay", "InterstialAd"));  // the promotion keeps its time

    ASSERT_TRUE(PressButtonAt(t.world, "/Canvas/InterstialAd/Close").accepted);
    EXPECT_EQ(t.world.timeScale(), 1.0f);
    for (int i = 0; i < 10 && scenes.activeSceneIndex() != 0; ++i) t.Frames(1);
    EXPECT_EQ(scenes.activeSceneIndex(), 0);
}

// The game's own promotion stops the game's time on the way out of a level, in the frame that
// shows "Loading": the load runs on behind it, the promotion stays on top of the loading screen
// where its Close can be reached, and the next scene comes once it is closed.
INSTANTIATE_TEST_SUITE_P(GameplayScenes, BehindThePromotion, ::testing::Values(1, 3),
                         [](const auto& info) { return info.param == 1 ? "Shooting" : "Driving"; });

}  // namespace
}  // namespace sk::test
