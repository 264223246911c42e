// The bot's walk through the menu scene, as a player goes from launch to a level: it waits out
// the loading overlays, accepts the privacy policy, picks a character when asked, and goes
// Start -> modes -> its mode -> the level to play next -> play. It reads only what the screens
// show: which buttons there are, which take taps, and which level button stands out.
#include <cmath>

#include "app/autoplay.h"
#include "level_select/kdr_level_selection_four_button.h"
#include "level_select/mode_selection.h"
#include "menus/screen_navigation.h"
#include "platform/engine/world.h"
#include "platform/screens/screen.h"
#include "platform/screens/screen_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_press.h"

namespace sk {

namespace {
// A person takes a moment to read a screen before tapping.
constexpr double kMenuReactionSeconds = 0.6;

enum class MenuAnswer { Wait, Accept, Character, Back, Close, Play, Level, Mode, Start, Shop };
struct MenuScreen {
    const char* name;
    MenuAnswer answer;
};
// The first screen of this list that is up is the one answered.
constexpr MenuScreen kMenuScreens[] = {
    {"Loading", MenuAnswer::Wait},
    {"Privacypolicy", MenuAnswer::Accept},
    {"CharacterSelection", MenuAnswer::Character},
    {"AddCoinsWatchVideo", MenuAnswer::Back},
    {"ObjectSelection", MenuAnswer::Shop},
    {"OfferScreen", MenuAnswer::Close},
    {"FinalPlaySubMenu", MenuAnswer::Play},
    {"LevelSelection", MenuAnswer::Level},
    {"ModesScreen", MenuAnswer::Mode},
    {"Start", MenuAnswer::Start},
};

bool CallsOp(const BindingCall& call, const char* op) { return call.op && call.op->name == op; }

// Whether a tap on the button shows the named screen.
bool LeadsTo(const Button& b, const std::string& screen) {
    for (const BindingCall& call : b.onClick.calls) {
        GameObject* target = call.target.get();
        if (!target) continue;
        if (CallsOp(call, "ShowUIElement"))
            if (auto* show = target->GetComponent<KDR_ShowUiEllement>(); show && show->UiElementName == screen)
                return true;
        if (CallsOp(call, "Show"))
            if (auto* s = target->GetComponent<Screen>(); s && s->Name == screen) return true;
    }
    return false;
}

bool Calls(const Button& b, const char* op) {
    for (const BindingCall& call : b.onClick.calls)
        if (CallsOp(call, op)) return true;
    return false;
}

template <class Pred>
Button* FindButton(Screen& screen, Pred pred) {
    for (Button* b : screen.gameObject().GetComponentsInChildren<Button>())
        if (b->IsInteractable() && pred(*b)) return b;
    return nullptr;
}
}  // namespace

int Autoplay::ModeToChoose(Screen& screen) const {
    int want = mode_;
    for (int hops = 0; hops < 8; ++hops) {
        const KDR_ModeSeletion_Button* found = nullptr;
        for (auto* m : screen.gameObject().GetComponentsInChildren<KDR_ModeSeletion_Button>(true))
            if (m->ModeUniqueNumber == want) found = m;
        if (!found || !found->locked() || found->PreQuieredModeIndex == want) return want;
        want = found->PreQuieredModeIndex;
    }
    return want;
}

bool Autoplay::AnswerMenu() {
    ScreenManager& screens = world().Get<ScreenManager>();
    if (menuScreensVersion_ != screens.screensVersion()) {
        menuScreensVersion_ = screens.screensVersion();
        menuScreens_.clear();
        for (const MenuScreen& m : kMenuScreens) menuScreens_.push_back(screens.Find("Menu", m.name));
    }
    const MenuScreen* up = nullptr;
    Screen* screen = nullptr;
    for (size_t i = 0; i < menuScreens_.size(); ++i)
        if (menuScreens_[i] && menuScreens_[i]->gameObject().activeSelf()) {
            up = &kMenuScreens[i];
            screen = menuScreens_[i];
            break;
        }
    if (!up) {
        lastMenuScreen_ = nullptr;
        return false;
    }
    if (up->answer == MenuAnswer::Wait) return true;
    const double now = world().unscaledTime();
    if (up->name != lastMenuScreen_) {
        lastMenuScreen_ = up->name;
        menuNextPress_ = now + kMenuReactionSeconds;
        shopLooking_ = -1;
        shopLooked_ = 0;
        shopUsedThisVisit_ = false;
    }
    if (now < menuNextPress_) return true;

    Button* press = nullptr;
    switch (up->answer) {
        case MenuAnswer::Wait: break;
        case MenuAnswer::Accept:
            press = FindButton(*screen, [](const Button& b) { return Calls(b, "PrivacyPolicyAccepted"); });
            break;
        case MenuAnswer::Character:
            // The continue button takes taps once a character is picked.
            press = FindButton(*screen, [](const Button& b) { return LeadsTo(b, "Start"); });
            if (!press) press = FindButton(*screen, [](const Button& b) { return Calls(b, "SelectedCharacter"); });
            break;
        case MenuAnswer::Back:
            press = FindButton(*screen, [](const Button& b) { return Calls(b, "MoveBackToLastPannel"); });
            break;
        case MenuAnswer::Close: press = FindButton(*screen, [](const Button& b) { return Calls(b, "Hide"); }); break;
        case MenuAnswer::Play:
            press = FindButton(*screen, [](const Button& b) { return LeadsTo(b, "Loading"); });
            break;
        case MenuAnswer::Start:
            // Between levels the shop comes first, when the start screen offers one.
            if (shopDue_) press = FindButton(*screen, [](const Button& b) { return LeadsTo(b, "ObjectSelection"); });
            if (!press) {
                shopDue_ = false;
                press = FindButton(*screen, [](const Button& b) { return LeadsTo(b, "ModesScreen"); });
            }
            break;
        case MenuAnswer::Shop:
            press = AnswerShop(*screen);
            if (!press && !shopDue_)
                press = FindButton(*screen, [](const Button& b) { return Calls(b, "MoveBackToLastPannel"); });
            break;
        case MenuAnswer::Mode: {
            // A locked mode is earned first, as a player would: its prerequisite mode is played.
            const int want = ModeToChoose(*screen);
            playingMode_ = want;
            press = FindButton(*screen, [want](const Button& b) {
                auto* mode = b.gameObject().GetComponent<KDR_ModeSeletion_Button>();
                return mode && mode->ModeUniqueNumber == want &&
                       (Calls(b, "SelectMode") || Calls(b, "DirectLoadScene"));
            });
            // Its button is on another page: turn the pages towards it.
            if (!press) press = FindButton(*screen, [](const Button& b) { return Calls(b, "Previous"); });
            if (!press) press = FindButton(*screen, [](const Button& b) { return Calls(b, "Next"); });
            break;
        }
        case MenuAnswer::Level: {
            if (firstLevel_ > 0 && playingMode_ == mode_) {
                // The level asked for by number, once: its button, if it takes taps.
                const int want = firstLevel_;
                firstLevel_ = 0;
                for (auto* lb : screen->gameObject().GetComponentsInChildren<KDR_LevelSelectionFourButton>()) {
                    if (lb->LevelNumber != want) continue;
                    auto* b = lb->gameObject().GetComponent<Button>();
                    if (b && b->IsInteractable()) press = b;
                    break;
                }
                if (!press) {
                    stopReason_ = "level " + std::to_string(want) + " of mode " + std::to_string(mode_) +
                                  " is locked or has no button: no level played";
                    break;
                }
                break;
            }
            // The level to play next is the one drawn larger than the others.
            float best = 1.0f;
            for (Button* b : screen->gameObject().GetComponentsInChildren<Button>()) {
                if (!b->IsInteractable() || Calls(*b, "MoveBackToLastPannel")) continue;
                float scale = b->transform().localScale().x;
                if (scale > best + 1e-3f) {
                    best = scale;
                    press = b;
                }
            }
            if (!press && stopReason_.empty())
                stopReason_ =
                    "every level of mode " + std::to_string(playingMode_) + " is passed: no level left to choose";
            break;
        }
    }
    if (press) PressButtonAt(world(), press->gameObject().path());
    menuNextPress_ = now + kMenuReactionSeconds;
    return true;
}

}  // namespace sk
