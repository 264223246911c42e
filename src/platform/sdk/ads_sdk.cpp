/*
 * Simulates an ad network on a background thread and hands its results to the game on the main
 * thread. Ad objects call into AdsSdk, which checks and updates their main-thread state, then
 * posts a job that works on Network; Network answers by scheduling notifications with a due time.
 * EndOfFrame posts a tick that moves the due ones to the outbox, and the next BeginFrame waits for
 * the thread, drains the outbox and calls the handlers. Jobs carry ids and copied values instead
 * of ad objects, so Network is touched by jobs alone once the thread is in use.
 */
#include "platform/sdk/ads_sdk.h"

#include <algorithm>
#include <limits>

#include "platform/engine/world.h"

namespace sk {

namespace {

// Slack for comparing times that are sums of doubles: 0.1 + 0.2 gives slightly more than 0.3, yet
// a notice due then must still count as due at 0.3.
constexpr double kEpsilon = 1e-9;
constexpr double kNever = std::numeric_limits<double>::infinity();

// Indexes the three-element arrays of Network, so the format values must stay within 0 to 2.
size_t Slot(AdFormat f) { return static_cast<size_t>(f); }

}  // namespace

const AdSize AdSize::Banner{320, 50, "banner"};
const AdSize AdSize::MediumRectangle{300, 250, "medium_rectangle"};
const AdSize AdSize::IABBanner{468, 60, "iab_banner"};
const AdSize AdSize::SmartBanner{-1, -1, "smart_banner"};

// Accepts just the exact names AdFormatName gives; on failure out keeps its old value.
bool ParseAdFormat(std::string_view text, AdFormat& out) {
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
        if (text == AdFormatName(f)) {
            out = f;
            return true;
        }
    return false;
}

const char* AdPositionName(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return "top";
        case AdPosition::Bottom: return "bottom";
        case AdPosition::TopLeft: return "top_left";
        case AdPosition::TopRight: return "top_right";
        case AdPosition::BottomLeft: return "bottom_left";
        case AdPosition::BottomRight: return "bottom_right";
        case AdPosition::Center: return "center";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "?";
}

// ---------------------------------------------------------------- the network (SDK thread)

struct AdsSdk::Network {
    struct Pending {
        // Absolute unscaled time, not a delay. Later changes to the load or watch seconds leave it
        // as it is.
        double due;
        // Breaks ties between equal due times, so notices scheduled together go out in the order
        // they were scheduled.
        long long seq;
        AdNotification n;
    };
    struct Outcome {
        bool fill;
        std::string message;
    };

    Outbox<AdNotification>* out = nullptr;
    std::vector<Pending> pending;
    long long seq = 0;
    // Steered outcomes per format, used up one per load and consulted before failEvery.
    std::deque<Outcome> next[3];
    bool failEvery[3] = {false, false, false};
    std::deque<std::string> failShow;
    double loadSeconds = 1.0;
    double watchSeconds = 5.0;
    bool hold = false;
    int shown = 0;  // the full-screen ad on screen, 0 for none
    AdFormat shownFormat = AdFormat::Interstitial;
    std::string shownUnit;

    void Schedule(double due, int ad, AdFormat format, const std::string& unit, AdNotice notice,
                  std::string message = {}) {
        AdNotification n;
        n.ad = ad;
        n.format = format;
        n.unit = unit;
        n.notice = notice;
        n.message = std::move(message);
        pending.push_back({due, seq++, std::move(n)});
    }

    // Decides the outcome when the load is requested and only delays its announcement: with
    // loadSeconds 1, a load at 10 is announced at 11. The erase here and the one in Release
    // compare with <=, so they depend on the load notices coming first in AdNotice.
    void Load(int ad, AdFormat format, const std::string& unit, double now) {
        // A load already under way for this ad is replaced by the new one.
        std::erase_if(pending, [&](const Pending& p) { return p.n.ad == ad && p.n.notice <= AdNotice::FailedToLoad; });
        Outcome o{true, {}};
        auto& queue = next[Slot(format)];
        if (!queue.empty()) {
            o = std::move(queue.front());
            queue.pop_front();
        } else if (failEvery[Slot(format)]) {
            o = {false, "No fill"};
        }
        // Checked last, so an empty unit id fails even when a fill was queued, and that queued
        // outcome is used up all the same.
        if (unit.empty()) o = {false, "Invalid ad unit id"};
        Schedule(now + loadSeconds, ad, format, unit, o.fill ? AdNotice::Loaded : AdNotice::FailedToLoad, o.message);
    }

