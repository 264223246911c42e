/*
 * Runs the main menu from its first frame to the choice of the opening screen. Awake prepares the
 * stored coins, the counters and the labels; StartUp then either shows the opening screen at once
 * or starts the fake loading, and meanwhile builds the showcase models one after another.
 * AppOpened in KDR_Constants decides between the two, and both the end of the fake loading and a
 * skip set it. Coins live in the save store, lives and bullets in KDR_Constants, and the labels
 * are rewritten from there after a change. Rewarded videos report back through events that are
 * listened to while the component is enabled.
 */
#include "menus/kdr_menu_manager.h"

#include "core/kdr_constants.h"
#include "core/kdr_data_container_from_menu.h"
#include "core/kdr_event_manager.h"
#include "core/loading_progress.h"
#include "core/progress_keys.h"
#include "level_select/mode_selection.h"
#include "platform/app/application.h"
#include "services/android_calls.h"
#include "services/kdr_advertisement.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/reflect/type_registry.h"
#include "platform/save/save_store.h"
#include "platform/screens/screen_manager.h"
#include "platform/tween/tween_helpers.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/services_events.h"

namespace sk {

namespace {
constexpr const char* kMenu = "Menu";
constexpr const char* kFakeLoading = "FakeLoading";
// The fill tween of the fake loading, so a skip can stop it where the bar stands full.
constexpr const char* kFakeFillTween = "MenuFakeLoadingFill";
// New models are active for a moment, so they are created far away from the origin; StartUp hides
// them before it moves them to the pivot.
const Vector3 kShowcaseSpawn{10000, 10000, 10000};

int StoredCoins() { return ProgressKeys::LoadCoins(World::Current().store()); }
}  // namespace

void KDR_MenuManager::Describe(TypeBuilder<KDR_MenuManager>& t) {
    t.About(
        "The main menu: coin, lives and bullet labels, the fake loading, the opening screen and the showcase models.");
    using M = KDR_MenuManager;
    t.Field("CoinsText", &M::CoinsText)
        .Doc("Shows the coin balance.")
        .Field("LivesText", &M::LivesText)
        .Doc("Shows the lives the player holds.")
        .Field("BulletsText", &M::BulletsText)
        .Doc("Shows the bullets the player holds.")
        .Field("ShowLevelSelectionScreenAtStart", &M::ShowLevelSelectionScreenAtStart)
        .Doc("The menu opens at the level selection.")
        .Field("ShowObjectSelectionScreenAtStart", &M::ShowObjectSelectionScreenAtStart)
        .Doc("The menu opens at the object selection (when the level selection flag is clear).")
        .Field("ShowCharacterSelectionScreenAfterPrivacy", &M::ShowCharacterSelectionScreenAfterPrivacy)
        .Doc("Goes to character selection once the privacy policy is accepted.")
        .Field("ShowCasePivot", &M::ShowCasePivot)
        .Doc("Point where the showcase models stand.")
        .Field("FakeDelay", &M::FakeDelay)
        .Doc("Length of the fake loading; also how long the skip button lives.", Unit::Seconds)
        .Field("StartFakeLoadingObjects", &M::StartFakeLoadingObjects)
        .Doc("The fake-loading overlay.")
        .Field("FakeLoadingImage", &M::FakeLoadingImage)
        .Doc("The fake-loading progress bar.")
        .Field("LoadingScenePersentageText", &M::LoadingScenePersentageText)
        .Doc("The percentage text.")
        .Op("SetCoins", &M::SetCoins)
        .Op("SetLives", &M::SetLives)
        .Op("SetBullets", &M::SetBullets)
        .Op("AddCoins", &M::AddCoins)
        .Op("WatchVideoAddCoins", &M::WatchVideoAddCoins)
        .Op("ShowInterStialADMainMen", &M::ShowInterStialADMainMen)
        .Op("SkipFakeLoading", &M::SkipFakeLoading)
        .Op("PrivacyPolicyAccepted", &M::PrivacyPolicyAccepted)
        .Op("RateUs", &M::RateUs)
        .Op("OpenURl", &M::OpenURl)
        .Op("ShareGameLink", &M::ShareGameLink)
        .Op("Exit", &M::Exit);
}

void KDR_MenuManager::Awake() {
    instance() = this;
    UIElementsInStack.clear();
    // The starting coins must be stored before SetCoins reads them below; a balance already saved
    // is kept.
    ProgressKeys::SaveIntIfAbsent(world().store(), ProgressKeys::COINS, KDR_Constants::InitialCoins());
    // Bullets start again at 15 each time the menu is created, so a larger count from before is
    // dropped. Lives are not reset here.
    KDR_Constants::CurrentNumberOfBullets() = 15;
    SetCoins();
    SetLives();
    SetBullets();
    KDR_Constants::testMode() = false;
    // The time scale is static, so a value set before the menu was loaded would otherwise carry
    // over into it.
    Time::set_timeScale(1);
}

void KDR_MenuManager::OnDestroy() {
    // When a newer menu has already registered itself in its Awake, the old one must not clear
    // that registration.
    if (instance() == this) instance().reset();
}

// Each listener added here is removed in OnDisable with the same event and method; the two lists
// must stay in step, or a disabled menu would go on receiving video events.
void KDR_MenuManager::OnEnable() {
    KDR_EventManager::StartListening(ServicesEvents::REWARDED_VIDEO_COMPLETED, this,
                                     &KDR_MenuManager::OnRewardedVideoCompleted);
    KDR_EventManager::StartListening(ServicesEvents::REWARDED_VIDEO_SKIPPED, this,
                                     &KDR_MenuManager::OnRewardedVideoSkipped);
}

void KDR_MenuManager::OnDisable() {
    KDR_EventManager::StopListening(ServicesEvents::REWARDED_VIDEO_COMPLETED, this,
                                    &KDR_MenuManager::OnRewardedVideoCompleted);
    KDR_EventManager::StopListening(ServicesEvents::REWARDED_VIDEO_SKIPPED, this,
                                    &KDR_MenuManager::OnRewardedVideoSkipped);
}

void KDR_MenuManager::Start() { StartSequence(StartUp()); }

void KDR_MenuManager::Update() {
    // The text is taken from the bar itself each frame, so it follows both the tween and the jump
    // to full on a skip.
    if (LoadingScenePersentageText && FakeLoadingImage)
        LoadingScenePersentageText->text = LoadingProgressText(FakeLoadingImage->fillAmount());
}

Sequence KDR_MenuManager::StartUp() {
    co_await WaitSeconds(0.5f);
    KDR_Constants::testMode() = false;
    // A demo object tried in the shop lasts until the menu is entered again.
    KDR_Constants::UsingTemporayVehical() = false;
    // The flag is set once the fake loading has ended or been skipped, so later visits to the menu
    // go straight to a screen. ShowOpeningScreen must come first, because ReturnToFinishedMode
    // acts only when "Start" is showing.
    if (KDR_Constants::AppOpened()) {
        if (StartFakeLoadingObjects) StartFakeLoadingObjects->SetActive(false);
        ShowOpeningScreen();
        ReturnToFinishedMode();
    } else {
        // Started as a sequence of its own and not awaited, so the models below are built while
        // the bar fills. The name is what SkipFakeLoading uses to stop it.
        StartSequence(kFakeLoading, FakeLoading());
    }

    auto* container = KDR_DataContainerFromMenu::instance().get();
    const size_t entries = container ? container->PlayerSelectables.size() : 0;
    for (size_t i = 0; i < entries; ++i) {
        // The container lives across loads, but content may be odd: read the entry afresh each time.
        container = KDR_DataContainerFromMenu::instance().get();
        if (!container || i >= container->PlayerSelectables.size()) break;
        const auto& templates = container->PlayerSelectables[i].SlectableTemplate;
        Ref<GameObject> model;
        if (!templates.empty() && templates.front())
            model = world().Instantiate(*templates.front(), kShowcaseSpawn, Quaternion::identity());
        // An entry without a template still adds an empty reference, so index i here stays the
        // index of the same entry in PlayerSelectables.
        SelectableObjects.push_back(model);
        // One model is made per step to spread the work over time: 10 entries take about a second.
        // The model is tested again afterwards because it may be gone by then.
        co_await WaitSeconds(0.1f);
        if (model) {
            model->SetActive(false);
            if (ShowCasePivot) model->transform().SetParent(&ShowCasePivot->transform(), true);
            // The local position is set after the parent, so zero means the pivot's own place and
            // not the distant spawn point.
            model->transform().set_localPosition(Vector3::zero());
        }
    }

    container = KDR_DataContainerFromMenu::instance().get();
    if (container) {
        SaveStore& store = world().store();
        // An entry with price 0 gets false and one with price 500 gets true. A value already
        // stored is kept, so a later change to it survives the next visit to the menu.
        for (size_t i = 0; i < container->PlayerSelectables.size(); ++i)
            ProgressKeys::SaveBoolIfAbsent(store, ProgressKeys::ObjectLockKey(static_cast<int>(i)),
                                           container->PlayerSelectables[i].SelectablePrice != 0);
    }
    // Reached after the whole model loop, so the loading banner is not hidden here while models
    // are still being built.
    if (auto* ads = KDR_Advertisement::instance().get()) {
        ads->ShowMenuAndGamePlayBannerAd();
        ads->HideLoadingBannerAd();
    }
}

Sequence KDR_MenuManager::FakeLoading() {
    if (FakeLoadingImage) FakeLoadingImage->set_fillAmount(0);
    if (StartFakeLoadingObjects) StartFakeLoadingObjects->SetActive(true);
    if (FakeLoadingImage) {
        // The tween callbacks hold their own reference and test it, so a step that runs after the
        // image is destroyed does nothing; SetLink also ties the tween to the image.
        Ref<Image> image = FakeLoadingImage;
        DOFillAmount([image] { return image ? image->fillAmount() : 0.0f; },
                     [image](float v) {
                         if (image) image->set_fillAmount(v);
                     },
                     1.0f, FakeDelay)
            .SetEase(Ease::Linear)
            .SetId(kFakeFillTween)
            .SetLink(*image);
    }
    // The wait has the same length as the linear tween: with a delay of 4 seconds the bar is half
    // full after 2 and full when the overlay goes away.
    co_await WaitSeconds(FakeDelay);
    KDR_Constants::AppOpened() = true;
    if (StartFakeLoadingObjects) StartFakeLoadingObjects->SetActive(false);
    ShowOpeningScreen();
}

void KDR_MenuManager::SkipFakeLoading() {
    // If the sequence went on, it would show the opening screen a second time once its wait ended.
    // The tween is killed before the bar is set to full, or its next step would pull the bar back.
    StopSequence(kFakeLoading);
    world().Get<TweenManager>().Kill(kFakeFillTween);
    if (FakeLoadingImage) FakeLoadingImage->set_fillAmount(1);
    if (StartFakeLoadingObjects) StartFakeLoadingObjects->SetActive(true);
    KDR_Constants::AppOpened() = true;
    if (StartFakeLoadingObjects) StartFakeLoadingObjects->SetActive(false);
    ShowOpeningScreen();
}

// An unaccepted policy comes before everything else. After that the level selection flag wins over
// the object selection flag, and "Start" is shown when both are clear.
void KDR_MenuManager::ShowOpeningScreen() {
    const bool accepted = world().store().LoadBool(ProgressKeys::PRIVACYPOLICY, ProgressKeys::kPrivacyPolicyDefault);
    if (!accepted) ScreenManager::ShowScreen(kMenu, "Privacypolicy");
    else if (ShowLevelSelectionScreenAtStart) ScreenManager::ShowScreen(kMenu, "LevelSelection");
    else if (ShowObjectSelectionScreenAtStart) ScreenManager::ShowScreen(kMenu, "ObjectSelection");
    else ScreenManager::ShowScreen(kMenu, "Start");
}

// Back from the last level of a mode (Next past it, or Home once it is passed), the player lands
// on that mode's level selection, reached the way a player reaches it, so that the back buttons
// lead to the modes and the start screen.
void KDR_MenuManager::ReturnToFinishedMode() {
    // With 10 levels in the mode, level 10 must have been the selected one and the last unlocked
    // level must be 11 or more, which means level 10 was passed. A total of 0 or less means there
    // is no mode to return to.
    const int total = KDR_Constants::TotalLevelsInMode();
    if (total <= 0 || KDR_Constants::CurrentlySelectedLevel() < total) return;
    SaveStore& store = world().store();
    if (!store.LoadBool(ProgressKeys::PRIVACYPOLICY, ProgressKeys::kPrivacyPolicyDefault)) return;
    if (ProgressKeys::LoadLastUnlockLevel(store, KDR_Constants::ModesNumber()) <= total) return;
    KDR_ModeSeletion_Button* mode = nullptr;
    for (auto* b : world().FindObjectsOfType<KDR_ModeSeletion_Button>(true))
        if (b->ModeUniqueNumber == KDR_Constants::ModesNumber()) mode = b;
    // Another opening screen, or a mode without a button, leaves the player where
    // ShowOpeningScreen put them.
    if (!mode || !world().Get<ScreenManager>().IsShown(kMenu, "Start")) return;
    ScreenManager::HideScreen(kMenu, "Start");
    // The modes screen is shown before SelectMode because that method hides it again on its way to
    // the level selection, just as after a tap.
    ScreenManager::ShowScreen(kMenu, "ModesScreen");
    mode->SelectMode();
}

void KDR_MenuManager::PrivacyPolicyAccepted() {
    // Saved before moving on, so ShowOpeningScreen no longer stops at the policy on later visits.
    // The character selection, when its flag is set, takes precedence over the other screens here.
    world().store().SaveBool(ProgressKeys::PRIVACYPOLICY, true);
    if (ShowCharacterSelectionScreenAfterPrivacy) ScreenManager::ShowScreen(kMenu, "CharacterSelection");
    else if (ShowLevelSelectionScreenAtStart) ScreenManager::ShowScreen(kMenu, "LevelSelection");
    else if (ShowObjectSelectionScreenAtStart) ScreenManager::ShowScreen(kMenu, "ObjectSelection");
    else ScreenManager::ShowScreen(kMenu, "Start");
}

void KDR_MenuManager::SetCoins() {
    if (CoinsText) CoinsText->text = std::to_string(StoredCoins());
}

void KDR_MenuManager::SetLives() {
    if (LivesText) LivesText->text = std::to_string(KDR_Constants::_CurrentLives());
    // The coins are refreshed as well because a purchase in the final play menu changes both, and
    // that menu calls only this method; SetBullets does the same.
    SetCoins();
}

void KDR_MenuManager::SetBullets() {
    if (BulletsText) BulletsText->text = std::to_string(KDR_Constants::CurrentNumberOfBullets());
    SetCoins();
}

void KDR_MenuManager::AddCoins(int i) {
    // The balance is saved first, since SetCoins takes its number from the store.
    world().store().SaveInt(ProgressKeys::COINS, ProgressKeys::AddCoins(StoredCoins(), i));
    SetCoins();
}

void KDR_MenuManager::WatchVideoAddCoins(int i) {
    auto* ads = KDR_Advertisement::instance().get();
    if (!ads) return;
    // A second tap while the video plays asks for nothing more.
    if (ads->IsRewardedAdOpen()) return;
    if (!ads->IsRewardedAdReady()) {
        // Said as the level's video buttons say it; nothing is armed for a video that never
        // plays, so a later video asked for elsewhere does not pay these coins.
        ads->ShowToast("Sorry No Ads Are Available");
        return;
    }
    // The amount and the flag are set before the video is requested, so they are in place whenever
    // the completed event arrives.
    coinsToadd = i;
    AddCoinWactchVideo = true;
    ads->ShowRewarded();
}

void KDR_MenuManager::ShowInterStialADMainMen() {
    if (auto* ads = KDR_Advertisement::instance().get()) ads->ShowinterstitalAds();
}

void KDR_MenuManager::OnRewardedVideoCompleted() {
    // The event carries no sender, so the flag tells a video asked for by this menu from others.
    // Clearing it after the payment keeps a later video from paying the same coins again.
    if (!AddCoinWactchVideo) return;
    AddCoins(coinsToadd);
    AddCoinWactchVideo = false;
}

void KDR_MenuManager::OnRewardedVideoSkipped() {
    // The armed reward stays armed.
    if (auto* ads = KDR_Advertisement::instance().get()) ads->ShowToast("You Skipped The video");
}

void KDR_MenuManager::RateUs() { AndroidCalls::OpenURL(AndroidCalls::GameStorePageLink()); }

// The studio's page is a setting of the store links; the argument is not used.
void KDR_MenuManager::OpenURl(std::string) { AndroidCalls::OpenURL(AndroidCalls::DeveloperPageLink()); }

void KDR_MenuManager::ShareGameLink() { AndroidCalls::ShareGameLink(); }

void KDR_MenuManager::Exit() { Application::Get().Quit(); }

}  // namespace sk
