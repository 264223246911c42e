/*
 * Carries a gameplay scene's buttons through to the screens, the time scale, the ads and the scene
 * change. Pause and resume mirror each other: the time scale goes to 0 and back to 1, and the same
 * two lists are hidden and shown. Restart, next, skip and home reset the time scale, hide the
 * end-of-level screens and finish in ShowLoading, the one place here that sets the scene to load.
 * Awake publishes the object through instance(), which KDR_General_GUI_Manager uses to skip a
 * level.
 */
#include "level_flow/kdr_game_play_common_functions.h"

#include "core/kdr_constants.h"
#include "core/kdr_event_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/reflect/type_registry.h"
#include "platform/scenes/scene_manager.h"
#include "platform/screens/screen_manager.h"
#include "services/kdr_advertisement.h"
#include "level_flow/level_flow_events.h"

namespace sk {

namespace {

constexpr const char* kGamePlay = "GamePlay";

// An interstitial turn on the way out of the level, when there is an advertising manager.
void InterstitialTurn() {
    if (KDR_Advertisement* ads = KDR_Advertisement::instance().get()) {
        Log::Info("interstial calling here");
        ads->ShowinterstitalAds();
    }
}

// Every scene change: the loading screen's behaviour loads ModeSceneIndex.
void ShowLoading(int sceneIndex) {
    // The index goes in first: the loading screen reads it to know what to load, so the other
    // order could load an earlier choice.
    KDR_Constants::ModeSceneIndex() = sceneIndex;
    ScreenManager::ShowScreen("Menu", "Loading");
}

}  // namespace

void KDR_GamePlayCommonFunctions::Awake() { instance() = this; }

void KDR_GamePlayCommonFunctions::OnDestroy() {
    // Lets go only of its own registration: when a newer object's Awake has already run, the newer
    // one stays.
    if (instance() == this) instance().reset();
}

void KDR_GamePlayCommonFunctions::HideallScreenOnNext() {
    for (const auto& name : ScreensToHideWhenGameEnd) ScreenManager::HideScreen(kGamePlay, name);
}

void KDR_GamePlayCommonFunctions::LoadActiveSceneAgain() { ShowLoading(SceneManager::Get().activeSceneIndex()); }

void KDR_GamePlayCommonFunctions::RestartLevel() {
    // PauseGame leaves the time scale at 0; without this the reloaded level could start frozen.
    Time::set_timeScale(1);
    Log::Info("interstial calling here");
    InterstitialTurn();
    HideallScreenOnNext();
    LoadActiveSceneAgain();
}

void KDR_GamePlayCommonFunctions::GoToNextLevel() {
    HideallScreenOnNext();
    ++KDR_Constants::CurrentlySelectedLevel();
    // The level was raised just above: with 10 levels in the mode, 9 becomes 10 and is played,
    // while 10 becomes 11 and leads home.
    if (KDR_Constants::CurrentlySelectedLevel() > KDR_Constants::TotalLevelsInMode()) {
        HomeScreen();
        return;
    }
    // The same gameplay scene again; it reads the new level when it starts.
    LoadActiveSceneAgain();
}

void KDR_GamePlayCommonFunctions::NextLevel() {
    Time::set_timeScale(1);
    InterstitialTurn();
    GoToNextLevel();
}

// Unlike NextLevel it gives no interstitial turn of its own; the HUD calls it after a completed
// rewarded video.
void KDR_GamePlayCommonFunctions::SkipLevel() {
    Time::set_timeScale(1);
    GoToNextLevel();
}

void KDR_GamePlayCommonFunctions::HomeScreen() {
    Time::set_timeScale(1);
    InterstitialTurn();
    HideallScreenOnNext();
    ShowLoading(MenuScenIndex);
}

void KDR_GamePlayCommonFunctions::PauseGame() {
    KDR_EventManager::TriggerEvent(LevelFlowEvents::GAME_PAUSED);
    for (const auto& name : ScreensToHideWhenGameIsPaused) ScreenManager::HideScreen(kGamePlay, name);
    for (const auto& go : ObjectToHideWhenGameIsPaused) {
        // Empty slots are passed over, since the log line below reads the object's name.
        if (!go) continue;
        go->SetActive(false);
        Log::Info("its Calling here" + go->name);
    }
    ScreenManager::ShowScreen(kGamePlay, "Pause");
    if (KDR_Advertisement* ads = KDR_Advertisement::instance().get()) {
        ads->HideMenuAndGamePlayBannerAd();
        ads->ShowLoadingBannerAd();
    }
    // Time stops last, after the event has gone out and the Pause screen has been asked for.
    Time::set_timeScale(0);
}

void KDR_GamePlayCommonFunctions::ResumeGame() {
    Time::set_timeScale(1);
    KDR_EventManager::TriggerEvent(LevelFlowEvents::GAME_RESUMED);
    if (KDR_Advertisement* ads = KDR_Advertisement::instance().get()) {
        Log::Info("interstial calling here");
        ads->ShowinterstitalAds();
        ads->HideLoadingBannerAd();
        ads->ShowMenuAndGamePlayBannerAd();
    }
    // Everything listed is switched on, whatever its state before the pause, so the lists should
    // name only what is visible during play.
    for (const auto& name : ScreensToHideWhenGameIsPaused) ScreenManager::ShowScreen(kGamePlay, name);
    for (const auto& go : ObjectToHideWhenGameIsPaused)
        if (go) go->SetActive(true);
    ScreenManager::HideScreen(kGamePlay, "Pause");
}

// Only announces the start; what follows depends on the event's listeners.
void KDR_GamePlayCommonFunctions::StratGamebuttonPressed() {
    KDR_EventManager::TriggerEvent(LevelFlowEvents::START_GAME_NOW);
}

void KDR_GamePlayCommonFunctions::Describe(TypeBuilder<KDR_GamePlayCommonFunctions>& t) {
    t.About("Pause, resume, restart and home of a level, and the screens they hide.");
    using M = KDR_GamePlayCommonFunctions;
    t.Field("MenuScenIndex", &M::MenuScenIndex)
        .Doc("Index of the menu scene that going home loads.")
        .Field("ScreensToHideWhenGameIsPaused", &M::ScreensToHideWhenGameIsPaused)
        .Doc("Screens of category \"GamePlay\" hidden while paused and shown again on resume.")
        .Field("ScreensToHideWhenGameEnd", &M::ScreensToHideWhenGameEnd)
        .Doc("Screens of category \"GamePlay\" hidden when the player leaves the level.")
        .Field("ObjectToHideWhenGameIsPaused", &M::ObjectToHideWhenGameIsPaused)
        .Doc("Objects switched off while paused and on again on resume.")
        .Op("RestartLevel", &M::RestartLevel)
        .Op("NextLevel", &M::NextLevel)
        .Op("SkipLevel", &M::SkipLevel)
        .Op("HomeScreen", &M::HomeScreen)
        .Op("PauseGame", &M::PauseGame)
        .Op("ResumeGame", &M::ResumeGame)
        .Op("HideallScreenOnNext", &M::HideallScreenOnNext)
        .Op("StratGamebuttonPressed", &M::StratGamebuttonPressed);
}

}  // namespace sk