    void Show(int ad, AdFormat format, const std::string& unit, double now) {
        // A steered failure returns before shown is touched, so an ad already on screen stays
        // there and keeps its scheduled close.
        if (!failShow.empty()) {
            std::string message = std::move(failShow.front());
            failShow.pop_front();
            Schedule(now, ad, format, unit, AdNotice::FailedToShow, std::move(message));
            return;
        }
        // Must come before shown is overwritten, because Close reads the old ad's id, format and
        // unit from these fields.
        if (shown) Close(now);  // one full-screen ad at a time: the new one covers the old
        shown = ad;
        shownFormat = format;
        shownUnit = unit;
        Schedule(now, ad, format, unit, AdNotice::Opening);
        if (format == AdFormat::Rewarded) {
            Schedule(now, ad, format, unit, AdNotice::Impression);
            Schedule(now, ad, format, unit, AdNotice::Paid);
        }
        // Hold is read once, at the show. An ad shown while it is on gets neither a reward nor a
        // close scheduled, and turning hold off later does not add them.
        if (!hold) {
            // The reward shares its due time with the close and is scheduled first, so its lower
            // seq delivers it before Closed.
            if (format == AdFormat::Rewarded) Schedule(now + watchSeconds, ad, format, unit, AdNotice::EarnedReward);
            Schedule(now + watchSeconds, ad, format, unit, AdNotice::Closed);
        }
    }

    // The ad on screen closes now; closed before its end, a rewarded ad earns nothing.
    void Close(double now) {
        if (!shown) return;
        const int ad = shown;
        // Drops only what lies in the future. An ad shown at 10 with a 5 second watch has its
        // reward and close due at 15; closing at 12 removes both and schedules a new Closed at 12.
        // A reward already due by now survives and is still delivered.
        std::erase_if(pending, [&](const Pending& p) {
            return p.n.ad == ad && (p.n.notice == AdNotice::Closed || p.n.notice == AdNotice::EarnedReward) &&
                   p.due > now + kEpsilon;
        });
        Schedule(now, ad, shownFormat, shownUnit, AdNotice::Closed);
        shown = 0;
    }

    void Release(int ad) {
        // A released ad stops loading; one on screen stays there until it closes.
        std::erase_if(pending, [&](const Pending& p) { return p.n.ad == ad && p.n.notice <= AdNotice::FailedToLoad; });
    }

    std::vector<Pending> due;  // scratch of Tick, kept for its storage

