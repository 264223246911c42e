/*
 * Writes layers and layer masks as readable text, adding a layer's name after its number where it
 * has one.
 */
#include "platform/reflect/layer_names.h"

namespace sk {

std::string LayerNames::Text(int layer) const {
    std::string s = std::to_string(layer);
    if (const std::string_view n = Of(layer); !n.empty()) s += " " + std::string(n);
    return s;
}

std::string LayerNames::MaskText(LayerMask mask) const {
    // -1 has all 32 bits set.
    if (mask.value == -1) return "every layer";
    std::string s = "[";
    for (int l = 0; l < 32; ++l)
        if (mask.Contains(l)) s += (s.size() > 1 ? ", " : "") + Text(l);
    return s + "]";
}

}  // namespace sk
