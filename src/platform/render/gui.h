#pragma once
// The immediate-mode overlay: behaviours draw in OnGUI; the draws of the frame are kept.
#include <vector>

#include "platform/engine/service.h"
#include "platform/render/texture.h"

namespace sk {

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct OverlayDraw {
    ScreenRect rect;
    Color color;  // the texture's first pixel as applied when drawn
};

class Overlay : public Service {
public:
    explicit Overlay(World& world) : Service(world) {}
    void BeginFrame() override { draws_.clear(); }
    void Add(const OverlayDraw& d) { draws_.push_back(d); }
    const std::vector<OverlayDraw>& draws() const { return draws_; }

private:
    std::vector<OverlayDraw> draws_;
};

struct GUI {
    static void DrawTexture(ScreenRect rect, const Texture2D& texture);
};

}  // namespace sk