    // Sends out everything due by now, in order of due time and then seq. A late tick therefore
    // still delivers in the right order.
    void Tick(double now) {
        due.clear();
        // Moving an entry leaves its due time readable, which the erase below relies on. Both
        // conditions must stay identical, or a notice would be lost or sent twice emptied.
        for (auto& p : pending)
            if (p.due <= now + kEpsilon) due.push_back(std::move(p));
        std::erase_if(pending, [&](const Pending& p) { return p.due <= now + kEpsilon; });
        // seq is unique, so this order is total: no stable sort (and its buffer) needed.
        std::sort(due.begin(), due.end(),
                  [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
        const auto self = std::this_thread::get_id();
        for (auto& p : due) {
            // Covers the ad that ran its full watch; Close has already cleared shown for an ad
            // closed early. The id test keeps the close of a covered ad from clearing the one that
            // replaced it.
            if (p.n.notice == AdNotice::Closed && p.n.ad == shown) shown = 0;
            p.n.madeOn = self;
            out->Push(std::move(p.n));
        }
    }

    // Infinity when nothing is pending, so the time test in EndOfFrame then never passes.
    double NextDue() const {
        double d = kNever;
        for (const auto& p : pending) d = std::min(d, p.due);
        return d;
    }
};

// ---------------------------------------------------------------- the service (main thread)

AdsSdk::AdsSdk(World& world)
    : Service(world),
      network_(std::make_unique<Network>()),
      nextDue_(kNever),
      thread_(std::make_unique<BackgroundThread>()) {
    network_->out = &outbox_;
}

// Stopped, not reset: a job running now still reaches thread_ and the rest of this object.
AdsSdk::~AdsSdk() { thread_->Stop(); }

void AdsSdk::Shutdown() { thread_->Stop(); }

AdsSdk& AdsSdk::Get() { return World::Current().Get<AdsSdk>(); }

// Runs the job on the SDK thread and then refreshes nextDue_, since the job may have added or
// removed pending notices. The raw pointers stay valid because the thread is stopped before the
// members are destroyed.
void AdsSdk::Post(std::function<void(Network&)> job) {
    postedSinceSync_ = true;
    Network* net = network_.get();
    std::atomic<double>* due = &nextDue_;
    thread_->Post([net, due, job = std::move(job)] {
        job(*net);
        due->store(net->NextDue());
    });
}

// Posts a tick only when jobs went out since the last sync or something falls due. With nothing
// posted and the next notice due at 11, a frame at 10.9 returns early and one at 11 ticks.
void AdsSdk::EndOfFrame() {
    const double now = world().unscaledTime();
    // The flag has to be tested first: while a posted job may still be running, nextDue_ can be
    // out of date.
    if (!postedSinceSync_ && now + kEpsilon < nextDue_.load()) return;
    // Posted directly rather than through Post: this job is small enough for the function's own
    // storage, and a tick goes out every frame something falls due.
    postedSinceSync_ = true;
    thread_->Post([this, now] {
        network_->Tick(now);
        nextDue_.store(network_->NextDue());
    });
    tickPending_ = true;
}

// Waiting for the tick ties each notification to a fixed frame, however fast the SDK thread
// happens to run. Without a pending tick there is nothing to wait for or deliver.
void AdsSdk::BeginFrame() {
    if (!tickPending_) return;
    thread_->WaitIdle();
    tickPending_ = false;
    // Cleared before delivery because handlers may load or show ads. Those calls set the flag
    // again, and clearing it afterwards would let EndOfFrame skip the tick they need.
    postedSinceSync_ = false;
    outbox_.TakeAll(inbox_);
    for (const auto& n : inbox_) Deliver(n);
}

void AdsSdk::Trace(observed::AdSdkAction::Op op, const AdObject& ad) {
    world().observations().Publish(
        observed::AdSdkAction{.op = op, .format = ad.format(), .unit = ad.unitId(), .ad = ad.id()});
}

// Gives the ad its id and its link to this SDK, which the ad's methods use unchecked, so it has to
// run before the ad is handed out. Ids start at 1, leaving 0 free to mean no ad.
void AdsSdk::Register(const std::shared_ptr<AdObject>& ad) {
    ad->id_ = nextId_++;
    ad->sdk_ = this;
    // Held weakly: the game owns its ads, and one it simply drops is treated at delivery like a
    // released one.
    ads_[ad->id_] = ad;
    observed::AdSdkAction created{
        .op = observed::AdSdkAction::Op::Create, .format = ad->format(), .unit = ad->unitId(), .ad = ad->id()};
    if (auto* banner = dynamic_cast<BannerView*>(ad.get())) {
        created.banner = true;
        created.size = banner->size().name;
        created.position = AdPositionName(banner->position());
    }
    world().observations().Publish(created);
}

void AdsSdk::Load(AdObject& ad) {
    if (ad.released_) return;
    // Cleared at once, so an ad being reloaded is not ready until its new Loaded notice is
    // delivered.
    ad.loaded_ = false;
    Trace(observed::AdSdkAction::Op::Load, ad);
    const double now = world().unscaledTime();
    // Copies the values the job needs, since the ad belongs to the main thread and may be gone
    // when the job runs.
    Post([id = ad.id(), format = ad.format(), unit = ad.unitId(), now](Network& n) { n.Load(id, format, unit, now); });
}

void AdsSdk::ShowFullScreen(AdObject& ad) {
    if (ad.released_) return;
    if (!ad.loaded_) {
        // The SDK refuses to show what it has not loaded; nothing opens.
        world().observations().Publish(observed::AdSdkAction{.op = observed::AdSdkAction::Op::Show,
                                                             .format = ad.format(),
                                                             .unit = ad.unitId(),
                                                             .ad = ad.id(),
                                                             .ready = false});
        return;
    }
    // A load is good for one show, even one the network then fails; the ad must be loaded again
    // afterwards.
    ad.loaded_ = false;
    // Set at the request, ahead of the Opening notice, so fullScreenAdShowing is true from this
    // call on.
    onScreen_ = ad.id();
    Trace(observed::AdSdkAction::Op::Show, ad);
    const double now = world().unscaledTime();
    Post([id = ad.id(), format = ad.format(), unit = ad.unitId(), now](Network& n) { n.Show(id, format, unit, now); });
}

// Banner visibility stays on the main thread: no job is posted and no notification follows.
void AdsSdk::SetBannerVisible(BannerView& banner, bool visible) {
    if (banner.released_) return;
    banner.visible_ = visible;
    Trace(visible ? observed::AdSdkAction::Op::Show : observed::AdSdkAction::Op::Hide, banner);
}

void AdsSdk::Release(AdObject& ad) {
    if (ad.released_) return;
    ad.released_ = true;
    ad.loaded_ = false;
    // From here on, notices for this id find no ad, so those already on their way reach no
    // handler.
    ads_.erase(ad.id());
    Trace(observed::AdSdkAction::Op::Destroy, ad);
    Post([id = ad.id()](Network& n) { n.Release(id); });
}

void AdsSdk::Deliver(const AdNotification& n) {
    ++delivered_;
    auto it = ads_.find(n.ad);
    // The locked pointer keeps the ad alive through its own handler, even if that handler drops
    // the game's last reference.
    std::shared_ptr<AdObject> ad = it == ads_.end() ? nullptr : it->second.lock();
    // An ad released meanwhile: made by the network, heard by nobody.
    world().observations().Publish(observed::AdNoticeDelivered{n.notice, n.format, n.unit, n.ad, n.message, !ad});
    // Done before the return for missing ads, so an ad released while on screen still clears the
    // flag when its close arrives. The id test ignores the close of an ad that a newer one has
    // covered.
    if ((n.notice == AdNotice::Closed || n.notice == AdNotice::FailedToShow) && n.ad == onScreen_) onScreen_ = 0;
    if (onDeliver) onDeliver(n);
    if (!ad) return;
    // Updated before the handler runs, so OnAdLoaded can show the ad straight away.
    if (n.notice == AdNotice::Loaded) ad->loaded_ = true;
    if (n.notice == AdNotice::FailedToLoad) ad->loaded_ = false;

    const AdError error{n.message};
    // Banners match neither cast: their loaded flag is updated above, but no handler is called.
    if (auto* i = dynamic_cast<InterstitialAd*>(ad.get())) {
        switch (n.notice) {
            case AdNotice::Loaded:
                if (i->OnAdLoaded) i->OnAdLoaded();
                break;
            case AdNotice::FailedToLoad:
                if (i->OnAdFailedToLoad) i->OnAdFailedToLoad(error);
                break;
            case AdNotice::Opening:
                if (i->OnAdOpening) i->OnAdOpening();
                break;
            case AdNotice::Closed:
                if (i->OnAdClosed) i->OnAdClosed();
                break;
            default: break;
        }
    } else if (auto* r = dynamic_cast<RewardedAd*>(ad.get())) {
        switch (n.notice) {
            case AdNotice::Loaded:
                if (r->OnAdLoaded) r->OnAdLoaded();
                break;
            case AdNotice::FailedToLoad:
                if (r->OnAdFailedToLoad) r->OnAdFailedToLoad(error);
                break;
            case AdNotice::Opening:
                if (r->OnAdOpening) r->OnAdOpening();
                break;
            case AdNotice::Closed:
                if (r->OnAdClosed) r->OnAdClosed();
                break;
            case AdNotice::FailedToShow:
                if (r->OnAdFailedToShow) r->OnAdFailedToShow(error);
                break;
            case AdNotice::Impression:
                if (r->OnAdDidRecordImpression) r->OnAdDidRecordImpression();
                break;
            case AdNotice::EarnedReward:
                if (r->OnUserEarnedReward) r->OnUserEarnedReward(Reward{"coins", 1});
                break;
            case AdNotice::Paid:
                // The value is in millionths of the currency unit, so 1000 is 0.001 dollars.
                if (r->OnPaidEvent) r->OnPaidEvent(AdValue{1000, "USD"});
                break;
        }
    }
}

// ---- steering

void AdsSdk::FillNextLoad(AdFormat format) {
    // Also ends a FailEveryLoad for the format. The fill joins the end of the queue, so outcomes
    // steered earlier are used first.
    world().observations().Publish(observed::AdSteered{.what = observed::AdSteered::What::NextLoad, .format = format});
    Post([format](Network& n) {
        n.failEvery[Slot(format)] = false;
        n.next[Slot(format)].push_back({true, {}});
    });
}

void AdsSdk::FailNextLoad(AdFormat format, std::string message) {
    world().observations().Publish(observed::AdSteered{
        .what = observed::AdSteered::What::NextLoad, .fail = true, .format = format, .message = message});
    Post([format, message = std::move(message)](Network& n) { n.next[Slot(format)].push_back({false, message}); });
}

// Outcomes already queued for single loads still come first; this applies once the queue is empty.
void AdsSdk::FailEveryLoad(AdFormat format, bool on) {
    world().observations().Publish(
        observed::AdSteered{.what = observed::AdSteered::What::EveryLoad, .fail = on, .format = format});
    Post([format, on](Network& n) { n.failEvery[Slot(format)] = on; });
}

// One queue serves both full-screen formats, and each message fails one show. A show refused on
// the main thread for want of a load uses none up.
void AdsSdk::FailNextShow(std::string message) {
    world().observations().Publish(
        observed::AdSteered{.what = observed::AdSteered::What::NextShow, .fail = true, .message = message});
    Post([message = std::move(message)](Network& n) { n.failShow.push_back(message); });
}

// Does nothing in the network when no full-screen ad is on screen, though the steering is still
// published.
void AdsSdk::CloseShownAd() {
    world().observations().Publish(observed::AdSteered{.what = observed::AdSteered::What::Close});
    const double now = world().unscaledTime();
    Post([now](Network& n) { n.Close(now); });
}

// Applies to loads requested afterwards; one already under way keeps its due time.
void AdsSdk::SetLoadSeconds(double s) {
    Post([s](Network& n) { n.loadSeconds = s; });
}

void AdsSdk::SetWatchSeconds(double s) {
    Post([s](Network& n) { n.watchSeconds = s; });
}

void AdsSdk::HoldShownAd(bool on) {
    Post([on](Network& n) { n.hold = on; });
}

// ---------------------------------------------------------------- the ad objects

std::shared_ptr<BannerView> BannerView::Create(std::string unitId, AdSize size, AdPosition position) {
    // The constructor is private, which rules out make_shared here and in the other Create
    // functions.
    std::shared_ptr<BannerView> b(new BannerView(std::move(unitId), size, position));
    AdsSdk::Get().Register(b);
    return b;
}
void BannerView::LoadAd(const AdRequest&) { sdk_->Load(*this); }
void BannerView::Show() { sdk_->SetBannerVisible(*this, true); }
void BannerView::Hide() { sdk_->SetBannerVisible(*this, false); }
void BannerView::Destroy() { sdk_->Release(*this); }

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string unitId) {
    std::shared_ptr<InterstitialAd> a(new InterstitialAd(std::move(unitId)));
    AdsSdk::Get().Register(a);
    return a;
}
void InterstitialAd::LoadAd(const AdRequest&) { sdk_->Load(*this); }
void InterstitialAd::Show() { sdk_->ShowFullScreen(*this); }
void InterstitialAd::Destroy() { sdk_->Release(*this); }

std::shared_ptr<RewardedAd> RewardedAd::Create(std::string unitId) {
    std::shared_ptr<RewardedAd> a(new RewardedAd(std::move(unitId)));
    AdsSdk::Get().Register(a);
    return a;
}
void RewardedAd::LoadAd(const AdRequest&) { sdk_->Load(*this); }
void RewardedAd::Show() { sdk_->ShowFullScreen(*this); }
void RewardedAd::Destroy() { sdk_->Release(*this); }

}  // namespace sk
