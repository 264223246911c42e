/*
 * Runs the game's ads through one surviving behaviour. Start requests the banners, an interstitial
 * and a rewarded video, so the show methods work with ads asked for in advance. The SDK answers
 * through callbacks, which keep the retry delays and reward flags and request further ads. A
 * failed load passes through RetryLater and RetryAfter back into the same request method. Each
 * interstitial turn also sets ShowLoadingbanner, which later loading banner calls obey. The
 * analytics check sets a single flag, and the level and promotion events are sent only while it is
 * true.
 */
#include "services/kdr_advertisement.h"

#include "core/kdr_constants.h"
#include "core/kdr_event_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/screens/screen_manager.h"
#include "platform/sdk/analytics_sdk.h"
#include "services/android_calls.h"
#include "services/kdr_banner_ads_placements.h"
#include "services/services_events.h"

namespace sk {

namespace {

// Translates the setting's own enum into the SDK's size. The switch has no default case, so a
// compiler can warn about an enumerator left out; the final return gives a value outside the enum
// the standard banner.
AdSize SizeOf(KDR_Advertisement::BannerAdType t) {
    switch (t) {
        case KDR_Advertisement::BannerAdType::Banner: return AdSize::Banner;
        case KDR_Advertisement::BannerAdType::MediumRectangle: return AdSize::MediumRectangle;
        case KDR_Advertisement::BannerAdType::IABBanner: return AdSize::IABBanner;
        case KDR_Advertisement::BannerAdType::SmartBanner: return AdSize::SmartBanner;
    }
    return AdSize::Banner;
}

// Accepts an empty reference, so callers can pass a background that was never assigned, such as
// Loading_dummyBG when no size and position matched.
void SetActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// The strings are sent as a parameter of the promotion click event, so changing one changes what
// is reported. Null for a value outside the enum makes ClickedOnCrosspromotion drop the event.
const char* PlaceName(CrossPromotionType t) {
    switch (t) {
        case CrossPromotionType::CrossPromotionInOthers: return "Other";
        case CrossPromotionType::CrossPromotionInObjectSelection: return "ObjectSelection";
        case CrossPromotionType::CrossPromotionInLevelSelection: return "LevelSelection";
        case CrossPromotionType::CrossPromotionIntnterstialAds: return "IntnterstialAds";
    }
    return nullptr;
}

}  // namespace

// With the default divisor of 4, counts 1, 2 and 3 leave a remainder and go to the network, while
// 4 leaves 0 and goes to the cross promotion. A divisor of 1 gives every turn to the cross
// promotion.
bool KDR_Advertisement::NetworkTurn(int adCount, int crossAdAfterNetworkAds) {
    // Truncating remainder; a divisor of 0 leaves the count itself, so every turn is the network's.
    const int remainder = crossAdAfterNetworkAds == 0 ? adCount : adCount % crossAdAfterNetworkAds;
    return remainder != 0;
}

// Publishes the call to the world's observations. ShowRewarded and ShowLoadingBannerAd trace
// before their early returns, so a refused request is recorded too, with ready or allowed set to
// false.
void KDR_Advertisement::TraceCall(const observed::AdCalled& call) const { world().observations().Publish(call); }

void KDR_Advertisement::Awake() {
    if (instance() && instance().get() != this) {
        // The first manager keeps its ads, counters and flags; only this behaviour goes.
        Log::Info("KDR_Advertisement: a manager already exists; this copy removes itself");
        world().Destroy(this);
        return;
    }
    instance() = this;
    world().DontDestroyOnLoad(&gameObject());
}

void KDR_Advertisement::OnDestroy() {
    // A copy that was turned away in Awake leaves the slot alone, because it refers to the first
    // manager.
    if (instance() == this) instance().reset();
}

// The order matters: RequestBanners picks the loading background from the placements found here,
// and each request reads its unit id when it creates the ad, so the test ids must be in place
// before the first one.
void KDR_Advertisement::Start() {
    kDR_BannerAdsPlacements = gameObject().GetComponentInChildren<KDR_BannerAdsPlacements>(true);
    if (kDR_BannerAdsPlacements) kDR_BannerAdsPlacements->HideAll();
    if (TestMode) {
        // The fields themselves are overwritten, so later reloads and retries use the test units
        // as well. All three banners share one unit.
        LoadingBannerViewID = MenuAndGamePlayBannerView_1_ID = MenuAndGamePlayBannerView_2_ID = AdsSdk::kTestBannerUnit;
        InterstialAdID = AdsSdk::kTestInterstitialUnit;
        RewardedAdID = AdsSdk::kTestRewardedUnit;
    }
    RequestBanners();
    RequestInterstitial();
    RequestRewarded();
    CheckAnalytics();
}

// The answer arrives later, possibly after this manager is gone, so the callback holds a Ref and
// tests it before touching the flag. Until then the flag keeps its value, false by default, and
// the analytics methods send nothing.
void KDR_Advertisement::CheckAnalytics() {
    Ref<KDR_Advertisement> self = this;
    AnalyticsSdk::Get().CheckAndFixDependenciesAsync([self](const DependencyResult& result) {
        if (!self) return;
        if (result.faulted) {
            Log::Error("Analytics SDK failed to initialise: " + AndroidCalls::LogSafe(result.exception));
            self->AnalyticsInitializedSuccessfully = false;
        } else {
            Log::Info("Analytics SDK initialised successfully");
            self->AnalyticsInitializedSuccessfully = true;
        }
    });
}

// Creates the views, chooses the background that goes with the loading banner, then loads each
// view and hides it. The view pointers stay empty until this has run.
void KDR_Advertisement::RequestBanners() {
    LoadingBannerView =
        BannerView::Create(LoadingBannerViewID, SizeOf(bannerAdTypeForLoading), LoadingBannerAdPosition);
    Loading_dummyBG.reset();
    // Medium rectangles have a background only in the two bottom corners, while an IAB banner
    // takes BottomIAB whatever its position. Other combinations leave the reference empty: the
    // defaults, a medium rectangle at the top, match no case, so that banner appears without a
    // background.
    if (KDR_BannerAdsPlacements* p = kDR_BannerAdsPlacements.get()) {
        if (bannerAdTypeForLoading == BannerAdType::MediumRectangle &&
            LoadingBannerAdPosition == AdPosition::BottomRight)
            Loading_dummyBG = p->MediumRectBottomRight;
        else if (bannerAdTypeForLoading == BannerAdType::MediumRectangle &&
                 LoadingBannerAdPosition == AdPosition::BottomLeft)
            Loading_dummyBG = p->MediumRectBottomLeft;
        else if (bannerAdTypeForLoading == BannerAdType::IABBanner) Loading_dummyBG = p->BottomIAB;
    }
    // Double mode ignores the configured size and position and places two standard banners, the
    // first on the right and the second on the left. Single mode creates no second view, which is
    // why that pointer is tested before loading.
    if (UseDoubleBanner) {
        MenuAndGamePlay_1_BannerView =
            BannerView::Create(MenuAndGamePlayBannerView_1_ID, AdSize::Banner, AdPosition::TopRight);
        MenuAndGamePlay_2_BannerView =
            BannerView::Create(MenuAndGamePlayBannerView_2_ID, AdSize::Banner, AdPosition::TopLeft);
    } else {
        MenuAndGamePlay_1_BannerView = BannerView::Create(MenuAndGamePlayBannerView_1_ID,
                                                          SizeOf(bannerAdTypeForMenuAndGP), MenuAndGamePlayAdPosition);
    }
    // Loaded hidden: only the show operations put a banner on screen.
    MenuAndGamePlayAd_1_Request = AdRequest{};
    MenuAndGamePlay_1_BannerView->LoadAd(MenuAndGamePlayAd_1_Request);
    MenuAndGamePlay_1_BannerView->Hide();
    if (MenuAndGamePlay_2_BannerView) {
        MenuAndGamePlayAd_2_Request = AdRequest{};
        MenuAndGamePlay_2_BannerView->LoadAd(MenuAndGamePlayAd_2_Request);
        MenuAndGamePlay_2_BannerView->Hide();
    }
    LoadingBannerAdRequest = AdRequest{};
    LoadingBannerView->LoadAd(LoadingBannerAdRequest);
    LoadingBannerView->Hide();
}

// Replaces whatever interstitial is held with a new one and starts loading it. Used for the first
// load and again for each retry.
void KDR_Advertisement::RequestInterstitial() {
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    interstitialAd = InterstitialAd::Create(InterstialAdID);
    Ref<KDR_Advertisement> self = this;
    // The callbacks capture the Ref instead of the raw pointer, so a notification that outlives
    // the manager does nothing.
    interstitialAd->OnAdLoaded = [self] {
        if (self) self->Interstitial_Ad_Loaded();
    };
    interstitialAd->OnAdFailedToLoad = [self](const AdError& e) {
        if (self) self->Interstitial_Ad_Failed_To_Load(e);
    };
    interstitialAd->OnAdOpening = [self] {
        if (self) self->Interstitial_Ad_Opened();
    };
    interstitialAd->OnAdClosed = [self] {
        if (self) self->Interstitial_Ad_Closed();
    };
    // Loading starts only after the callbacks are attached; otherwise an early answer could be
    // missed, and with it the retry after a failure.
    interstitialAd->LoadAd(AdRequest{});
}

// Builds a new rewarded ad, dropping the one held. Besides start-up and retries, it runs after a
// close and after a failed opening, so that another video is on its way for the next request.
// Calling it while a video is open also abandons that video's pending reward.
void KDR_Advertisement::RequestRewarded() {
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    // A released ad's close reaches nobody: nothing is open any more.
    rewardedOpen_ = false;
    // Cleared with the old ad, so a reward earned on it cannot be credited to the next video.
    rewardEarned_ = false;
    rewardedAd = RewardedAd::Create(RewardedAdID);
    Ref<KDR_Advertisement> self = this;
    rewardedAd->OnAdLoaded = [self] {
        if (self) self->Rewarded_Ad_Loaded_Succefully();
    };
    rewardedAd->OnAdFailedToLoad = [self](const AdError& e) {
        if (self) self->Rewarded_Ad_Failed_To_Load(e);
    };
    rewardedAd->OnAdOpening = [self] {
        if (self) self->Rewarded_Ad_Open_Called();
    };
    rewardedAd->OnAdClosed = [self] {
        if (self) self->Rewarded_Ad_Closed_After_Watch();
    };
    rewardedAd->OnAdFailedToShow = [self](const AdError& e) {
        if (self) self->Rewarded_Ad_Failed_to_Open(e);
    };
    rewardedAd->OnAdDidRecordImpression = [self] {
        if (self) self->Rewarded_Ad_Did_Record_Impression();
    };
    rewardedAd->OnUserEarnedReward = [self](const Reward& r) {
        if (self) self->Rewarded_Ad_User_Earned_Reward(r);
    };
    rewardedAd->OnPaidEvent = [self](const AdValue& v) {
        if (self) self->Rewarded_Ad_Paid_Event(v);
    };
    rewardedAd->LoadAd(AdRequest{});
}

// ---------------------------------------------------------------- turns, videos, banners

void KDR_Advertisement::ShowinterstitalAds() {
    // Counted before the decision, so the first turn is 1, and a divisor of 0 still yields a
    // non-zero remainder in NetworkTurn.
    ++AdCount;
    const bool network = NetworkTurn(AdCount, CrossAdAfterNetworkAds);
    // A network turn with nothing loaded falls to the cross promotion and still uses up its count.
    // With a divisor of 4, a turn 2 without a loaded ad shows the cross promotion, and turn 4
    // shows it again as scheduled.
    if (network && interstitialAd && interstitialAd->IsLoaded()) {
        TraceCall({.call = "ShowinterstitalAds", .turn = AdCount, .to = "network"});
        // The flag outlasts this turn: ShowLoadingBannerAd reads it later, so the loading banner
        // is allowed after a network ad and suppressed after a cross promotion.
        ShowLoadingbanner = true;
        interstitialAd->Show();
    } else {
        TraceCall({.call = "ShowinterstitalAds", .turn = AdCount, .to = "cross_promotion"});
        ShowLoadingbanner = false;
        ScreenManager::ShowScreen("GamePlay", "InterstialAd");
    }
}

// Does nothing beyond the trace when no video is ready. The outcome comes later as an event from
// Rewarded_Ad_Closed_After_Watch, not from this call.
void KDR_Advertisement::ShowRewarded() {
    const bool ready = IsRewardedAdReady();
    TraceCall({.call = "ShowRewarded", .ready = ready});
    if (!ready) return;
    // Both flags are set before Show, so that a notification raised during the call, such as a
    // failed opening, is not overwritten afterwards.
    rewardedOpen_ = true;
    rewardEarned_ = false;
    rewardedAd->Show();
}

bool KDR_Advertisement::IsRewardedAdReady() const { return rewardedAd && rewardedAd->IsLoaded(); }

void KDR_Advertisement::ShowMenuAndGamePlayBannerAd() {
    TraceCall({.call = "ShowMenuAndGamePlayBannerAd"});
    // The pointer tests cover calls made before Start has created the views.
    if (MenuAndGamePlay_1_BannerView) MenuAndGamePlay_1_BannerView->Show();
    if (UseDoubleBanner && MenuAndGamePlay_2_BannerView) MenuAndGamePlay_2_BannerView->Show();
    if (KDR_BannerAdsPlacements* p = kDR_BannerAdsPlacements.get()) {
        SetActive(p->TopLeftBanner, true);
        SetActive(p->TopRightBanner, UseDoubleBanner);
    }
}

void KDR_Advertisement::HideMenuAndGamePlayBannerAd() {
    TraceCall({.call = "HideMenuAndGamePlayBannerAd"});
    if (MenuAndGamePlay_1_BannerView) MenuAndGamePlay_1_BannerView->Hide();
    if (UseDoubleBanner && MenuAndGamePlay_2_BannerView) MenuAndGamePlay_2_BannerView->Hide();
    if (KDR_BannerAdsPlacements* p = kDR_BannerAdsPlacements.get()) {
        // Both backgrounds go off whatever the mode, so neither is left behind if UseDoubleBanner
        // changed since they were shown.
        SetActive(p->TopLeftBanner, false);
        SetActive(p->TopRightBanner, false);
    }
}

void KDR_Advertisement::ShowLoadingBannerAd() {
    TraceCall({.call = "ShowLoadingBannerAd", .allowed = ShowLoadingbanner});
    if (!ShowLoadingbanner) return;
    if (LoadingBannerView) LoadingBannerView->Show();
    SetActive(Loading_dummyBG, true);
}

// Does not consult ShowLoadingbanner, so a banner shown while the flag was true can still be taken
// down after a cross-promotion turn has cleared it.
void KDR_Advertisement::HideLoadingBannerAd() {
    TraceCall({.call = "HideLoadingBannerAd"});
    if (LoadingBannerView) LoadingBannerView->Hide();
    SetActive(Loading_dummyBG, false);
}

void KDR_Advertisement::ShowToast(const std::string& ToastText) {
    TraceCall({.call = "ShowToast", .text = ToastText});
    AndroidCalls::ShowToast(ToastText);
}

// ---------------------------------------------------------------- analytics

void KDR_Advertisement::LevelStartSendAnalytics() {
    // An event that comes before the dependency check has succeeded is dropped, not queued for
    // later.
    if (!AnalyticsInitializedSuccessfully) return;
    AnalyticsSdk::Get().LogEvent(AnalyticsSdk::EventLevelStart,
                                 {{AnalyticsSdk::ParameterLevel, int64_t{KDR_Constants::CurrentlySelectedLevel()}},
                                  {"ModeNumber", int64_t{KDR_Constants::ModesNumber()}}});
}

// Sends the same two parameters as the level start event, so starts and clears can be compared by
// level and mode.
void KDR_Advertisement::LevelClearedSendAnalytics() {
    if (!AnalyticsInitializedSuccessfully) return;
    AnalyticsSdk::Get().LogEvent(AnalyticsSdk::EventLevelUp,
                                 {{AnalyticsSdk::ParameterLevel, int64_t{KDR_Constants::CurrentlySelectedLevel()}},
                                  {"ModeNumber", int64_t{KDR_Constants::ModesNumber()}}});
}

// Reports a click only if the SDK is ready, the place is known and the index lies within the list.
// With three games, indexes 0 to 2 are reported, while -1 and 3 send nothing. Negative values are
// ruled out before the cast to size_t, which would turn them into huge numbers.
void KDR_Advertisement::ClickedOnCrosspromotion(CrossPromotionType crossPromotionType, int GameIndexIndex) {
    if (!AnalyticsInitializedSuccessfully) return;
    const char* place = PlaceName(crossPromotionType);
    if (!place) return;
    // An index outside the list names no game: nothing to report.
    if (!_Data || GameIndexIndex < 0 || static_cast<size_t>(GameIndexIndex) >= _Data->gamesDatas.size()) return;
    AnalyticsSdk::Get().LogEvent("cross_promotion_clicked_qorvin",
                                 {{"Cross_Promo|_Type", std::string(place)},
                                  {"GameID", _Data->gamesDatas[static_cast<size_t>(GameIndexIndex)].BundleID}});
}

// ---------------------------------------------------------------- SDK notifications

void KDR_Advertisement::Interstitial_Ad_Loaded() {
    Log::Info("Interstitial_Ad_Loaded");
    // A successful load ends the series of failures, so the next failure waits RetryFirstSeconds
    // again instead of the doubled delay.
    interstitialRetry_ = 0;
}

void KDR_Advertisement::Interstitial_Ad_Failed_To_Load(const AdError& error) {
    // The SDK's message is outside text: logged as data.
    Log::Info("Interstitial_Ad_Failed_To_Load" + AndroidCalls::LogSafe(error.message));
    RetryLater(AdFormat::Interstitial);
}

void KDR_Advertisement::Interstitial_Ad_Opened() {
    Log::Info("Interstitial_Ad_Opened");
    RequestInterstitial();
}

void KDR_Advertisement::Interstitial_Ad_Closed() { Log::Info("Interstitial_Ad_Closed"); }

void KDR_Advertisement::Rewarded_Ad_Loaded_Succefully() {
    Log::Info("Rewarded_Ad_Loaded_Succefully");
    rewardedRetry_ = 0;
}

void KDR_Advertisement::Rewarded_Ad_Failed_To_Load(const AdError& error) {
    Log::Info("Rewarded_Ad_Failed_To_Load");
    RetryLater(AdFormat::Rewarded);
}

void KDR_Advertisement::Rewarded_Ad_Open_Called() { Log::Info("Rewarded_Ad_Open_Called"); }

// Clears the open mark so that IsRewardedAdOpen stops answering true, then asks for a replacement.
// Neither the completed nor the skipped event is raised on this path.
void KDR_Advertisement::Rewarded_Ad_Failed_to_Open(const AdError&) {
    Log::Info("Rewarded_Ad_Failed_to_Open");
    rewardedOpen_ = false;
    RequestRewarded();
}

void KDR_Advertisement::Rewarded_Ad_User_Earned_Reward(const Reward&) {
    Log::Info("Rewarded_Ad_User_Earned_Reward");
    // Only remembered here; the completed event waits for the close, when the video has left the
    // screen.
    rewardEarned_ = true;
}

void KDR_Advertisement::Rewarded_Ad_Paid_Event(const AdValue&) { Log::Info("Rewarded_Ad_Paid_Event"); }

void KDR_Advertisement::Rewarded_Ad_Did_Record_Impression() { Log::Info("Rewarded_Ad_Did_Record_Impression"); }

void KDR_Advertisement::Rewarded_Ad_Closed_After_Watch() {
    Log::Info("Rewarded_Ad_Closed_After_Watch");
    // Copied first because both flags are reset before the event goes out. A listener that asks
    // IsRewardedAdOpen during the event therefore gets false.
    const bool earned = rewardEarned_;
    rewardedOpen_ = false;
    rewardEarned_ = false;
    // Only the network's earned-reward notice pays; a video closed before it is a skip, and the
    // screen that armed the reward keeps it armed.
    if (earned) {
        KDR_EventManager::TriggerEvent(ServicesEvents::REWARDED_VIDEO_COMPLETED);
        Log::Info("REWARDED_PLAYED_SUCCESSFULLY");
    } else {
        KDR_EventManager::TriggerEvent(ServicesEvents::REWARDED_VIDEO_SKIPPED);
    }
    // Fetches the next video after either outcome, since the one just closed has been used.
    RequestRewarded();
}

// A transient network failure must not end the ads of the run: ask again, backing off.
void KDR_Advertisement::RetryLater(AdFormat format) {
    // A reference to the format's own member, so the doubled value is kept for the next failure
    // and the two formats back off independently.
    float& delay = format == AdFormat::Interstitial ? interstitialRetry_ : rewardedRetry_;
    // With the defaults of 10 and 80, failures in a row wait 10, 20, 40, 80 and then 80 seconds
    // each time. The cap applies only to doubled values, so a first delay above the maximum is
    // used once as it stands.
    delay = delay <= 0 ? RetryFirstSeconds : std::min(delay * 2, RetryMaxSeconds);
    if (delay <= 0) return;  // retrying switched off
    StartSequence(format == AdFormat::Interstitial ? "RetryInterstitial" : "RetryRewarded", RetryAfter(format, delay));
}

// Waits in real time, not game time, then repeats the ordinary request. If that load fails too,
// its callback returns to RetryLater, which picks the longer delay.
Sequence KDR_Advertisement::RetryAfter(AdFormat format, float seconds) {
    co_await WaitRealtime(seconds);
    TraceCall({.call = format == AdFormat::Interstitial ? "RequestInterstitial" : "RequestRewarded", .retry = true});
    if (format == AdFormat::Interstitial) RequestInterstitial();
    else RequestRewarded();
}

// Registers the settings and the operations under the members' exact spelling, such as
// InterstialAdID and ShowinterstitalAds. RequestInterstitial and ClickedOnCrosspromotion are
// public but not registered, so they are reached from C++ only through the class itself.
void KDR_Advertisement::Describe(TypeBuilder<KDR_Advertisement>& t) {
    t.About("The ads: banners, interstitials and rewarded videos, their unit ids and when each is shown.");
    using A = KDR_Advertisement;
    // In this chain each Doc follows the Field it describes, so move or remove the two together.
    t.Field("TestMode", &A::TestMode)
        .Doc("Replaces every ad unit id with the ad network's public test ids at start-up.")
        .Field("UseDoubleBanner", &A::UseDoubleBanner)
        .Doc("Two standard banners (top right and top left) instead of one menu and gameplay banner.")
        .Field("AppID", &A::AppID)
        .Doc("Ad network application id; the game does not read it.")
        .Field("LoadingBannerViewID", &A::LoadingBannerViewID)
        .Doc("Unit id of the loading banner.")
        .Field("MenuAndGamePlayBannerView_1_ID", &A::MenuAndGamePlayBannerView_1_ID)
        .Doc("Unit id of the first menu and gameplay banner.")
        .Field("MenuAndGamePlayBannerView_2_ID", &A::MenuAndGamePlayBannerView_2_ID)
        .Doc("Unit id of the second banner.")
        .Field("InterstialAdID", &A::InterstialAdID)
        .Doc("Unit id of the interstitial.")
        .Field("RewardedAdID", &A::RewardedAdID)
        .Doc("Unit id of the rewarded video.")
        .Field("LoadingBannerAdPosition", &A::LoadingBannerAdPosition)
        .Doc("Position of the loading banner.")
        .Field("bannerAdTypeForLoading", &A::bannerAdTypeForLoading)
        .Doc("Size of the loading banner.")
        .Field("MenuAndGamePlayAdPosition", &A::MenuAndGamePlayAdPosition)
        .Doc("Position of the single menu and gameplay banner.")
        .Field("bannerAdTypeForMenuAndGP", &A::bannerAdTypeForMenuAndGP)
        .Doc("Size of the single menu and gameplay banner.")
        .Field("CrossAdAfterNetworkAds", &A::CrossAdAfterNetworkAds)
        .Doc("Every interstitial turn whose count is a multiple of this shows the cross-promotion screen instead.")
        .Field("AdCount", &A::AdCount)
        .Doc("Interstitial turns taken since the game started; counted at run time.")
        .Field("ShowLoadingbanner", &A::ShowLoadingbanner)
        .Doc("The loading banner may be shown; set by each interstitial turn.")
        .Field("_Data", &A::_Data)
        .Doc("The studio's other games, for the cross-promotion screen.")
        .Field("kDR_BannerAdsPlacements", &A::kDR_BannerAdsPlacements)
        .Doc("The banner backgrounds, found at start-up.")
        .Field("Loading_dummyBG", &A::Loading_dummyBG)
        .Doc("Background shown behind the loading banner, chosen when banners are requested.")
        .Field("AnalyticsInitializedSuccessfully", &A::AnalyticsInitializedSuccessfully)
        .Doc("Set when the analytics SDK reports its dependencies ready.")
        .Field("RetryFirstSeconds", &A::RetryFirstSeconds)
        .Doc("Real time before a failed load is asked again; doubles while loads keep failing.", Unit::Seconds)
        .Field("RetryMaxSeconds", &A::RetryMaxSeconds)
        .Doc("Longest wait between two retries of a failed load.", Unit::Seconds)
        .Op("ShowinterstitalAds", &A::ShowinterstitalAds)
        .Op("ShowRewarded", &A::ShowRewarded)
        .Op("ShowMenuAndGamePlayBannerAd", &A::ShowMenuAndGamePlayBannerAd)
        .Op("HideMenuAndGamePlayBannerAd", &A::HideMenuAndGamePlayBannerAd)
        .Op("ShowLoadingBannerAd", &A::ShowLoadingBannerAd)
        .Op("HideLoadingBannerAd", &A::HideLoadingBannerAd)
        .Op("RequestRewarded", &A::RequestRewarded)
        .Op("ShowToast", &A::ShowToast)
        .Op("LevelStartSendAnalytics", &A::LevelStartSendAnalytics)
        .Op("LevelClearedSendAnalytics", &A::LevelClearedSendAnalytics);
}

}  // namespace sk
