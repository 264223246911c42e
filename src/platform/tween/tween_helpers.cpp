/*
 * Builds tweens for transforms and for values behind callbacks, and hands each to a world's
 * TweenManager. Scale and position go through the manager's typed getter and setter pair, while
 * rotation and shake supply their own value classes, whose Capture must read the starting state
 * before Apply writes from it. Transform tweens use the world of their object and are linked to
 * the transform, because they hold a bare reference to it.
 */
#include "platform/tween/tween_helpers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/tween/tween_manager.h"

namespace sk {

namespace {

// An object that belongs to no world falls back to the current one.
World& WorldOf(const Transform& t) {
    World* w = t.gameObject().world();
    return w ? *w : World::Current();
}

// Wraps an angle difference into (-180, 180].
float ShortestDelta(float degrees) {
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 340
    // becomes -20, and -180 becomes 180.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

class EulerValue final : public TweenValueBase {
public:
    EulerValue(Transform& t, Vector3 end, bool local) : t_(t), target_(end), local_(local) {}
    void Capture(bool relative) override {
        start_ = local_ ? t_.localEulerAngles() : t_.eulerAngles();
        Vector3 d = relative ? target_
                             : Vector3{ShortestDelta(target_.x - start_.x), ShortestDelta(target_.y - start_.y),
                                       ShortestDelta(target_.z - start_.z)};
        // The end may lie outside 0 to 360: from 350 to 10 the difference of -340 wraps to 20, so
        // the end is 370 and the blend crosses 360 instead of turning back through 180.
        end_ = start_ + d;
    }
    void Apply(float t) override {
        Vector3 e = TweenLerp(start_, end_, t);
        if (local_) t_.set_localEulerAngles(e);
        else t_.set_eulerAngles(e);
    }

private:
    Transform& t_;
    Vector3 target_, start_, end_;
    bool local_;
};

class ShakeScaleValue final : public TweenValueBase {
public:
    ShakeScaleValue(Transform& t, std::vector<Vector3> points) : t_(t), points_(std::move(points)) {}
    void Capture(bool) override { original_ = t_.localScale(); }
    void Apply(float t) override {
        // t is the share of the shake played; points are the offsets at evenly spaced steps.
        const float segments = static_cast<float>(points_.size() - 1);
        const float at = std::clamp(t, 0.0f, 1.0f) * segments;
        // At t = 1 with 11 points, at is 10; capping i at 9 keeps i + 1 inside the list, and the
        // fraction of 1 lands on the last point.
        const size_t i = std::min(static_cast<size_t>(at), points_.size() - 2);
        const Vector3 offset = TweenLerp(points_[i], points_[i + 1], at - static_cast<float>(i));
        t_.set_localScale(original_ + offset);
    }

private:
    Transform& t_;
    std::vector<Vector3> points_;
    Vector3 original_;
};

Tween TransformTween(Transform& t, std::unique_ptr<TweenValueBase> value, float duration) {
    return TweensOf(t).Add(std::move(value), duration).SetLink(t);
}

}  // namespace

TweenManager& TweensOf(const Transform& t) { return WorldOf(t).Get<TweenManager>(); }

Tween DOScale(Transform& t, Vector3 endValue, float duration) {
    return TweensOf(t)
        .To<Vector3>([&t] { return t.localScale(); }, [&t](Vector3 v) { t.set_localScale(v); }, endValue, duration)
        .SetLink(t);
}

Tween DOLocalMove(Transform& t, Vector3 endValue, float duration) {
    return TweensOf(t)
        .To<Vector3>([&t] { return t.localPosition(); }, [&t](Vector3 v) { t.set_localPosition(v); }, endValue,
                     duration)
        .SetLink(t);
}

Tween DOLocalRotate(Transform& t, Vector3 endEulerDegrees, float duration) {
    return TransformTween(t, std::make_unique<EulerValue>(t, endEulerDegrees, true), duration);
}

Tween DORotate(Transform& t, Vector3 endEulerDegrees, float duration) {
    return TransformTween(t, std::make_unique<EulerValue>(t, endEulerDegrees, false), duration);
}

Tween DOShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    // Two steps are the fewest that leave a point between the resting ends, so a vibrato of 1 or
    // less still gives one swing.
    const int steps = std::max(2, vibrato);
    RandomGenerator& random = WorldOf(t).random();
    const float freedom = std::clamp(randomness, 0.0f, 90.0f) / 90.0f;
    // Rest at both ends; in between each step reaches its share of the strength.
    std::vector<Vector3> points(static_cast<size_t>(steps) + 1);
    for (int i = 1; i < steps; ++i) {
        const float reach = fadeOut ? strength * (1.0f - static_cast<float>(i) / static_cast<float>(steps)) : strength;
        const Vector3 back = points[static_cast<size_t>(i) - 1] * -1.0f;
        Vector3 p;
        for (int axis = 0; axis < 3; ++axis) {
            // Drawn even when randomness is 0, so the generator is asked three times a step
            // whatever the setting.
            const float drawn = random.Range(-reach, reach);
            // Fading shrinks the reach: after 0.9 the way back is -0.9, cut to -0.8 if that is all
            // this step may reach.
            const float swing = std::clamp(axis == 0 ? back.x : axis == 1 ? back.y : back.z, -reach, reach);
            // The first step has only rest before it, so it takes the draw whole. Later, at
            // randomness 45, freedom is 0.5: a swing of -0.8 and a draw of 0.4 give -0.2.
            const float v = i == 1 || freedom >= 1 ? drawn : swing + (drawn - swing) * freedom;
            (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
        }
        points[static_cast<size_t>(i)] = p;
    }
    // A linear ease keeps the steps evenly spaced in time.
    return TransformTween(t, std::make_unique<ShakeScaleValue>(t, std::move(points)), duration).SetEase(Ease::Linear);
}

Tween DOFillAmount(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    return World::Current().Get<TweenManager>().To<float>(std::move(getter), std::move(setter), endValue, duration);
}

Tween DOColor(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration) {
    return World::Current().Get<TweenManager>().To<Color>(std::move(getter), std::move(setter), endValue, duration);
}

// Both closures keep their own copy of the getter, since the setter needs the whole colour to put
// the new alpha into.
Tween DOFade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha, float duration) {
    auto get = [getter] { return getter().a; };
    auto set = [getter, setter](float a) {
        Color c = getter();
        c.a = a;
        setter(c);
    };
    return World::Current().Get<TweenManager>().To<float>(get, set, endAlpha, duration);
}

Tween DOOffset(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue, float duration) {
    return World::Current().Get<TweenManager>().To<Vector2>(std::move(getter), std::move(setter), endValue, duration);
}

}  // namespace sk
