#pragma once
// Pictures of the game as PNG files: the framebuffer read back, and an offscreen painter that
// draws a world into a framebuffer object of a hidden window (under Xvfb, or SDL's offscreen
// driver on surfaceless EGL), for `skirmish snapshot --view camera` and the tests.
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

namespace sk {

class FrameRenderer;
class GlSurface;
class RunObserver;
class World;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // rows from the top
    // The pixel at x, y from the top-left.
    const unsigned char* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// The current framebuffer's pixels in the rect (x, y from the bottom-left, as OpenGL counts).
Picture ReadPicture(int x, int y, int width, int height);
// Throws std::runtime_error naming the file when it cannot be written.
void WritePng(const Picture& p, const std::string& path);

class OffscreenPainter {
public:
    OffscreenPainter(int width, int height);
    ~OffscreenPainter();
    OffscreenPainter(const OffscreenPainter&) = delete;
    OffscreenPainter& operator=(const OffscreenPainter&) = delete;

    Picture Paint(World& world, RunObserver* observer);
    FrameRenderer& renderer() { return *renderer_; }

private:
    std::unique_ptr<GlSurface> surface_;
    std::unique_ptr<FrameRenderer> renderer_;
    int width_, height_;
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
};

// The painter behind `skirmish snapshot --view camera` (made on first use, kept for the process).
void WriteCameraPicture(World& world, const std::string& path);

}  // namespace sk
