/*
 * Writes default values as the text shown for a field, in the form content uses where there is
 * one.
 */
#include "platform/reflect/field_shape.h"

#include <cstdio>

namespace sk {

namespace {
using field_shape_detail::Number;
std::string List(std::initializer_list<double> xs) {
    std::string s = "[";
    // The opening bracket makes the size 1, so a larger size means an element is already there and
    // needs a comma first: 1 and 2.5 give "[1, 2.5]".
    for (double x : xs) s += (s.size() > 1 ? ", " : "") + Number(x);
    return s + "]";
}
}  // namespace

std::string ShapeOf<int>::Default(const int& v) { return std::to_string(v); }
std::string ShapeOf<float>::Default(const float& v) { return Number(v); }
std::string ShapeOf<bool>::Default(const bool& v) { return v ? "true" : "false"; }
std::string ShapeOf<std::string>::Default(const std::string& v) { return "\"" + v + "\""; }
std::string ShapeOf<Vector2>::Default(const Vector2& v) { return List({v.x, v.y}); }
std::string ShapeOf<Vector3>::Default(const Vector3& v) { return List({v.x, v.y, v.z}); }
std::string ShapeOf<Quaternion>::Default(const Quaternion& v) {
    const Vector3 e = v.eulerAngles();
    return List({e.x, e.y, e.z});
}
std::string ShapeOf<Color>::Default(const Color& c) {
    // Clamps to 0..1, then adds 0.5 so the cast rounds to nearest: 0.5 gives 128, written as 80.
    auto byte = [](float f) { return static_cast<unsigned>(f <= 0 ? 0 : f >= 1 ? 255 : f * 255 + 0.5f); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "\"#%02x%02x%02x%02x\"", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}
std::string ShapeOf<LayerMask>::Default(const LayerMask& m) {
    // -1 has all 32 bits set, so it gets a short text instead of a list of 32 numbers. A mask with
    // no layers gives "[]".
    if (m.value == -1) return "every layer";
    std::string s = "[";
    for (int l = 0; l < 32; ++l)
        if (m.Contains(l)) s += (s.size() > 1 ? ", " : "") + std::to_string(l);
    return s + "]";
}

}  // namespace sk
