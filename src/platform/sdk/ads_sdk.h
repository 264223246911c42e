#pragma once
// The mobile ads SDK stand-in: banner views, interstitial and rewarded ads with unit ids.
//
// A simulated ad network runs on the SDK's own thread. Loads complete after a delay with a fill
// or a failure; a shown interstitial or rewarded ad opens and closes after a simulated watch
// (or earlier, when steered). Delays count the run's unscaled time, so a run repeats exactly.
// The network's notifications are made on the SDK thread and handed to the game on the main
// thread, in order, at the start of the frame after they were made: no handler of an ad ever
// runs on the SDK thread. Every action and notification is in the trace (kind "ad", "sdk").
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/service.h"
#include "platform/observe/records.h"
#include "platform/observe/ad_kinds.h"
#include "platform/sdk/background_thread.h"

namespace sk {

bool ParseAdFormat(std::string_view text, AdFormat& out);

// Screen positions by value, as the SDK numbers them.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
const char* AdPositionName(AdPosition p);
// Content names the positions as the values are spelled here.
inline std::vector<std::string> EnumNames(AdPosition) {
    return {"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
}

struct AdSize {
    int width = 0;  // -1: the full width of the screen
    int height = 0;
    const char* name = "";

    static const AdSize Banner;           // 320 x 50
    static const AdSize MediumRectangle;  // 300 x 250
    static const AdSize IABBanner;        // 468 x 60, the IAB full banner
    static const AdSize SmartBanner;      // full width, adaptive height
};

// No targeting and no extras: the game builds its requests empty.
struct AdRequest {};
struct AdError {
    std::string message;
};
struct Reward {
    std::string type;
    double amount = 0;
};
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

class AdsSdk;

// Common to the three formats: the unit id, and the SDK's handle on the ad.
class AdObject {
public:
    virtual ~AdObject() = default;
    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    int id() const { return id_; }
    bool released() const { return released_; }

protected:
    AdObject(AdFormat format, std::string unitId) : format_(format), unitId_(std::move(unitId)) {}
    friend class AdsSdk;
    AdFormat format_;
    std::string unitId_;
    int id_ = 0;
    bool released_ = false;
    bool loaded_ = false;  // as the main thread last heard it
    AdsSdk* sdk_ = nullptr;
};

class BannerView : public AdObject {
public:
    // Made in the current world's SDK; banners have no notifications to subscribe.
    static std::shared_ptr<BannerView> Create(std::string unitId, AdSize size, AdPosition position);
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    bool visible() const { return visible_; }
    bool loaded() const { return loaded_; }
    const AdSize& size() const { return size_; }
    AdPosition position() const { return position_; }

private:
    friend class AdsSdk;
    BannerView(std::string unitId, AdSize size, AdPosition position)
        : AdObject(AdFormat::Banner, std::move(unitId)), size_(size), position_(position) {}
    AdSize size_;
    AdPosition position_;
    bool visible_ = true;  // a new banner view shows where it is placed
};

class InterstitialAd : public AdObject {
public:
    static std::shared_ptr<InterstitialAd> Create(std::string unitId);
    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_ && !released_; }
    void Show();
    // Releases the ad: no notification reaches this object afterwards.
    void Destroy();

private:
    explicit InterstitialAd(std::string unitId) : AdObject(AdFormat::Interstitial, std::move(unitId)) {}
};

class RewardedAd : public AdObject {
public:
    static std::shared_ptr<RewardedAd> Create(std::string unitId);
    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    std::function<void(const AdError&)> OnAdFailedToShow;
    std::function<void()> OnAdDidRecordImpression;
    std::function<void(const Reward&)> OnUserEarnedReward;
    std::function<void(const AdValue&)> OnPaidEvent;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_ && !released_; }
    void Show();
    void Destroy();

private:
    explicit RewardedAd(std::string unitId) : AdObject(AdFormat::Rewarded, std::move(unitId)) {}
};

// One notification as the network made it on the SDK thread.
struct AdNotification {
    int ad = 0;
    AdFormat format = AdFormat::Banner;
    std::string unit;
    AdNotice notice = AdNotice::Loaded;
    std::string message;  // the error's message of a failure
    std::thread::id madeOn;
};

class AdsSdk : public Service {
public:
    explicit AdsSdk(World& world);
    ~AdsSdk() override;
    void Shutdown() override;

    static AdsSdk& Get();

    // The ad network's public test unit ids.
    static constexpr const char* kTestBannerUnit = "sim-test/banner";
    static constexpr const char* kTestInterstitialUnit = "sim-test/interstitial";
    static constexpr const char* kTestRewardedUnit = "sim-test/rewarded";

    // ---- steering (scripts and tests); each applies after the requests made before it
    // The next load of the format fills, or fails with the message.
    void FillNextLoad(AdFormat format);
    void FailNextLoad(AdFormat format, std::string message);
    // Every load of the format fails from now on ("No fill"), until FillNextLoad.
    void FailEveryLoad(AdFormat format, bool on);
    // The next show of a loaded full-screen ad fails.
    void FailNextShow(std::string message);
    // Closes the full-screen ad being shown now (a rewarded one closed early earns nothing).
    void CloseShownAd();
    // Seconds of unscaled time a load takes, and a shown ad runs before it closes by itself.
    void SetLoadSeconds(double s);
    void SetWatchSeconds(double s);
    // A full-screen ad stays open until CloseShownAd (on) or closes after the watch (off).
    void HoldShownAd(bool on);

    // The thread the network runs on.
    std::thread::id sdkThread() const { return thread_->id(); }
    // Whether an interstitial or rewarded ad covers the screen, as the main thread last heard.
    bool fullScreenAdShowing() const { return onScreen_ != 0; }
    // How many notifications have been handed to the game, in all.
    long long delivered() const { return delivered_; }
    // Called with each notification on the main thread just before its handler (tests).
    std::function<void(const AdNotification&)> onDeliver;

    void BeginFrame() override;
    void EndOfFrame() override;

    // ---- used by the ad objects
    void Register(const std::shared_ptr<AdObject>& ad);
    void Load(AdObject& ad);
    void ShowFullScreen(AdObject& ad);
    void SetBannerVisible(BannerView& banner, bool visible);
    void Release(AdObject& ad);

private:
    struct Network;  // lives on the SDK thread
    void Post(std::function<void(Network&)> job);
    void Deliver(const AdNotification& n);
    void Trace(observed::AdSdkAction::Op op, const AdObject& ad);

    std::unique_ptr<Network> network_;
    std::map<int, std::weak_ptr<AdObject>> ads_;
    Outbox<AdNotification> outbox_;
    std::vector<AdNotification> inbox_;
    int nextId_ = 1;
    bool postedSinceSync_ = false;
    bool tickPending_ = false;
    // Unscaled time of the earliest thing the network has due; read after a sync only.
    std::atomic<double> nextDue_;
    long long delivered_ = 0;
    int onScreen_ = 0;
    std::unique_ptr<BackgroundThread> thread_;  // stopped before any member goes
};

}  // namespace sk
