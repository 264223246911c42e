#pragma once
// The row-or-column layout group both linear layouts share.
#include "platform/ui/layout_group.h"

namespace sk {

// Children in a row or a column, `spacing` apart. Children keep their own size, except along
// an axis where the group both controls and force-expands them: across the row or column
// they then take the whole inner size, along it they share it equally.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    float PreferredSize(RectAxis axis) const override;
    void PlaceChildren() override;

    template <class T>
    static void DescribeLinear(TypeBuilder<T>& t) {
        DescribeLayoutGroup(t);
        t.template Field<float>("spacing", &T::spacing)
            .Doc("Space between two children.", Unit::Pixels)
            .template Field<bool>("childControlWidth", &T::childControlWidth)
            .Doc("The group sets its children's widths.")
            .template Field<bool>("childControlHeight", &T::childControlHeight)
            .Doc("The group sets its children's heights.")
            .template Field<bool>("childForceExpandWidth", &T::childForceExpandWidth)
            .Doc("Children widen to share the free width.")
            .template Field<bool>("childForceExpandHeight", &T::childForceExpandHeight)
            .Doc("Children heighten to share the free height.");
    }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void AppendSettings(std::vector<unsigned char>& out) const override;

private:
    bool Fills(RectAxis axis) const;
    RectAxis MainAxis() const { return vertical_ ? RectAxis::Vertical : RectAxis::Horizontal; }
    bool vertical_;
};

}  // namespace sk
