#pragma once
// The one behaviour through which the game shows ads: the menu-and-gameplay banners, the
// loading banner, interstitial turns (every CrossAdAfterNetworkAds-th turn, and every turn
// without a loaded interstitial, goes to the game's own cross-promotion screen), and rewarded
// videos: a close after the network's earned-reward notice is reported as
// "REWARDED_VIDEO_COMPLETED", a close without it as "REWARDED_VIDEO_SKIPPED". It also holds the analytics
// readiness flag, sends the flow's analytics events, and shows toasts.
//
// Lives on an object of the first scene and survives scene loads; a copy in a later scene
// removes itself. Every other behaviour reaches it through `instance` and tests it first.
#include <memory>
#include <string>
#include <vector>

#include "core/cross_promotion_data.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/engine/sequence.h"
#include "platform/reflect/type_registry.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/observe/records.h"
#include "services/kdr_cross_promotion_type.h"

namespace sk {

class KDR_BannerAdsPlacements;

class KDR_Advertisement : public Behaviour {
public:
    enum class BannerAdType { Banner = 0, MediumRectangle = 1, IABBanner = 2, SmartBanner = 3 };

    bool TestMode = false;
    bool UseDoubleBanner = false;
    static Ref<KDR_Advertisement>& instance();  // the current world's (ServicesRunState)
    std::shared_ptr<BannerView> MenuAndGamePlay_1_BannerView;
    std::shared_ptr<BannerView> MenuAndGamePlay_2_BannerView;
    std::shared_ptr<BannerView> LoadingBannerView;
    std::shared_ptr<InterstitialAd> interstitialAd;
    std::shared_ptr<RewardedAd> rewardedAd;
    std::string AppID;
    std::string LoadingBannerViewID;
    std::string MenuAndGamePlayBannerView_1_ID;
    std::string MenuAndGamePlayBannerView_2_ID;
    std::string InterstialAdID;
    std::string RewardedAdID;
    AdRequest MenuAndGamePlayAd_1_Request, MenuAndGamePlayAd_2_Request, LoadingBannerAdRequest;
    AdPosition LoadingBannerAdPosition = AdPosition::Top;
    BannerAdType bannerAdTypeForLoading = BannerAdType::MediumRectangle;
    AdPosition MenuAndGamePlayAdPosition = AdPosition::Top;
    BannerAdType bannerAdTypeForMenuAndGP = BannerAdType::MediumRectangle;
    int CrossAdAfterNetworkAds = 4;
    int AdCount = 0;
    bool ShowLoadingbanner = true;
    std::shared_ptr<KDR_CrossPromotionData> _Data;
    Ref<KDR_BannerAdsPlacements> kDR_BannerAdsPlacements;
    Ref<GameObject> Loading_dummyBG;
    bool AnalyticsInitializedSuccessfully = false;

    // A failed load is asked again after this many seconds of real time, doubling up to
    // RetryMaxSeconds while loads keep failing.
    float RetryFirstSeconds = 10;
    float RetryMaxSeconds = 80;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- what other behaviours call
    void ShowinterstitalAds();
    void ShowRewarded();
    // Whether a rewarded video is loaded and would play now.
    bool IsRewardedAdReady() const;
    // Whether a rewarded video asked for by ShowRewarded is on screen and has not closed yet.
    bool IsRewardedAdOpen() const { return rewardedOpen_; }
    void ShowMenuAndGamePlayBannerAd();
    void HideMenuAndGamePlayBannerAd();
    void ShowLoadingBannerAd();
    void HideLoadingBannerAd();
    void RequestRewarded();
    void RequestInterstitial();
    void ShowToast(const std::string& ToastText);
    void LevelStartSendAnalytics();
    void LevelClearedSendAnalytics();
    void ClickedOnCrosspromotion(CrossPromotionType crossPromotionType, int GameIndexIndex);

    // Whether the interstitial turn with this count belongs to the network (not the cross promotion).
    static bool NetworkTurn(int adCount, int crossAdAfterNetworkAds);

    static void Describe(TypeBuilder<KDR_Advertisement>& t);

private:
    void RequestBanners();
    void CheckAnalytics();
    void RetryLater(AdFormat format);
    Sequence RetryAfter(AdFormat format, float seconds);
    void TraceCall(const observed::AdCalled& call) const;

    // SDK notifications, each on the main thread.
    void Interstitial_Ad_Loaded();
    void Interstitial_Ad_Failed_To_Load(const AdError& error);
    void Interstitial_Ad_Opened();
    void Interstitial_Ad_Closed();
    void Rewarded_Ad_Loaded_Succefully();
    void Rewarded_Ad_Failed_To_Load(const AdError& error);
    void Rewarded_Ad_Open_Called();
    void Rewarded_Ad_Failed_to_Open(const AdError& error);
    void Rewarded_Ad_User_Earned_Reward(const Reward& reward);
    void Rewarded_Ad_Paid_Event(const AdValue& value);
    void Rewarded_Ad_Did_Record_Impression();
    void Rewarded_Ad_Closed_After_Watch();

    float interstitialRetry_ = 0, rewardedRetry_ = 0;
    // The video on screen, and whether the network has said it earned its reward: ad networks
    // pay only on that notice, never on the close alone.
    bool rewardedOpen_ = false;
    bool rewardEarned_ = false;
};

inline std::vector<std::string> EnumNames(KDR_Advertisement::BannerAdType) {
    return {"Banner", "MediumRectangle", "IABBanner", "SmartBanner"};
}

}  // namespace sk
