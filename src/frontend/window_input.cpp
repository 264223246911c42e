/*
 * Turns SDL key codes, pointer positions and controller values into script lines, which gather in
 * out_ until Take hands them over. Keys, mapped buttons and the left stick end in HeldAxes, which
 * works the movement axes out afresh from held_ and the stick; Axis then writes a line only when a
 * value has changed. PointerDown decides whether a press belongs to the UI or the world, and
 * PointerMove and PointerUp follow that decision, so a gesture stays with the side it began on.
 */
#include "frontend/window_input.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

#include "app/script_commands.h"
#include "frontend/ui_renderer.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"

namespace sk {

namespace {
std::string Number(float v) { return ScriptNumberText(std::round(static_cast<double>(v) * 100) / 100); }
}  // namespace

// An empty word is quoted too, or nothing would stand in its place on the line.
std::string WindowInput::Word(const std::string& w) {
    if (!w.empty() && w.find_first_of(" \t#") == std::string::npos) return w;
    return "\"" + w + "\"";
}

// Letters, digits and F1 to F12 rely on SDL numbering each group in sequence: SDLK_d is 3 past
// SDLK_a and gives "D". An empty result makes Key drop the key.
std::string WindowInput::KeyName(int k) {
    if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('A' + (k - SDLK_a)));
    if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>('0' + (k - SDLK_0)));
    if (k >= SDLK_F1 && k <= SDLK_F12) return "F" + std::to_string(k - SDLK_F1 + 1);
    switch (k) {
        case SDLK_SPACE: return "Space";
        case SDLK_ESCAPE: return "Escape";
        case SDLK_RETURN: return "Return";
        case SDLK_TAB: return "Tab";
        case SDLK_BACKSPACE: return "Backspace";
        case SDLK_DELETE: return "Delete";
        case SDLK_UP: return "UpArrow";
        case SDLK_DOWN: return "DownArrow";
        case SDLK_LEFT: return "LeftArrow";
        case SDLK_RIGHT: return "RightArrow";
        case SDLK_LSHIFT: return "LeftShift";
        case SDLK_RSHIFT: return "RightShift";
        case SDLK_LCTRL: return "LeftControl";
        case SDLK_RCTRL: return "RightControl";
        case SDLK_LALT: return "LeftAlt";
        case SDLK_RALT: return "RightAlt";
        case SDLK_HOME: return "Home";
        case SDLK_END: return "End";
        case SDLK_PAGEUP: return "PageUp";
        case SDLK_PAGEDOWN: return "PageDown";
        default: return {};
    }
}

// The first value of an axis is sent only if it is not 0, as 0 is taken as the resting state.
// Fire1 set to 1, 1, 0 writes two lines.
void WindowInput::Axis(const char* name, float value) {
    auto [it, fresh] = axes_.try_emplace(name, 0.0f);
    if (!fresh && it->second == value) return;
    if (fresh && value == 0) return;
    it->second = value;
    out_.push_back(std::string("axis ") + Word(name) + " " + Number(value));
}

// Opposite keys cancel, and keys and stick add up before the clamp: W with the stick at 0.5 gives
// 1, S with it gives -0.5.
void WindowInput::HeldAxes() {
    auto held = [&](const char* a, const char* b) { return held_[a] || held_[b]; };
    const float forward = std::clamp(
        (held("W", "UpArrow") ? 1.0f : 0.0f) - (held("S", "DownArrow") ? 1.0f : 0.0f) + stickY_, -1.0f, 1.0f);
    const float side = std::clamp(
        (held("D", "RightArrow") ? 1.0f : 0.0f) - (held("A", "LeftArrow") ? 1.0f : 0.0f) + stickX_, -1.0f, 1.0f);
    Axis("Vertical", forward);
    Axis("Horizontal", side);
    Axis("Throttle", forward);
    Axis("Steer", side);
    Axis("Brake", held_["Space"] ? 1.0f : 0.0f);
}

DesignerKey WindowInput::Key(int k, bool down, bool repeat) {
    if (down && !repeat) {
        switch (k) {
            case SDLK_F1: return DesignerKey::Inspector;
            case SDLK_F5: return DesignerKey::Pause;
            case SDLK_F6: return DesignerKey::Step;
            case SDLK_F7: return DesignerKey::Slower;
            case SDLK_F8: return DesignerKey::Faster;
            default: break;
        }
    }
    // Releases and repeats of the window's own keys end here, so they write no line and never
    // enter held_.
    if (k == SDLK_F1 || (k >= SDLK_F5 && k <= SDLK_F8)) return DesignerKey::None;
    const std::string name = KeyName(k);
    if (name.empty()) return DesignerKey::None;
    if (down && !repeat) out_.push_back("key " + name);
    if (!repeat) {
        // held_ has to change before HeldAxes reads it. A release writes no key line; it shows
        // only through the axes.
        held_[name] = down;
        HeldAxes();
    }
    return DesignerKey::None;
}

