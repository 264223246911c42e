#pragma once
// Small value records of the UI: a rectangle in a UI object's local space, and layout padding.
#include "platform/engine/math.h"

namespace sk {

template <class T>
class TypeBuilder;

enum class RectAxis { Horizontal, Vertical };
inline float AxisValue(Vector2 v, RectAxis a) { return a == RectAxis::Horizontal ? v.x : v.y; }
inline float& AxisSlot(Vector2& v, RectAxis a) { return a == RectAxis::Horizontal ? v.x : v.y; }

// (x, y) is the lower-left corner; y grows upwards, as everywhere in UI local space.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Lower and left edges are inside, upper and right edges are not, so tiled rects never
    // both contain a point on their shared edge.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

    static void Describe(TypeBuilder<Rect>& t);
};

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;

    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }

    static void Describe(TypeBuilder<RectOffset>& t);
};

}  // namespace sk
