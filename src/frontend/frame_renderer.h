#pragma once
// One picture of the game: the world from the main camera, then the UI over it, letterboxed to
// the game's display inside a drawable of any size. The timings of the last frame's drawing
// (CPU side) are kept for the benchmark and the inspector.
#include "frontend/ui_renderer.h"
#include "frontend/world_renderer.h"

namespace sk {

class RunObserver;
class World;

struct Viewport {
    int x = 0, y = 0, width = 1, height = 1;
    // A point of the drawable (pixels, origin top-left, as SDL reports the mouse) in the
    // game's display pixels (origin bottom-left); false when it lies in the bars.
    bool ToDisplay(float wx, float wy, int drawableHeight, Vector2& out) const;
};

class FrameRenderer {
public:
    FrameRenderer() = default;

    void Draw(World& world, RunObserver* observer, UiRenderer::Pointer pointer, int drawableWidth, int drawableHeight);
    const Viewport& viewport() const { return viewport_; }
    UiRenderer& ui() { return ui_; }
    WorldRenderer& scene() { return world_; }
    double lastCpuMs() const { return cpuMs_; }

private:
    WorldRenderer world_;
    UiRenderer ui_;
    Viewport viewport_;
    double cpuMs_ = 0;
};

}  // namespace sk
