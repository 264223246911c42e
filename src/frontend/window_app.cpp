/*
 * Runs the game in a window: opens it, turns person's input into script lines, steps the world,
 * draws, plays sounds and writes a recording and timing figures. RunWindow calls Open, RunScript,
 * then Loop if the script left the run going, then Close. SDL events become input state in Poll;
 * Step takes the resulting lines, records them and runs them before the world's frame. Draw shows
 * whatever state the world has reached, so drawn and logic frames need not match. Pause, speed,
 * single step and quit are flags that both the live loop and the script's frame hook obey.
 */
#include "frontend/window_app.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/autoplay.h"
#include "app/script.h"
#include "frontend/frame_presenter.h"
#include "frontend/allocation_probe.h"
#include "frontend/frame_renderer.h"
#include "frontend/gl_surface.h"
#include "frontend/inspector.h"
#include "frontend/picture.h"
#include "frontend/run_observer.h"
#include "frontend/sound_player.h"
#include "frontend/window_input.h"
#include "platform/app/application.h"
#include "platform/audio/audio_source.h"
#include "platform/kits/car/car_controller.h"
#include "platform/kits/shooter/weapon.h"
#include "platform/engine/world.h"
#include "platform/render/display.h"

namespace sk {

// Reads sizes such as 1280x720 and leaves w and h untouched on failure. The fourth conversion
// exists only to catch trailing text: 1280x720 fills three fields and passes, 1280x720p fills four
// and is refused.
bool ParseWindowSize(const std::string& text, int& w, int& h) {
    int a = 0, b = 0;
    char x = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &x, &b, &extra) != 3 || (x != 'x' && x != 'X')) return false;
    if (a < 320 || a > 7680 || b < 240 || b > 4320) return false;
    w = a, h = b;
    return true;
}

// Returns the first problem found, or an empty string when the options can be used together. A
// recording needs a person as the only source of input, so it excludes both the bot and a script.
std::string CheckWindowOptions(const WindowOptions& o) {
    if (!o.record.empty() && !o.record.ends_with(".sk")) return "--record writes a script: give a FILE.sk";
    if (!o.record.empty() && o.bot) return "--record writes what a person does; with --bot the bot plays";
    if (!o.record.empty() && !o.script.empty())
        return "--record writes what a person does from the start; a --script's part would be missing from it";
    if (o.fpsCap < 0 || o.fpsCap > 1000) return "--fps-cap takes 1 to 1000 frames per second, or 0 for vsync";
    return {};
}

namespace {

using Clock = std::chrono::steady_clock;

// Writes the person's input as a script: the commands, with the logic frames run between them.
class Recorder {
public:
    // An empty path leaves the stream closed, which turns Command and Finish into no-ops. The file
    // is opened and its header written here, so an unwritable path throws before Open makes any
    // window.
    Recorder(const std::string& path, uint64_t seed, int scene) : path_(path) {
        if (path.empty()) return;
        out_.open(path, std::ios::binary | std::ios::trunc);
        if (!out_) throw std::runtime_error("cannot write the script " + path);
        out_ << "# recorded by skirmish window (seed " << seed << ", scene " << scene
             << "); replay from the same progress with skirmish run --script " << path << " --seed " << seed
             << (scene ? " --scene " + std::to_string(scene) : std::string()) << "\n";
    }
    void Command(const std::string& line, long long frame) {
        if (!out_.is_open()) return;
        Frames(frame);
        out_ << line << "\n";
    }
    // Writes the frames that ran after the last command, so a replay lasts as long as the recorded
    // run, then flushes so that a failed write shows up here.
    void Finish(long long frame) {
        if (!out_.is_open()) return;
        Frames(frame);
        out_.flush();
        if (!out_) throw std::runtime_error("cannot write the script " + path_);
    }

private:
    // Writes only the gap since the last line. A command at frame 0 gets none, one at frame 120 is
    // preceded by "frames 120", and a second command at frame 120 follows directly, so both replay
    // before the same step.
    void Frames(long long frame) {
        if (frame > written_) out_ << "frames " << frame - written_ << "\n";
        written_ = std::max(written_, frame);
    }
    std::string path_;
    std::ofstream out_;
    long long written_ = 0;
};

// The vectors stop growing at 100000 samples to bound memory on long runs, while the counts and
// totals keep adding up. firstFrameMs stays -1 until Open has drawn.
struct FrameStats {
    long long drawn = 0;
    double renderMs = 0, logicMs = 0;
    double firstFrameMs = -1;
    std::vector<double> drawMs, stepMs;
    // Heap allocations per turn, when the program counts them: the renderer's drawing on this
    // thread (our code and the GL calls it makes), and the whole turn on every thread (input,
    // logic, drawing, the inspector, the swap, Mesa's rasteriser threads).
    // Of the drawing's, those the program's own code made (the rest are the GL driver's).
    std::vector<double> drawAllocs, turnAllocs, ourDrawAllocs;
};

}  // namespace

