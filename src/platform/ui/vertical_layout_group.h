#pragma once
// The layout group that stacks children top to bottom.
#include "platform/ui/horizontal_or_vertical_layout_group.h"

namespace sk {

// Children top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    static void Describe(TypeBuilder<VerticalLayoutGroup>& t);
};

}  // namespace sk
