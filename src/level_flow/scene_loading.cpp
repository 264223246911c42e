/*
 * Takes the player from one scene to the next behind a progress bar, with or without an artificial
 * wait. LoadGamePlay starts a bar animation and picks FakeLoading or RealLoading, and both end in
 * FollowLoad, which holds the new scene back until it is ready and game time is running.
 * KDR_SceneLoader::LoadScene is a separate, simpler route with its own polling loop. The skip
 * button clears the shared ShowFakeLoading flag, which LoadGamePlay reads to pick its sequence and
 * Update reads to decide whether the text follows the bar.
 */
#include <sstream>

#include "core/kdr_constants.h"
#include "level_flow/kdr_loading_screen.h"
#include "level_flow/kdr_scene_loader.h"
#include "level_flow/kdr_skip_fake_loading_button.h"
#include "menus/kdr_menu_manager.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/scenes/scene_manager.h"
#include "platform/screens/screen_manager.h"
#include "platform/tween/tween_manager.h"
#include "services/kdr_advertisement.h"

namespace sk {

void KDR_LoadingScreen::Describe(TypeBuilder<KDR_LoadingScreen>& t) {
    t.About("The loading screen: a progress bar and percentage while the next scene loads.");
    t.Field("LoadingScenePersentageText", &KDR_LoadingScreen::LoadingScenePersentageText)
        .Doc("The percentage text.")
        .Field("LoadingImage", &KDR_LoadingScreen::LoadingImage)
        .Doc("The progress bar.")
        .Field("HideAllOtherScreensWhenLoading", &KDR_LoadingScreen::HideAllOtherScreensWhenLoading)
        .Doc("Screens of category \"GamePlay\" hidden while loading.")
        .Op("LoadGamePlay", &KDR_LoadingScreen::LoadGamePlay)
        .Op("HideAllOtherScreens", &KDR_LoadingScreen::HideAllOtherScreens);
}

void KDR_LoadingScreen::SetText(const std::string& s) {
    if (LoadingScenePersentageText) LoadingScenePersentageText->text = s;
}

void KDR_LoadingScreen::Start() {
    if (LoadingImage) LoadingImage->set_fillAmount(0);
}

void KDR_LoadingScreen::Update() {
    // The text is derived from the bar's fill, so it follows whatever moves the bar. With the flag
    // off it keeps its last value until FollowLoad writes the final one.
    if (KDR_Constants::ShowFakeLoading() && LoadingImage) SetText(LoadingProgressText(LoadingImage->fillAmount()));
}

void KDR_LoadingScreen::LoadGamePlay() {
    SetText("Loading progress: 0 %");
    Log::Info("Active Scene Index = " + std::to_string(KDR_Constants::ModeSceneIndex()));
    if (LoadingImage) {
        Ref<Image> image = LoadingImage;
        // The bar climbs to 0.7 over 6 seconds, the same time that FakeLoading waits, and
        // FollowLoad takes the bar over from 0.7 upwards. Change these numbers together, or the
        // bar will stall or jump at the handover. The functions capture the image reference
        // instead of the screen and test it at each call.
        world()
            .Get<TweenManager>()
            .To<float>([image] { return image ? image->fillAmount() : 0.0f; },
                       [image](float v) {
                           if (image) image->set_fillAmount(v);
                       },
                       0.7f, 6.0f)
            .SetEase(Ease::Linear)
            .SetUpdate(true)
            .SetTarget(image);
    }
    int scene = KDR_Constants::ModeSceneIndex();
    // The flag is read once here: clearing it later does not shorten a FakeLoading that is already
    // waiting.
    StartSequence(KDR_Constants::ShowFakeLoading() ? FakeLoading(scene) : RealLoading(scene));
    if (KDR_Advertisement* ads = KDR_Advertisement::instance().get()) {
        ads->HideMenuAndGamePlayBannerAd();
        // This banner stays up until FollowLoad hides it, just before it lets the new scene start.
        ads->ShowLoadingBannerAd();
    }
}

void KDR_LoadingScreen::HideAllOtherScreens() {
    for (const auto& name : HideAllOtherScreensWhenLoading) ScreenManager::HideScreen("GamePlay", name);
}

Sequence KDR_LoadingScreen::FakeLoading(int sceneIndex) {
    // Real time: a screen shown on the way out may stop the game's time (the cross promotion
    // does), and the load must still come to an end behind it.
    co_await WaitRealtime(6);
    co_await NextFrame();
    co_await FollowLoad(sceneIndex, true);
}

Sequence KDR_LoadingScreen::RealLoading(int sceneIndex) {
    co_await NextFrame();
    co_await FollowLoad(sceneIndex, false);
}

// Polls the load once per frame. Activation is withheld before the first poll, so the switch of
// scene waits for the test inside the loop.
Sequence KDR_LoadingScreen::FollowLoad(int sceneIndex, bool showProgress) {
    auto op = SceneManager::Get().LoadSceneAsync(sceneIndex);
    op->allowSceneActivation = false;
    while (!op->isDone) {
        // Below 0.7 the bar is left to the animation from LoadGamePlay. A load at 0.3 written here
        // would pull a bar that already stands at 0.7 backwards.
        if (showProgress && op->progress >= 0.7f) {
            SetText(LoadingProgressText(op->progress));
            if (LoadingImage) LoadingImage->set_fillAmount(op->progress);
        }
        // Ready, but held while the game's time stands still: the screen that stopped it (the
        // cross promotion) is up until the player closes it, and the next scene would start
        // frozen.
        if (op->progress >= 0.9f && Time::timeScale() > 0) {
            if (KDR_Advertisement* ads = KDR_Advertisement::instance().get()) ads->HideLoadingBannerAd();
            // A progress of 0.9 counts as ready, so the bar and text are put to full here instead
            // of stopping at 90 percent. The branch can run again on later frames until the load
            // is done, and it then sets the same values.
            if (LoadingImage) LoadingImage->set_fillAmount(1);
            SetText(LoadingProgressText(1));
            op->allowSceneActivation = true;
        }
        co_await NextFrame();
    }
}

void KDR_SceneLoader::Describe(TypeBuilder<KDR_SceneLoader>& t) {
    t.About("A plain scene loader that a binding calls with a scene index; no fake wait, no ads.");
    t.Field("LoadingScenePersentageText", &KDR_SceneLoader::LoadingScenePersentageText)
        .Doc("The percentage text.")
        .Field("LoadingImage", &KDR_SceneLoader::LoadingImage)
        .Doc("The progress bar.")
        .Op("LoadScene", &KDR_SceneLoader::LoadScene);
}

void KDR_SceneLoader::LoadScene(int i) {
    // Loading waits in game time, so a stopped clock has to run again before the sequence starts,
    // or its first wait would not end.
    Time::set_timeScale(1);
    if (LoadingScenePersentageText) LoadingScenePersentageText->text = "Loading progress: 0 %";
    StartSequence(Loading(i));
}

Sequence KDR_SceneLoader::Loading(int i) {
    co_await WaitSeconds(0.5f);
    co_await NextFrame();
    auto op = SceneManager::Get().LoadSceneAsync(i);
    op->allowSceneActivation = false;
    std::ostringstream pro;
    pro << "Pro :" << op->progress;
    Log::Info(pro.str());
    while (!op->isDone) {
        if (LoadingScenePersentageText) LoadingScenePersentageText->text = LoadingProgressText(op->progress);
        if (LoadingImage) LoadingImage->set_fillAmount(op->progress);
        // Unlike FollowLoad, this does not look at the time scale again: the scene is let through
        // as soon as progress reaches 0.9.
        if (op->progress >= 0.9f) {
            if (LoadingImage) LoadingImage->set_fillAmount(1);
            if (LoadingScenePersentageText) LoadingScenePersentageText->text = LoadingProgressText(1);
            op->allowSceneActivation = true;
        }
        co_await NextFrame();
    }
}

}  // namespace sk