void WindowInput::PointerDown(const UiRenderer& ui, Vector2 at) {
    last_ = at;
    // The close button is tested before the ad itself, because the next check swallows the press.
    if (ui.InAdClose(at)) {
        out_.push_back("ad close");
        down_ = Down::Ui;
        pressedPath_.clear();
        return;
    }
    // The ad covers the game: taps elsewhere on it reach nothing.
    if (ui.adCloseShown()) {
        down_ = Down::Ui;
        pressedPath_.clear();
        return;
    }
    if (const UiHit* hit = ui.HitAt(at)) {
        down_ = Down::Ui;
        pressedPath_.clear();
        pressedToggle_ = false;
        // The path is kept rather than the hit, so PointerUp can compare it with whatever lies
        // under the pointer by then.
        if (hit->button) pressedPath_ = hit->button->gameObject().path();
        else if (hit->toggle) {
            pressedPath_ = hit->toggle->gameObject().path();
            pressedToggle_ = true;
            // The state at the press decides the line: a toggle that was on is asked to go off.
            toggleWasOn_ = hit->toggle->isOn();
        }
        if (!pressedPath_.empty()) return;
        // A graphic that takes no taps itself: the touch goes on to the world below, as the
        // game's touch controls and orbit cameras expect.
    }
    down_ = Down::World;
    // A press at x = -3 is written as 0, while last_ keeps -3 for measuring the next move.
    out_.push_back("pointer down " + Number(std::max(0.0f, at.x)) + " " + Number(std::max(0.0f, at.y)));
    Axis("Fire1", 1);
}

void WindowInput::PointerMove(Vector2 at) {
    const Vector2 d = at - last_;
    // Updated even when no line is written, since pointer() reports it and the next move is
    // measured from it.
    last_ = at;
    if (down_ != Down::World || (d.x == 0 && d.y == 0)) return;
    out_.push_back("pointer move " + Number(d.x) + " " + Number(d.y));
}

void WindowInput::PointerUp(const UiRenderer& ui, Vector2 at) {
    const Down was = down_;
    down_ = Down::None;
    last_ = at;
    // A press that began on the world ends there even when released over a button, so Fire1 cannot
    // stay held.
    if (was == Down::World) {
        out_.push_back("pointer up");
        Axis("Fire1", 0);
        return;
    }
    if (was != Down::Ui || pressedPath_.empty()) return;
    // A tap lands when the pointer comes up over what it went down on.
    const UiHit* hit = ui.HitAt(at);
    const bool same = hit && ((hit->button && hit->button->gameObject().path() == pressedPath_) ||
                              (hit->toggle && hit->toggle->gameObject().path() == pressedPath_));
    if (same) {
        if (pressedToggle_) out_.push_back("toggle " + Word(pressedPath_) + (toggleWasOn_ ? " off" : " on"));
        else out_.push_back("press " + Word(pressedPath_));
    }
    pressedPath_.clear();
}

namespace {
// A stick's value in tenths, with a dead zone in the middle.
float Stick(int value) {
    // -32768 / 32767 falls just below -1, hence the clamp. 4000 is about 0.12 and gives 0; 8000 is
    // about 0.24 and gives 0.2.
    const float v = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
    return std::fabs(v) < 0.15f ? 0.0f : std::round(v * 10) / 10;
}
}  // namespace

void WindowInput::ControllerAxis(int axis, int value) {
    const float v = Stick(value);
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: stickX_ = v, HeldAxes(); break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            stickY_ = -v, HeldAxes();
            break;  // SDL's y grows downwards
        // The look axes carry pixels a frame, as a drag does: full tilt turns 12 a frame.
        case SDL_CONTROLLER_AXIS_RIGHTX: Axis("Mouse X", v * 12); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: Axis("Mouse Y", -v * 12); break;
        // The value is already in tenths, so 0.5 does not fire and 0.6 is the first that does.
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: Axis("Fire1", v > 0.5f ? 1.0f : 0.0f); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: Axis("Brake", v); break;
        default: break;
    }
}

void WindowInput::ControllerButton(int button, bool down) {
    const char* key = button == SDL_CONTROLLER_BUTTON_A       ? "Space"
                      : button == SDL_CONTROLLER_BUTTON_B     ? "Escape"
                      : button == SDL_CONTROLLER_BUTTON_START ? "Return"
                                                              : nullptr;
    if (!key) return;
    if (down) out_.push_back(std::string("key ") + key);
    // Stored under the key's name, so A brakes through HeldAxes just as Space does.
    held_[key] = down;
    HeldAxes();
}

// Only the lines are handed over; held keys, axis values and a press in progress carry on across
// calls.
std::vector<std::string> WindowInput::Take() {
    std::vector<std::string> out;
    out.swap(out_);
    return out;
}

}  // namespace sk
