#pragma once
// Draws the UI over the world in canvas order (canvases by sorting order, then each tree depth
// first): images as coloured quads with their sprite's name small inside, texts in DejaVu Sans,
// buttons with pressed and disabled looks, filled bars, sliders and toggles; then the overlay
// pass (the camera fade), the blur, toasts and the ads on screen. It also keeps, for input, where
// each tappable thing was drawn.
#include <string>
#include <vector>

#include "frontend/quad_batch.h"
#include "platform/engine/math.h"

namespace sk {

class BlurEffect;
class Button;
class Canvas;
class GameObject;
class RunObserver;
class Toggle;
class World;

// A graphic that takes taps, where it was drawn (screen pixels of the game's display), and the
// button or toggle a tap on it reaches (none: it only blocks).
struct UiHit {
    float x0, y0, x1, y1;
    Button* button = nullptr;
    Toggle* toggle = nullptr;
};

class UiRenderer {
public:
    struct Box {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    // What the person's pointer is doing, for the pressed look.
    struct Pointer {
        bool down = false;
        Vector2 at;
    };

    // Draws into the current viewport, which shows the game's display of w x h pixels; over a
    // world seen by a camera screens get no backdrop.
    void Draw(World& world, RunObserver* observer, Pointer pointer, float w, float h, bool overWorld);
    // Where the button or toggle at this scene path was last drawn, or null.
    const UiHit* HitOf(const std::string& path) const;
    // Where the object at this scene path was drawn in the last frame, or null.
    const Box* BoxOf(const std::string& path) const;
    // The topmost tappable graphic under the point, or null.
    const UiHit* HitAt(Vector2 p) const;
    // The rect the full-screen ad's close button was drawn in, when one is on screen.
    bool adCloseShown() const { return adClose_; }
    bool InAdClose(Vector2 p) const;
    Box adCloseBox() const { return {closeX0_, closeY0_, closeX1_, closeY1_}; }
    QuadBatch& batch() { return batch_; }

private:
    // go drawn in the box chosen for it; its engine box is where the engine's layout put it.
    void DrawTree(GameObject& go, float alpha, Pointer pointer, Box shown, Box engine);
    void DrawItem(GameObject& go, float alpha, Pointer pointer, Box b);
    void DrawOverlays(World& world, RunObserver* observer, float w, float h);

    QuadBatch batch_;
    std::vector<UiHit> hits_;
    std::vector<Canvas*> canvases_;
    std::vector<BlurEffect*> blurs_;
    std::vector<std::pair<GameObject*, Box>> drawn_;
    // Scratch of the layout, per depth of the tree.
    std::vector<std::vector<GameObject*>> unplaced_;
    size_t depth_ = 0;
    static constexpr size_t kMaxDepth = 128;
    bool adClose_ = false, backdrops_ = true;
    float closeX0_ = 0, closeY0_ = 0, closeX1_ = 0, closeY1_ = 0;
};

}  // namespace sk