struct WindowSession::Impl {
    explicit Impl(const WindowOptions& o) : recorder(o.record, o.session.seed, o.scene) {}
    Recorder recorder;
    WindowInput input;
    FrameStats stats;
    Script script;
    // launch is taken when the session is constructed, so firstFrameMs covers loading and window
    // creation as well as the first drawing.
    Clock::time_point launch = Clock::now(), lastDraw, lastTurn = Clock::now();
    double owed = 0;
    // No logic frame is -1, so frame 0 can still be shot.
    long long lastShotFrame = -1;
    Picture picture;
    std::unique_ptr<SoundPlayer> sound;
    // Scratch kept between calls so that looking up the weapons can reuse its storage.
    std::vector<Weapon*> weapons;
    std::unique_ptr<Inspector> inspector;
};

WindowSession::WindowSession(const WindowOptions& o, std::ostream& err)
    : o_(o), err_(err), impl_(std::make_unique<Impl>(o)) {}

WindowSession::~WindowSession() {
    // The GL objects go before their context, the taps before the world.
    impl_->sound.reset();
    // Built on the surface's window and context and on the world, so it has to go before all
    // three.
    impl_->inspector.reset();
    observer_.reset();
    renderer_.reset();
    surface_.reset();
    session_.reset();
}

World& WindowSession::world() { return session_->world(); }
const Picture& WindowSession::lastPicture() const { return impl_->picture; }

// The order matters: the session gives the world that the observer and inspector are built on, and
// the surface gives the GL context that the renderer and inspector need. The scene starts only
// when all of them exist.
void WindowSession::Open() {
    session_ = std::make_unique<Session>(o_.session);
    World& w = world();
    if (o_.bot) {
        // As skirmish play sets the bot up, so the two runs match.
        w.Get<Autoplay>().SetMode(0);
        w.Get<Autoplay>().SetFirstLevel(0);
    }
    if (!o_.script.empty()) impl_->script = Script::Load(o_.script);
    // Vsync is asked for only when nothing else sets the pace: a frame cap sleeps in Pace, and
    // lockstep runs as fast as it can.
    surface_ = std::make_unique<GlSurface>("Skirmish", o_.width, o_.height, !o_.hidden, o_.fpsCap <= 0 && !o_.lockstep);
    // Touches arrive as finger events only; the mouse is handled on its own.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    renderer_ = std::make_unique<FrameRenderer>();
    observer_ = std::make_unique<RunObserver>(w);
    impl_->inspector = std::make_unique<Inspector>(surface_->window(), surface_->context(), w);
    if (o_.inspector) impl_->inspector->Toggle();
    if (!o_.mute) {
        impl_->sound = std::make_unique<SoundPlayer>();
        // A missing sound device is reported and the run goes on; the player object stays, so
        // Sound still calls it.
        if (!impl_->sound->open()) err_ << "skirmish window: " << impl_->sound->error() << "; playing without sound\n";
    }
    session_->Start(o_.scene);
    if (o_.bot) w.Get<Autoplay>().SetEnabled(true);
    // Poll maps the pointer through the renderer's viewport, and Turn polls before it draws, so
    // one frame is drawn before the first turn.
    Draw();
    impl_->stats.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - impl_->launch).count();
}

void WindowSession::Close() {
    impl_->recorder.Finish(world().frame());
    WriteStats();
}

