#pragma once
// The layout group that lines children up left to right.
#include "platform/ui/horizontal_or_vertical_layout_group.h"

namespace sk {

// Children left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    static void Describe(TypeBuilder<HorizontalLayoutGroup>& t);
};

}  // namespace sk
