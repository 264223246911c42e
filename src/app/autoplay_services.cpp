// The bot before the services' screens, as a player meets them: it waits while an ad covers the
// screen, closes the cross promotion (tapping every second promoted game), answers the rate-us
// popup with a rating or puts it off, takes the triple-bonus video on every second cleared
// level, and pauses once a level for a breath (the resume is an interstitial turn).
#include "app/autoplay.h"
#include "platform/kits/shooter/player_controller.h"
#include "platform/kits/shooter/player_input.h"
#include "platform/screens/screen.h"
#include "platform/screens/screen_manager.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_press.h"

namespace sk {

namespace {

constexpr double kServiceReactionSeconds = 0.6;
// How long into a level the bot pauses.
constexpr double kPauseAfterSeconds = 1.5;

enum ServiceScreen { kInterstitialScreen, kRateUs, kCleared, kPause, kHeadsUp, kMissionPannel, kScreenCount };
constexpr const char* kNames[kScreenCount] = {"InterstialAd", "RateUs",  "LevelCleared",
                                              "Pause",        "HeadsUp", "MissionPannel"};

bool Within(const GameObject& child, const GameObject& parent) {
    for (const Transform* t = &child.transform(); t; t = t->parent())
        if (&t->gameObject() == &parent) return true;
    return false;
}

}  // namespace

bool Autoplay::PressInScreen(Screen* screen, const char* op, int arg) {
    for (Button* b : buttons_.Get(world())) {
        if (!b->interactable || !Within(b->gameObject(), screen->gameObject())) continue;
        for (const auto& call : b->onClick.calls) {
            if (!call.op || call.op->name != op) continue;
            if (arg >= 0) {
                const int* a = std::get_if<int>(&call.arg);
                if (!a || *a != arg) continue;
            }
            return PressButtonAt(world(), b->gameObject().path()).accepted;
        }
    }
    return false;
}

bool Autoplay::AnswerServices() {
    ServiceState& s = services_;
    const double now = world().unscaledTime();
    // A full-screen ad: nothing to do but watch it.
    if (AdsSdk* ads = world().Find<AdsSdk>(); ads && ads->fullScreenAdShowing()) {
        for (PlayerController* p : players_.Get(world()))
            if (PlayerInput* in = p->input()) {
                in->ZeroAxes();
                in->fireHeld = false;
            }
        s.nextPress = now + kServiceReactionSeconds;
        return true;
    }
    ScreenManager& screens = world().Get<ScreenManager>();
    if (s.version != screens.screensVersion()) {
        s.version = screens.screensVersion();
        s.screens.clear();
        for (const char* n : kNames) s.screens.push_back(screens.Find("GamePlay", n));
    }
    auto up = [&](int i) {
        return s.screens[static_cast<size_t>(i)] && s.screens[static_cast<size_t>(i)]->gameObject().activeSelf();
    };

    int shown = -1;
    for (int i : {kInterstitialScreen, kRateUs, kCleared, kPause})
        if (up(i)) {
            shown = i;
            break;
        }
    if (up(kMissionPannel)) {
        s.pausedThisLevel = false;
        s.headsUpSince = -1;
    }
    if (shown != s.shownLast) {
        s.shownLast = shown;
        s.decided = false;
        s.clicked = false;
        s.nextPress = now + kServiceReactionSeconds;
    }
    if (shown < 0) {
        // Once a level, a little after the start, the bot pauses.
        if (!up(kHeadsUp) || s.pausedThisLevel) return false;
        if (s.headsUpSince < 0) s.headsUpSince = now;
        if (now - s.headsUpSince < kPauseAfterSeconds) return false;
        s.pausedThisLevel = true;
        return PressInScreen(s.screens[kHeadsUp], "PauseGame");
    }
    if (!s.decided) {
        s.decided = true;
        if (shown == kCleared) s.takeVideo = ++s.cleared % 2 == 0;
        if (shown == kInterstitialScreen) s.takeVideo = ++s.promos % 2 == 0;
        s.rate = random_.Range(0, 3) != 0;
        s.stars = random_.Range(1, 6);
    }
    if (now < s.nextPress) return shown != kCleared;
    Screen* screen = s.screens[static_cast<size_t>(shown)];
    bool pressed = false;
    switch (shown) {
        case kInterstitialScreen:
            if (!s.clicked && s.takeVideo) {
                s.clicked = true;
                pressed = PressInScreen(screen, "OpenGameLink");
            }
            if (!pressed) pressed = PressInScreen(screen, "Hide");
            break;
        case kRateUs:
            if (!s.rate) {
                pressed = PressInScreen(screen, "RateLaterIsClicked");
                break;
            }
            pressed = PressInScreen(screen, "SubmitReviewButtonPressed") ||
                      PressInScreen(screen, "StarClicked", s.stars) || PressInScreen(screen, "SureRateButtonPressed");
            break;
        case kCleared:
            // Only the offer of the video is the bot's here; the rest of the screen is the usual answer.
            if (s.takeVideo && PressInScreen(screen, "TripEarningVideoButtonPressed")) {
                s.takeVideo = false;
                s.nextPress = now + kServiceReactionSeconds;
                return true;
            }
            return false;
        case kPause: pressed = PressInScreen(screen, "ResumeGame"); break;
    }
    if (pressed) s.nextPress = now + kServiceReactionSeconds;
    return true;
}

}  // namespace sk
