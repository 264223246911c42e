#include "frontend/gl_surface.h"

#include <SDL.h>
#include <cstdlib>
#include <epoxy/gl.h>
#include <stdexcept>

namespace sk {

namespace {

// Offscreen rendering is allowed for hidden surfaces only: a person asking for a window gets
// told there is no display rather than a window nobody sees.
void InitVideo(bool offscreenAllowed) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        // SDL falls back on drivers that show nothing when there is no display.
        const char* driver = SDL_GetCurrentVideoDriver();
        const std::string name = driver ? driver : "";
        if (offscreenAllowed || (name != "offscreen" && name != "dummy" && name != "evdev")) return;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no display for the window (SDL found only its " + name +
                                 " driver); run it under xvfb-run, or set DISPLAY");
    }
    const std::string first = SDL_GetError();
    // No display to talk to: Mesa's surfaceless EGL through SDL's offscreen driver.
    if (offscreenAllowed && !std::getenv("SDL_VIDEODRIVER")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return;
    }
    throw std::runtime_error("no display for the window (" + first + "); run it under xvfb-run, or set DISPLAY");
}

}  // namespace

GlSurface::GlSurface(const std::string& title, int width, int height, bool visible, bool vsync) {
    InitVideo(!visible);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error("no OpenGL 3.3 core context: " + why);
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
}

GlSurface::~GlSurface() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

void GlSurface::DrawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

void GlSurface::Swap() { SDL_GL_SwapWindow(window_); }

std::string GlSurface::rendererName() const {
    const auto* s = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return s ? s : "";
}

}  // namespace sk
