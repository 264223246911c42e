/*
 * Maps tween progress to an eased value, one formula per curve. EaseValue clamps the input and
 * then switches on the curve, with the three bounce curves all built from the OutBounce helper.
 * Most in-out curves use one formula below t = 0.5 and another from there on, and the two meet at
 * 0.5.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/math.h"

namespace sk {

// Names stand in the order of the enumerators: OutQuad has value 2 and is entry 2 here. A new
// curve must go in the same place in both lists.
std::vector<std::string> EnumNames(Ease) {
    return {"Linear",       "InQuad",   "OutQuad",   "InOutQuad",  "InCubic",   "OutCubic",
            "InOutCubic",   "InSine",   "OutSine",   "InOutSine",  "InExpo",    "OutExpo",
            "InOutExpo",    "InBack",   "OutBack",   "InOutBack",  "InElastic", "OutElastic",
            "InOutElastic", "InBounce", "OutBounce", "InOutBounce"};
}

namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four arcs of the same parabola, each shifted in time and raised so that neighbours meet at 1. At
// t = 1/d the first gives n/d² = 1, and the second gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        // The second half mirrors the first: 0.25 gives 0.125 and 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(t * kPi));
        // The exponential curves never reach their ends by formula; they are pinned there.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        // At t = 1 the formula would stop at 1 - 1/1024; at 0 it gives exactly 0, so that end
        // needs no pin.
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) return t;
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        // Negative while t is below kBack / (kBack + 1), about 0.63: t = 0.5 gives about -0.088.
        case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
        }
        case Ease::InOutBack: {
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
            // Moves the second half to -1..0, so that it ends at u = 0 with the value 1. At t =
            // 0.5, u is -1 and the result 0.5.
            u -= 2.0f;
            return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
        }
        case Ease::InElastic:
            // At t = 0 the formula would leave about -0.0005, so the ends are returned as they
            // are.
            if (t <= 0.0f || t >= 1.0f) return t;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
        case Ease::OutElastic:
            if (t <= 0.0f || t >= 1.0f) return t;
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
        case Ease::InOutElastic: {
            if (t <= 0.0f || t >= 1.0f) return t;
            constexpr float c = 2.0f * kPi / 4.5f;
            float s = std::sin((20.0f * t - 11.125f) * c);
            return t < 0.5f ? -0.5f * std::pow(2.0f, 20.0f * t - 10.0f) * s
                            : 0.5f * std::pow(2.0f, -20.0f * t + 10.0f) * s + 1.0f;
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a whole bounce at half height. For t = 0.25, OutBounce(0.5) is about
            // 0.766, which gives 0.117.
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
    }
    // Reached only by a value outside the enumerators, which is treated as linear.
    return t;
}

}  // namespace sk
