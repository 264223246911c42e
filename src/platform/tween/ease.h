#pragma once
// Ease curves: how a tween's progress in [0, 1] maps to the share of the way travelled.
#include <string>
#include <vector>

namespace sk {

// Declared in the order content names them (see EnumNames). Back and Elastic overshoot
// [0, 1] in between; every curve starts at 0 and ends at 1.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// A tween without SetEase decelerates into its end value, as content expects of UI motion.
constexpr Ease kDefaultEase = Ease::OutQuad;

std::vector<std::string> EnumNames(Ease);

// The eased value for progress t; t is clamped to [0, 1].
float EaseValue(Ease ease, float t);

}  // namespace sk
