/*
 * Draws one frame: it fits the game's display into the window, then paints the world, the
 * interface and the muzzle flash in that order, each over the last. The viewport worked out by
 * Draw is also what ToDisplay uses to turn window positions into display positions, so the two
 * must agree.
 */
#include "frontend/frame_renderer.h"

#include <algorithm>
#include <chrono>

#include <epoxy/gl.h>

#include "frontend/run_observer.h"
#include "platform/engine/world.h"
#include "platform/render/display.h"

namespace sk {

// Window y counts down from the top while the viewport's y counts up from the bottom, hence the
// flip. With a drawable height of 600 and a viewport 400 high at y 100, wy 200 gives 0.75 of the
// display height. out is filled even for a point on the bars, where the result is false.
bool Viewport::ToDisplay(float wx, float wy, int drawableHeight, Vector2& out) const {
    const float fx = (wx - static_cast<float>(x)) / static_cast<float>(width);
    const float fy = (static_cast<float>(drawableHeight) - wy - static_cast<float>(y)) / static_cast<float>(height);
    out = {fx * static_cast<float>(Display::width()), fy * static_cast<float>(Display::height())};
    return fx >= 0 && fx <= 1 && fy >= 0 && fy <= 1;
}

void FrameRenderer::Draw(World& world, RunObserver* observer, UiRenderer::Pointer pointer, int dw, int dh) {
    const auto start = std::chrono::steady_clock::now();
    const float displayW = static_cast<float>(Display::width()), displayH = static_cast<float>(Display::height());
    // The game's display keeps its shape; bars fill the rest.
    const float scale = std::min(static_cast<float>(dw) / displayW, static_cast<float>(dh) / displayH);
    // A 1600 by 800 display in a 1000 by 1000 window scales by 0.625 to 1000 by 500, with bars of
    // 250 above and below. The minimum of 1 keeps ToDisplay from dividing by zero.
    viewport_.width = std::max(1, static_cast<int>(displayW * scale + 0.5f));
    viewport_.height = std::max(1, static_cast<int>(displayH * scale + 0.5f));
    viewport_.x = (dw - viewport_.width) / 2;
    viewport_.y = (dh - viewport_.height) / 2;
    glViewport(0, 0, dw, dh);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    // Hits become flashes before the world is drawn, so they show in this same frame.
    if (observer)
        for (const RunObserver::Shot& s : observer->TakeShots())
            if (s.hit) world_.AddFlash({s.at + Vector3{0, 1.2f, 0}, {1, 0.95f, 0.4f, 0.9f}, 0.5f, s.time + 0.12});
    world_.Draw(world, displayW / displayH, world.unscaledTime());
    // This follows the world's drawing because showedWorld() is read for the frame just drawn.
    ui_.Draw(world, observer, pointer, displayW, displayH, world_.showedWorld());
    // The muzzle flash of the player's last shot, at the centre of the view.
    if (observer && world.unscaledTime() - observer->lastShot() < 0.06 && observer->lastShot() >= 0) {
        QuadBatch& b = ui_.batch();
        const float cx = displayW * 0.5f, cy = displayH * 0.5f;
        b.Rect(cx - 18, cy - 18, cx + 18, cy + 18, {1, 0.9f, 0.3f, 0.85f});
        b.Flush(displayW, displayH);
    }
    // glClear obeys the scissor, so leaving it on would keep the next frame's clear off the bars.
    glDisable(GL_SCISSOR_TEST);
    cpuMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace sk
