#pragma once
// How a marked object's icon looks on the progress map bar: its picture, size and side.
#include <string>
#include <vector>

#include "platform/reflect/type_registry.h"

namespace sk {

enum class IconSize { large, medeum, small };
enum class IconPosition { above, center, below };
inline std::vector<std::string> EnumNames(IconSize) { return {"large", "medeum", "small"}; }
inline std::vector<std::string> EnumNames(IconPosition) { return {"above", "center", "below"}; }

struct ElementProfile {
    // Sprite names from the UI sprite catalogue.
    std::string nonCollectedProfile;
    std::string CollectedProfile;
    int YOffset = 5;
    IconSize iconSize = IconSize::large;
    IconPosition iconPosition = IconPosition::above;

    // The icon's distance from the bar's line, up being positive.
    float VerticalOffset() const;

    static void Describe(TypeBuilder<ElementProfile>& t);
};

}  // namespace sk
