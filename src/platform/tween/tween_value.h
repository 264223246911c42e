#pragma once
// The typed part of a tween: getter, setter, start and end values, and how to blend them.
#include <functional>

#include "platform/engine/math.h"

namespace sk {

// Unclamped blend: eases that overshoot go past the ends, and incremental loops blend with
// t beyond 1. Overload for value types without arithmetic operators.
template <class T>
T TweenLerp(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
inline Color TweenLerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

template <class T>
T TweenAdd(const T& a, const T& b) {
    return a + b;
}
inline Color TweenAdd(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

class TweenValueBase {
public:
    virtual ~TweenValueBase() = default;
    // Reads the start value; a relative end becomes start + offset.
    virtual void Capture(bool relative) = 0;
    // Writes the value blended at t (0 = start, 1 = end).
    virtual void Apply(float t) = 0;
};

template <class T>
class TweenValue final : public TweenValueBase {
public:
    TweenValue(std::function<T()> getter, std::function<void(T)> setter, T end)
        : get_(std::move(getter)), set_(std::move(setter)), target_(end), end_(end) {}

    void Capture(bool relative) override {
        if (get_) start_ = get_();
        end_ = relative ? TweenAdd(start_, target_) : target_;
    }
    void Apply(float t) override {
        if (set_) set_(TweenLerp(start_, end_, t));
    }
    // From tweens: the current value becomes the end, the given one the start.
    void CaptureFrom(T from) {
        if (get_) end_ = get_();
        start_ = from;
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T target_;
    T end_;
};

}  // namespace sk
