#pragma once
// A person's input as the commands of the script language: a tap on a button is `press PATH`,
// a toggle's `toggle PATH on|off`, a touch on the world `pointer down/move/up` (with the fire
// axis held while it is down), keys `key NAME`, held movement keys the axes the game reads
// (Horizontal, Vertical, Throttle, Brake, Steer), the full-screen ad's close button `ad close`.
// The window runs them through the script runner's own commands, so they reach the game
// through the engine's input service exactly as a script's would, and `--record` writes them
// down as a script that replays the run.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/math.h"

union SDL_Event;

namespace sk {

class UiRenderer;
struct UiHit;

// The keys the window keeps for itself (designers' time controls and the inspector).
enum class DesignerKey { None, Pause, Step, Slower, Faster, Inspector, Quit };

class WindowInput {
public:
    // Where the event's point lies on the game's display, given in display pixels; the
    // window converts SDL's coordinates before calling.
    struct Point {
        bool valid = false;
        Vector2 at;
    };

    // A pointer (mouse button 1 or a finger) went down, moved or came up at a display point.
    void PointerDown(const UiRenderer& ui, Vector2 at);
    void PointerMove(Vector2 at);
    void PointerUp(const UiRenderer& ui, Vector2 at);
    // A key went down or up, by SDL's key code; returns a designer key the window handles.
    DesignerKey Key(int sdlKeycode, bool down, bool repeat);

    // A game controller: the left stick walks and steers, the right stick looks, the right
    // trigger fires (and throttles), the left trigger brakes; A is Space, B Escape, Start Return.
    // Stick values are SDL's (-32768 to 32767), taken in steps of a tenth.
    void ControllerAxis(int sdlAxis, int value);
    void ControllerButton(int sdlButton, bool down);

    // The command lines made since the last call, in order.
    std::vector<std::string> Take();
    bool pointerDown() const { return down_ != Down::None; }
    Vector2 pointer() const { return last_; }

    // The engine's name of an SDL key, or empty for keys the engine does not name.
    static std::string KeyName(int sdlKeycode);
    // The word as the script language reads it back (quoted when it holds blanks or a #).
    static std::string Word(const std::string& w);

private:
    void Axis(const char* name, float value);
    void HeldAxes();

    enum class Down { None, Ui, World };
    Down down_ = Down::None;
    std::string pressedPath_;  // the button or toggle under the pointer when it went down
    bool pressedToggle_ = false, toggleWasOn_ = false;
    Vector2 last_;
    std::map<std::string, bool> held_;
    std::map<std::string, float> axes_;
    float stickX_ = 0, stickY_ = 0;  // the left stick, -1 to 1
    std::vector<std::string> out_;
};

}  // namespace sk