// Runs one logic frame. Pending input goes first, stamped with the frame number before the step,
// which is the place a replay will run it. Only the world's step is timed, not the input lines.
void WindowSession::Step() {
    World& w = world();
    for (const std::string& line : impl_->input.Take()) RunLine(line);
    const auto t0 = Clock::now();
    w.Step();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    impl_->stats.logicMs += ms;
    if (impl_->stats.stepMs.size() < 100000) impl_->stats.stepMs.push_back(ms);
    if (w.Get<Application>().quitRequested()) quit_ = true;
    if (o_.frames > 0 && w.frame() >= o_.frames) quit_ = true;
}

// A person's input takes the same parser and runner as a script file, so live play and replay act
// alike. The line is recorded before it runs, so it is in the recording even if it fails; a
// failure is printed and play goes on.
void WindowSession::RunLine(const std::string& line) {
    impl_->recorder.Command(line, world().frame());
    std::string why;
    const Script one = Script::Parse(line, "window");
    if (ScriptRunner(world()).Run(one, why) != ScriptResult::Done) err_ << why << "\n";
}

// One pass of the live loop: poll, run the logic frames that are due, draw once, then wait for the
// cap. A turn may run no steps and still draw, which keeps the window and inspector responsive
// while paused.
void WindowSession::Turn() {
    Poll();
    if (quit_) return;
    const auto now = Clock::now();
    const double real = std::chrono::duration<double>(now - impl_->lastTurn).count();
    // Updated while paused too, so the time spent paused is not owed on resuming.
    impl_->lastTurn = now;
    const double dt = world().config().frameDuration;
    int steps = 0;
    if (o_.lockstep) {
        steps = paused_ ? 0 : 1;
    } else if (!paused_) {
        // Real time scaled by speed builds up a debt that is paid in whole frames, and the
        // remainder carries over. The limit stops a stall, or the time spent in Open or a script,
        // from causing a long burst: at speed 1 and a frame of 0.02 s, at most 0.25 s is owed,
        // which is 12 steps. At speed 8 the limit is 2 s, and 16 steps per turn spread it out.
        impl_->owed = std::min(impl_->owed + real * speed_, 0.25 * std::max(1.0, speed_));
        while (impl_->owed >= dt && steps < 16) impl_->owed -= dt, ++steps;
    }
    // Comes after the pause check so that a single step works while paused; it replaces whatever
    // number of steps was due.
    if (stepOnce_) steps = 1, stepOnce_ = false;
    const AllocationCounters& count = g_allocationCounters;
    const long long allocs0 = count.all ? count.all() : 0;
    for (int i = 0; i < steps && !quit_; ++i) Step();
    Draw();
    Pace();
    if (count.all && impl_->stats.turnAllocs.size() < 100000)
        impl_->stats.turnAllocs.push_back(static_cast<double>(count.all() - allocs0));
}

void WindowSession::Loop() {
    while (!quit_) Turn();
}

// Runs the loaded script to its end, with the frame hook doing what Turn does in live play.
// Returns 0 when there is no script or it completed, otherwise the script result as the exit code.
// These frames do not pass through Step, so they add nothing to the logic timings.
int WindowSession::RunScript() {
    if (o_.script.empty()) return 0;
    World& w = world();
    auto& presenter = w.Get<FramePresenter>();
    auto last = Clock::now();
    // The hook holds the script inside its loop while paused, redrawing so the window stays alive.
    // A single step lets it return once; paused_ is still set, so the next frame is held again.
    presenter.onFrame = [&] {
        do {
            // Still needed during a script: the pause, speed and inspector keys and closing the
            // window arrive here.
            Poll();
            impl_->input.Take();  // a script has the game's input to itself
            if (quit_) return;
            Draw();
            if (!o_.lockstep) {
                const auto due = last + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(w.config().frameDuration / speed_));
                std::this_thread::sleep_until(due);
                // Counting from the due time rather than from now lets short delays be made up.
                // After a long stall only 100 ms of lateness is kept, so at 20 ms per frame about
                // five frames hurry, not the whole backlog.
                last = std::max(due, Clock::now() - std::chrono::milliseconds(100));
            }
        } while (paused_ && !stepOnce_ && !quit_);
        stepOnce_ = false;
    };
    std::string why;
    const ScriptResult r = ScriptRunner(w).Run(impl_->script, why);
    // The hook refers to locals of this function, so it must not outlive the call.
    presenter.onFrame = nullptr;
    if (w.Get<Application>().quitRequested()) quit_ = true;
    // A script that ran through has run its `quit`, if it has one: the run ends with it.
    for (const ScriptCommand& c : impl_->script.commands)
        if (r == ScriptResult::Done && c.words[0] == "quit") quit_ = true;
    if (o_.frames > 0 && w.frame() >= o_.frames) quit_ = true;
    if (r != ScriptResult::Done) {
        err_ << why << "\n";
        return static_cast<int>(r);
    }
    return 0;
}

