#pragma once
// A texture made at run time.
#include <vector>

#include "platform/engine/math.h"

namespace sk {

// A texture made at run time, as the overlay pass draws it.
class Texture2D {
public:
    Texture2D(int w, int h) : width_(w), height_(h), pixels_(static_cast<size_t>(w * h), Color::white()) {}
    int width() const { return width_; }
    int height() const { return height_; }
    void SetPixel(int x, int y, Color c) { pixels_.at(static_cast<size_t>(y * width_ + x)) = c; }
    Color GetPixel(int x, int y) const { return pixels_.at(static_cast<size_t>(y * width_ + x)); }
    // Makes the pixels set so far the ones drawn.
    void Apply() { applied_ = pixels_; }
    Color DrawnPixel(int x, int y) const {
        return applied_.empty() ? Color::white() : applied_.at(static_cast<size_t>(y * width_ + x));
    }

private:
    int width_, height_;
    std::vector<Color> pixels_, applied_;
};

}  // namespace sk
