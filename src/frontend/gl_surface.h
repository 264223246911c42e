#pragma once
// An SDL2 window with an OpenGL 3.3 core context: shown for a person, or hidden for pictures
// drawn without one (under Xvfb, or SDL's offscreen driver on Mesa's surfaceless EGL when there
// is no display at all).
#include <string>

struct SDL_Window;

namespace sk {

class GlSurface {
public:
    // Throws std::runtime_error naming what SDL or OpenGL refused.
    GlSurface(const std::string& title, int width, int height, bool visible, bool vsync);
    ~GlSurface();
    GlSurface(const GlSurface&) = delete;
    GlSurface& operator=(const GlSurface&) = delete;

    SDL_Window* window() const { return window_; }
    void* context() const { return context_; }
    void DrawableSize(int& w, int& h) const;
    void Swap();
    // The GL renderer's name ("llvmpipe ..." under Mesa's software rasteriser).
    std::string rendererName() const;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace sk