// Sleeps until one cap interval after the last drawing began, so drawing time counts: at a cap of
// 50 the interval is 20 ms, and a frame that took 8 ms waits 12. A late frame does not wait.
void WindowSession::Pace() {
    if (o_.fpsCap <= 0 || o_.lockstep) return;
    const auto due =
        impl_->lastDraw + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / o_.fpsCap));
    std::this_thread::sleep_until(due);
}

void WindowSession::Sound() {
    if (!impl_->sound) return;
    // The sounds the game played since the last frame, at its volumes and the listener's.
    const float master = AudioListener::volume();
    for (const SoundPlayed& p : observer_->TakeSounds()) {
        // A weapon's fire sound is named after the weapon: it is a shot whatever its name.
        bool weapon = false;
        // Collected only when a sound was played, and anew each time, so no pointer is used from
        // an earlier frame, when the weapon might since have been destroyed.
        world().CollectObjectsOfType(impl_->weapons, true);
        // Weapons without a fire sound are skipped, or an empty name would match a clip with an
        // empty name.
        for (Weapon* w : impl_->weapons) weapon = weapon || (!w->fireSound.empty() && w->fireSound == p.clip);
        impl_->sound->Play(weapon ? ClipSound::Shot : SoundForClip(p.clip), p.volume * master);
    }
    CarController* car = world().FindObjectOfType<CarController>();
    // Called on each drawn frame, even with no car, so that the engine falls to zero volume when
    // the car is gone.
    impl_->sound->SetEngine(car ? car->speed() : 0, car ? master : 0);
}

