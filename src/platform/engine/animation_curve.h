#pragma once
// A curve of keys (time, value, in- and out-tangent) evaluated with cubic Hermite segments,
// as authored animation curves are.
#include <cstddef>
#include <vector>

namespace sk {

struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class AnimationCurve {
public:
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}
    // Before the first key and after the last, the end values hold.
    float Evaluate(float t) const;
};

}  // namespace sk