namespace sk {

void KDR_SkipFakeLoadingButton::Describe(TypeBuilder<KDR_SkipFakeLoadingButton>& t) {
    t.About("A hidden button: three touches skip the fake wait of the loading screen.");
    t.Op("SkipFakeLoading", &KDR_SkipFakeLoadingButton::SkipFakeLoading)
        .Op("DestoyMe", &KDR_SkipFakeLoadingButton::DestoyMe);
}

void KDR_SkipFakeLoadingButton::Start() {
    // Without a main menu there is no start-up loading to cut short.
    const float life = KDR_MenuManager::instance() ? KDR_MenuManager::instance()->FakeDelay : 0.0f;
    // The button goes away by itself when the delay is over, so later touches cannot clear the
    // flag.
    Invoke(&KDR_SkipFakeLoadingButton::DestoyMe, life);
}

void KDR_SkipFakeLoadingButton::Update() {
    if (!Input::GetKeyDown("L")) return;
    // Any count above 2 will do: SkipFakeLoading raises 10 to 11 and skips at once, so one key
    // press equals three touches.
    TouchCount = 10;
    SkipFakeLoading();
}

void KDR_SkipFakeLoadingButton::SkipFakeLoading() {
    ++TouchCount;
    // The first two touches only count; the third makes the count 3 and goes on.
    if (TouchCount <= 2) return;
    // The flag lives outside the button and outlasts it, so a later LoadGamePlay also takes
    // RealLoading for as long as it stays false.
    KDR_Constants::ShowFakeLoading() = false;
    if (auto* menu = KDR_MenuManager::instance().get()) menu->SkipFakeLoading();
    DestoyMe();
}

void KDR_SkipFakeLoadingButton::DestoyMe() { world().Destroy(&gameObject()); }

}  // namespace sk
