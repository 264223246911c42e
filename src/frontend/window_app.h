#pragma once
// `skirmish window`: the game in a desktop window. The logic keeps its fixed step; drawing runs
// at the display's rate (vsync, or --fps-cap). Input goes in as script commands between logic
// frames (see window_input.h), so a window run and a headless run with the same seed and
// inputs write the same trace.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/session.h"
#include "platform/engine/math.h"

namespace sk {

struct WindowOptions {
    SessionOptions session;
    bool bot = false;
    int scene = 0;       // the scene to start in (0: launch, the menu)
    std::string script;  // run first, shown as it runs
    std::string record;  // FILE.sk: what the person did, as a script
    int width = 1280, height = 720;
    bool inspector = false;
    double fpsCap = 0;      // 0: the display's rate (vsync)
    long long frames = 0;   // stop after this many logic frames (0: run until closed)
    bool lockstep = false;  // one logic frame per drawn frame, as fast as it draws
    bool hidden = false;    // no window on screen (tests, benchmarks)
    bool mute = false;      // open no audio device
    std::string shotsDir;   // pictures of the window at the logic frames of shotFrames go here
    std::vector<long long> shotFrames;
    std::string stats;  // write frame timings as JSON to FILE at the end
};

// Why the options cannot run, or empty.
std::string CheckWindowOptions(const WindowOptions& o);
// "WxH" into w and h; false when it is not two whole numbers from 320 to 7680 / 4320.
bool ParseWindowSize(const std::string& text, int& w, int& h);

class FrameRenderer;
class GlSurface;
class RunObserver;
class Session;
class World;
struct Picture;

// One window run, driven frame by frame: RunWindow drives it until it is closed, the tests
// drive it a frame at a time with synthetic SDL events in between.
class WindowSession {
public:
    WindowSession(const WindowOptions& options, std::ostream& err);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Opens the window, starts the game at launch and draws the first frame.
    void Open();
    // Runs the --script given, drawing each frame; its result as an exit code.
    int RunScript();
    // One turn of the loop: the events queued, the logic frames due (one in lockstep), a drawing.
    void Turn();
    // A line of the script language run before the next logic frame, as the person's input is
    // (and recorded with it): the inspector's edits, the tests' shortcuts.
    void RunCommand(const std::string& line) { RunLine(line); }
    // Until closed or out of frames.
    void Loop();
    // Finishes the recorded script and the statistics.
    void Close();

    bool quit() const { return quit_; }
    World& world();
    FrameRenderer& renderer() { return *renderer_; }
    GlSurface& surface() { return *surface_; }
    // The last drawn frame as it is on screen (read before the buffers are swapped).
    const Picture& lastPicture() const;
    // Keep a copy of every drawn frame for lastPicture (tests).
    void KeepPictures(bool on) { keep_ = on; }
    // A point of the game's display (origin bottom-left) in the window's coordinates, as SDL's
    // mouse events give them.
    void DisplayToWindow(Vector2 display, int& x, int& y) const;

private:
    struct Impl;
    void Step();
    void RunLine(const std::string& line);
    void Draw();
    void Sound();
    void Poll();
    void Pace();
    void UpdateTitle();
    void WriteStats();

    const WindowOptions& o_;
    std::ostream& err_;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<GlSurface> surface_;
    std::unique_ptr<FrameRenderer> renderer_;
    std::unique_ptr<RunObserver> observer_;
    bool quit_ = false, paused_ = false, stepOnce_ = false, keep_ = false;
    double speed_ = 1;
};

int RunWindow(const WindowOptions& options, std::ostream& err);

}  // namespace sk
