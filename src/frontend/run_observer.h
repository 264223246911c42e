#pragma once
// What the window shows and plays beside the scene, read from the run's records as they are made:
// toasts, the ads on screen (banner, interstitial, rewarded video), shots and hits, and the
// sounds played. It only listens; the game never knows it is there.
#include <deque>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/observe/subscriptions.h"

namespace sk {

class World;

struct ToastShown {
    std::string text;
    double since = 0;  // unscaled seconds of the run
};

struct SoundPlayed {
    std::string clip;
    float volume = 1;
};

class RunObserver {
public:
    explicit RunObserver(World& world);
    ~RunObserver();
    RunObserver(const RunObserver&) = delete;
    RunObserver& operator=(const RunObserver&) = delete;

    // The toasts still on screen at this time (each shows for kToastSeconds).
    static constexpr double kToastSeconds = 2.5;
    const std::deque<ToastShown>& toasts(double now);
    bool bannerShown() const { return banner_; }
    // The full-screen ad on screen ("interstitial" or "rewarded"), or empty; since when.
    const std::string& fullScreenAd() const { return fullScreen_; }
    double fullScreenSince() const { return fullScreenSince_; }
    // Shots fired since the last call: where they hit (or nowhere, hit false).
    struct Shot {
        bool hit = false;
        Vector3 at;
        double time = 0;
    };
    std::vector<Shot> TakeShots();
    double lastShot() const { return lastShot_; }
    std::vector<SoundPlayed> TakeSounds();

private:
    World& world_;
    Subscriptions seen_;
    std::deque<ToastShown> toasts_;
    bool banner_ = false;
    std::string fullScreen_;
    double fullScreenSince_ = 0;
    std::vector<Shot> shots_;
    double lastShot_ = -1;
    std::vector<SoundPlayed> sounds_;
};

}  // namespace sk
