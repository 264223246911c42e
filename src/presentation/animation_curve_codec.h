#pragma once
// Content form of a curve: a list of keys in time order, each [time, value] or
// [time, value, inTangent, outTangent].
#include <string>

#include "platform/engine/animation_curve.h"
#include "platform/reflect/codec.h"

namespace sk {

template <>
struct Codec<AnimationCurve> {
    static std::string Name() { return "curve (list of [time, value, inTangent, outTangent])"; }
    static void Read(const Json& j, AnimationCurve& v, ReadContext& ctx);
    static void Remap(AnimationCurve&, const RemapContext&) {}
};

}  // namespace sk
