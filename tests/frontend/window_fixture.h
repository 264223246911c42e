#pragma once
// A window run driven from a test a frame at a time, with synthetic SDL events between frames.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/frame_renderer.h"
#include "frontend/picture.h"
#include "frontend/window_app.h"
#include "platform/engine/world.h"

namespace sk::window_test {

inline std::string ReadText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

inline std::string TempPath(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("skirmish_window_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// Runs the program; its exit code.
inline int Cli(const std::string& args) { return std::system((std::string(SKIRMISH_CLI) + " " + args).c_str()) >> 8; }

struct TestWindow {
    WindowOptions options;
    std::ostringstream err;
    std::unique_ptr<WindowSession> w;

    explicit TestWindow(WindowOptions o) : options(std::move(o)) {
        options.session.content = SKIRMISH_SOURCE_DIR "/content";
        if (options.session.save.empty()) options.session.save = ":memory:";
        options.hidden = true;
        options.mute = true;
        options.lockstep = true;
        w = std::make_unique<WindowSession>(options, err);
        w->KeepPictures(true);
        w->Open();
    }
    ~TestWindow() {
        if (w) w->Close();
    }
    World& world() { return w->world(); }
    void Frames(int n) {
        for (int i = 0; i < n && !w->quit(); ++i) w->Turn();
    }
    bool Until(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            w->Turn();
        }
        return done();
    }
    bool Active(const std::string& path) {
        GameObject* go = world().FindByPath(path);
        return go && go->activeInHierarchy();
    }
    // Where a button was drawn, in window pixels from the top-left: x0, y0 (top), x1, y1.
    bool WindowBox(const std::string& path, int box[4]) {
        const UiHit* h = w->renderer().ui().HitOf(path);
        if (!h) return false;
        w->DisplayToWindow({h->x0, h->y1}, box[0], box[1]);
        w->DisplayToWindow({h->x1, h->y0}, box[2], box[3]);
        return true;
    }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x, e.button.y = y;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Where any object of the UI was drawn, in window pixels as WindowBox.
    bool DrawnBox(const std::string& path, int box[4]) {
        const UiRenderer::Box* b = w->renderer().ui().BoxOf(path);
        if (!b) return false;
        w->DisplayToWindow({b->x0, b->y1}, box[0], box[1]);
        w->DisplayToWindow({b->x1, b->y0}, box[2], box[3]);
        return true;
    }
    void ClickAt(int x, int y) {
        Mouse(SDL_MOUSEBUTTONDOWN, x, y);
        w->Turn();
        Mouse(SDL_MOUSEBUTTONUP, x, y);
        w->Turn();
    }
    // A click in the middle of a drawn button, as a person's mouse makes it.
    bool Click(const std::string& path) {
        int b[4];
        if (!WindowBox(path, b)) return false;
        const int x = (b[0] + b[2]) / 2, y = (b[1] + b[3]) / 2;
        Mouse(SDL_MOUSEBUTTONDOWN, x, y);
        w->Turn();
        Mouse(SDL_MOUSEBUTTONUP, x, y);
        w->Turn();
        return true;
    }
    void Key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    const Picture& picture() { return w->lastPicture(); }
    // Trace lines of a kind since the capture began.
    std::vector<TraceFields> Trace(const std::string& kind) { return world().trace().Of(kind); }
};

// How many pixels of the box differ between two pictures.
inline int ChangedPixels(const Picture& a, const Picture& b, const int box[4]) {
    int n = 0;
    for (int y = std::max(0, box[1]); y < std::min(a.height, box[3]); ++y)
        for (int x = std::max(0, box[0]); x < std::min(a.width, box[2]); ++x)
            n += std::abs(a.at(x, y)[0] - b.at(x, y)[0]) + std::abs(a.at(x, y)[1] - b.at(x, y)[1]) > 40;
    return n;
}

// Pixels inside the box darker than the threshold on every channel.
inline int DarkPixels(const Picture& p, const int box[4], int threshold = 80) {
    int n = 0;
    for (int y = std::max(0, box[1]); y < std::min(p.height, box[3]); ++y)
        for (int x = std::max(0, box[0]); x < std::min(p.width, box[2]); ++x) {
            const unsigned char* c = p.at(x, y);
            n += c[0] < threshold && c[1] < threshold && c[2] < threshold;
        }
    return n;
}

}  // namespace sk::window_test
