#pragma once
// The grid layout group: children in cells, row by row.
#include "platform/ui/layout_group.h"

namespace sk {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
inline std::vector<std::string> EnumNames(GridConstraint) { return {"Flexible", "FixedColumnCount", "FixedRowCount"}; }

// Children in cells of cellSize, filled row by row from the top-left. A flexible grid fits
// as many columns as the inner width holds; the constraints fix the columns or the rows.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    float PreferredSize(RectAxis axis) const override;
    void PlaceChildren() override;
    // Columns used for n children at the given rect width.
    int ColumnsFor(int n, float width) const;

    static void Describe(TypeBuilder<GridLayoutGroup>& t);

protected:
    void AppendSettings(std::vector<unsigned char>& out) const override;
};

}  // namespace sk
