/*
 * Reads a JSON list into keyframes, checking shape and time order key by key. The keys gather in a
 * local vector that replaces the curve's own only once the whole list has passed, so a rejected
 * list leaves the curve untouched.
 */
#include "presentation/animation_curve_codec.h"

#include <nlohmann/json.hpp>

namespace sk {

void Codec<AnimationCurve>::Read(const Json& j, AnimationCurve& v, ReadContext& ctx) {
    if (!j.is_array()) {
        ctx.Error(std::string("expected a list of keys, got ") + JsonTypeName(j));
        return;
    }
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        PathScope scope(ctx, std::to_string(i));
        const Json& k = j[i];
        bool numbers = k.is_array() && (k.size() == 2 || k.size() == 4);
        for (size_t n = 0; numbers && n < k.size(); ++n) numbers = k[n].is_number();
        if (!numbers) {
            ctx.Error("expected a key [time, value] or [time, value, inTangent, outTangent]");
            return;
        }
        // The two-number form gets flat tangents: [0.5, 1] becomes {0.5, 1, 0, 0}.
        Keyframe key{k[0].get<float>(), k[1].get<float>(), 0, 0};
        if (k.size() == 4) {
            key.inTangent = k[2].get<float>();
            key.outTangent = k[3].get<float>();
        }
        // Evaluation walks the keys in order; out-of-order keys would silently misread.
        if (!keys.empty() && key.time < keys.back().time) {
            ctx.Error("keys must be in time order");
            return;
        }
        // Equal times pass: 0, 0.5, 0.5 is accepted, 0, 0.5, 0.4 is not.
        keys.push_back(key);
    }
    v.keys = std::move(keys);
}

}  // namespace sk
