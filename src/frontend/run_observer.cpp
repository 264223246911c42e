/*
 * Turns the world's records into state a frontend can poll. The constructor subscribes handlers
 * that update toasts, ad flags, shots and sounds; callers then read the flags, or take the shots
 * and sounds, which empties those lists. The handlers hold this object's address and use the
 * world, so the world must outlive it.
 */
#include "frontend/run_observer.h"

#include "platform/engine/world.h"

namespace sk {

RunObserver::RunObserver(World& world) : world_(world), seen_(world.observations()) {
    seen_
        .On<observed::AdCalled>([this](const observed::AdCalled& r) {
            // Of the ad manager's calls only ShowToast carries a text.
            if (r.text) toasts_.push_back({std::string(*r.text), world_.unscaledTime()});
        })
        .On<observed::AdSdkAction>([this](const observed::AdSdkAction& r) {
            using Op = observed::AdSdkAction::Op;
            if (r.format != AdFormat::Banner) return;
            if (r.op == Op::Show) banner_ = true;
            if (r.op == Op::Hide || r.op == Op::Destroy) banner_ = false;
        })
        .On<observed::AdNoticeDelivered>([this](const observed::AdNoticeDelivered& r) {
            if (r.format == AdFormat::Banner) {
                // A loaded banner counts as shown even without a Show action.
                if (r.notice == AdNotice::Loaded) banner_ = true;
                return;
            }
            const char* format = AdFormatName(r.format);
            if (r.notice == AdNotice::Opening) fullScreen_ = format, fullScreenSince_ = world_.unscaledTime();
            // Only the format on screen can clear it: closing an interstitial leaves a rewarded ad
            // showing.
            if ((r.notice == AdNotice::Closed || r.notice == AdNotice::FailedToShow) && fullScreen_ == format)
                fullScreen_.clear();
        })
        .On<observed::ShotFired>([this](const observed::ShotFired& r) {
            Shot s;
            s.time = world_.unscaledTime();
            lastShot_ = s.time;
            // An empty path, or one that finds no object, leaves hit false and the position at its
            // default.
            if (!r.hit.empty())
                if (GameObject* go = world_.FindByPath(r.hit)) s.hit = true, s.at = go->transform().position();
            shots_.push_back(s);
        })
        .On<observed::SoundPlayed>([this](const observed::SoundPlayed& r) {
            // At most 64 sounds wait between calls to TakeSounds; further ones are dropped, so the
            // list cannot grow unread.
            if (r.op == observed::SoundPlayed::Op::Stop || sounds_.size() >= 64) return;
            sounds_.push_back({std::string(r.clip), r.volume});
        })
        .On<observed::SoundAtPoint>([this](const observed::SoundAtPoint& r) {
            if (sounds_.size() < 64) sounds_.push_back({std::string(r.clip), r.volume});
        });
}

RunObserver::~RunObserver() = default;

const std::deque<ToastShown>& RunObserver::toasts(double now) {
    while (!toasts_.empty() && now - toasts_.front().since > kToastSeconds) toasts_.pop_front();
    return toasts_;
}

std::vector<RunObserver::Shot> RunObserver::TakeShots() {
    std::vector<Shot> out;
    out.swap(shots_);
    return out;
}

std::vector<SoundPlayed> RunObserver::TakeSounds() {
    std::vector<SoundPlayed> out;
    out.swap(sounds_);
    return out;
}

}  // namespace sk
