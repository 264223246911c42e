#pragma once
// The names the game gives its physics layers, so a designer reads "Wall" where content holds
// layer 9, and a mask as the layers it holds.
#include <array>
#include <string>
#include <string_view>

#include "platform/engine/layer_mask.h"

namespace sk {

class LayerNames {
public:
    // Layers outside 0..31 have no name to take.
    void Name(int layer, std::string name) {
        if (layer >= 0 && layer < 32) names_[static_cast<size_t>(layer)] = std::move(name);
    }
    // Empty for a layer without a name.
    std::string_view Of(int layer) const {
        return layer >= 0 && layer < 32 ? std::string_view(names_[static_cast<size_t>(layer)]) : std::string_view();
    }
    // "9 Wall", or "9" for an unnamed layer.
    std::string Text(int layer) const;
    // "[9 Wall, 10 SpawnPoint]", "[]" for none, "every layer" for all of them.
    std::string MaskText(LayerMask mask) const;

private:
    std::array<std::string, 32> names_;
};

}  // namespace sk