void WindowSession::Draw() {
    Sound();
    // Pace measures from this point, so it is set before the drawing and not after the swap.
    impl_->lastDraw = Clock::now();
    int w = 0, h = 0;
    surface_->DrawableSize(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    renderer_->scene().SetSelection(impl_->inspector->selected());
    const AllocationCounters& count = g_allocationCounters;
    // Read right around the renderer's drawing, which keeps the sounds and the inspector out of
    // these counts. A counter that the program does not supply is null and gives no samples.
    const long long allocs0 = count.thread ? count.thread() : 0, ours0 = count.ours ? count.ours() : 0;
    renderer_->Draw(world(), observer_.get(), {impl_->input.pointerDown(), impl_->input.pointer()}, w, h);
    FrameStats& st = impl_->stats;
    if (count.thread && st.drawAllocs.size() < 100000)
        st.drawAllocs.push_back(static_cast<double>(count.thread() - allocs0));
    if (count.ours && st.ourDrawAllocs.size() < 100000)
        st.ourDrawAllocs.push_back(static_cast<double>(count.ours() - ours0));
    // The renderer works with a viewport for the game's display, so the whole window is restored
    // for the inspector.
    glViewport(0, 0, w, h);
    impl_->inspector->Draw();
    st.renderMs += renderer_->lastCpuMs();
    if (st.drawMs.size() < 100000) st.drawMs.push_back(renderer_->lastCpuMs());
    ++st.drawn;
    const long long frame = world().frame();
    // Pixels are read before the swap, because the back buffer's contents are undefined after it.
    // The inspector is already drawn, so it appears in the picture if shown.
    if (keep_) impl_->picture = ReadPicture(0, 0, w, h);
    // A paused or slowed game draws the same logic frame many times; lastShotFrame makes it one
    // file. Only frames that are drawn can match: if a turn runs three steps, the first two are
    // not seen here, while lockstep draws after each step.
    if (!o_.shotsDir.empty() && frame != impl_->lastShotFrame &&
        std::find(o_.shotFrames.begin(), o_.shotFrames.end(), frame) != o_.shotFrames.end()) {
        impl_->lastShotFrame = frame;
        char name[64];
        // Padded to six digits so that names sort in frame order: frame 42 becomes
        // frame000042.png.
        std::snprintf(name, sizeof name, "/frame%06lld.png", frame);
        WritePng(keep_ ? impl_->picture : ReadPicture(0, 0, w, h), o_.shotsDir + name);
    }
    surface_->Swap();
}

// The reverse of Poll's mouse mapping: display pixels with y up, to drawable pixels, to window
// units with y down. With a 640x360 display filling a 1280x720 drawable in a 640x360 window, (100,
// 50) becomes (200, 100) from the bottom, then 620 from the top, and ends as (100, 310).
void WindowSession::DisplayToWindow(Vector2 p, int& x, int& y) const {
    int w = 0, h = 0, ww = 0, wh = 0;
    surface_->DrawableSize(w, h);
    SDL_GetWindowSize(surface_->window(), &ww, &wh);
    const Viewport& vp = renderer_->viewport();
    const float dx =
        static_cast<float>(vp.x) + p.x / static_cast<float>(Display::width()) * static_cast<float>(vp.width);
    const float dyUp =
        static_cast<float>(vp.y) + p.y / static_cast<float>(Display::height()) * static_cast<float>(vp.height);
    const float dy = static_cast<float>(h) - dyUp;
    x = static_cast<int>(dx * static_cast<float>(ww) / static_cast<float>(std::max(w, 1)));
    y = static_cast<int>(dy * static_cast<float>(wh) / static_cast<float>(std::max(h, 1)));
}

// Drains the event queue into input state and flags; it runs no game logic itself. The commands
// wait in WindowInput until Step takes them, or until the script hook drops them.
void WindowSession::Poll() {
    SDL_Event e;
    int w = 0, h = 0;
    surface_->DrawableSize(w, h);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(surface_->window(), &ww, &wh);
    // Mouse positions come in window units, but the viewport is in drawable pixels. On a
    // high-density screen a 1280 wide window may have 2560 pixels, giving a factor of 2. A
    // zero-sized window falls back to 1.
    const float sx = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1;
    const float sy = wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1;
    const Viewport& vp = renderer_->viewport();
    auto toDisplay = [&](float x, float y) {
        Vector2 p;
        vp.ToDisplay(x, y, h, p);
        return p;
    };
    auto mouse = [&](int x, int y) { return toDisplay(static_cast<float>(x) * sx, static_cast<float>(y) * sy); };
    // SDL gives finger positions as fractions from 0 to 1 of the window, so they scale by the
    // drawable size directly.
    auto finger = [&](float x, float y) { return toDisplay(x * static_cast<float>(w), y * static_cast<float>(h)); };
    WindowInput& in = impl_->input;
    while (SDL_PollEvent(&e)) {
        // The inspector sees each event first, and one it takes never reaches the game.
        if (impl_->inspector->Take(e)) continue;
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) in.PointerDown(renderer_->ui(), mouse(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) in.PointerUp(renderer_->ui(), mouse(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION: in.PointerMove(mouse(e.motion.x, e.motion.y)); break;
            // SDL also sends this for controllers already plugged in when the subsystem starts, so
            // no separate scan is needed. Here the field is a device index, which is what the open
            // call expects.
            case SDL_CONTROLLERDEVICEADDED:
                // Kept open for the run; SDL closes them when its subsystem ends.
                if (!SDL_GameControllerOpen(e.cdevice.which)) err_ << "skirmish window: " << SDL_GetError() << "\n";
                break;
            case SDL_CONTROLLERAXISMOTION: in.ControllerAxis(e.caxis.axis, e.caxis.value); break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                in.ControllerButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_FINGERDOWN: in.PointerDown(renderer_->ui(), finger(e.tfinger.x, e.tfinger.y)); break;
            case SDL_FINGERMOTION: in.PointerMove(finger(e.tfinger.x, e.tfinger.y)); break;
            case SDL_FINGERUP: in.PointerUp(renderer_->ui(), finger(e.tfinger.x, e.tfinger.y)); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const DesignerKey k = in.Key(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0);
                if (k == DesignerKey::Inspector) impl_->inspector->Toggle();
                if (k == DesignerKey::Pause) paused_ = !paused_;
                // Stepping also pauses, so pressing it in a running game advances one frame and
                // then holds.
                if (k == DesignerKey::Step) paused_ = true, stepOnce_ = true;
                // Halving and doubling are exact in binary, so going down and up again returns to
                // the same speed. From 1, three presses reach either limit, 0.125 or 8.
                if (k == DesignerKey::Slower) speed_ = std::max(0.125, speed_ / 2);
                if (k == DesignerKey::Faster) speed_ = std::min(8.0, speed_ * 2);
                if (k != DesignerKey::None) UpdateTitle();
                break;
            }
            default: break;
        }
    }
}

void WindowSession::UpdateTitle() {
    char title[128];
    std::snprintf(title, sizeof title, "Skirmish%s  x%.3g", paused_ ? "  (paused: F5 resumes, F6 steps)" : "", speed_);
    SDL_SetWindowTitle(surface_->window(), title);
}

void WindowSession::WriteStats() {
    if (o_.stats.empty()) return;
    // Takes its copy by value because nth_element reorders it. With an even count it gives the
    // upper middle: of 1, 2, 3 and 4 it returns 3.
    auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const FrameStats& st = impl_->stats;
    const double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - impl_->launch).count();
    nlohmann::json j = {{"framesDrawn", st.drawn},
                        {"wallMs", wallMs},
                        {"framesPerSecond", wallMs > 0 ? static_cast<double>(st.drawn) * 1000 / wallMs : 0.0},
                        {"logicFrames", world().frame()},
                        {"firstFrameMs", st.firstFrameMs},
                        {"renderMsMedian", median(st.drawMs)},
                        {"logicMsMedian", median(st.stepMs)},
                        {"renderMsTotal", st.renderMs},
                        {"logicMsTotal", st.logicMs},
                        {"renderer", surface_->rendererName()}};
    // The allocation figures are left out entirely when the program does not count, so a reader of
    // the file must not expect these keys.
    if (g_allocationCounters.all) {
        // Steady state: after the first 300 drawn frames (the level loading, the first spawns).
        auto steady = [](const std::vector<double>& v) {
            // A run with 300 samples or fewer is used whole, so short runs still give figures,
            // though these include the loading.
            return v.size() > 300 ? std::vector<double>(v.begin() + 300, v.end()) : v;
        };
        auto mean = [](const std::vector<double>& v) {
            double sum = 0;
            for (double x : v) sum += x;
            return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
        };
        auto most = [](const std::vector<double>& v) {
            return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
        };
        const auto draw = steady(st.drawAllocs), turn = steady(st.turnAllocs), ours = steady(st.ourDrawAllocs);
        j["ourDrawAllocsMedian"] = median(ours);
        j["ourDrawAllocsMean"] = mean(ours);
        j["ourDrawAllocsMax"] = most(ours);
        j["drawAllocsMedian"] = median(draw);
        j["drawAllocsMean"] = mean(draw);
        j["drawAllocsMax"] = most(draw);
        j["turnAllocsMedian"] = median(turn);
        j["turnAllocsMean"] = mean(turn);
        j["turnAllocsMax"] = most(turn);
    }
    std::ofstream f(o_.stats, std::ios::binary | std::ios::trunc);
    // Also catches a file that failed to open, since writing to it fails. The failure is only
    // reported; the exit code stays as it was.
    if (!(f << j.dump(1) << "\n")) err_ << "skirmish window: cannot write " << o_.stats << "\n";
}

// A script that fails skips the live loop, but Close still runs, so the recording and the figures
// are written for that run too. A script that ends without quitting hands the game over to the
// person.
int RunWindow(const WindowOptions& options, std::ostream& err) {
    WindowSession w(options, err);
    w.Open();
    int code = w.RunScript();
    if (code == 0 && !w.quit()) w.Loop();
    w.Close();
    return code;
}

}  // namespace sk
