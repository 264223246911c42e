// Layout groups, the content size fitter and the rebuild that runs them.
#include <cmath>

#include "platform/engine/world.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/layout_rebuilder.h"

namespace sk {

namespace {
RectAxis Other(RectAxis a) { return a == RectAxis::Horizontal ? RectAxis::Vertical : RectAxis::Horizontal; }

// The first active and enabled component of the type; runs every frame, so it allocates nothing.
template <class T>
T* Live(const GameObject& go) {
    // A destroyed component can still be in the list, so it is skipped before its type is asked
    // for. A disabled match does not end the search: a later enabled one of the same type is still
    // found.
    for (auto& c : go.components())
        if (!c->destroyed())
            if (auto* t = c->template As<T>(); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}

// Children go first because a fitter reads its children's current sizes, so an inner fitter must
// have set its own size before an outer one adds it up. A child without a RectTransform ends the
// descent there, along with everything below it.
void FitPass(RectTransform& rt) {
    for (Transform* c : rt.transform().children()) {
        GameObject& g = c->gameObject();
        if (g.destroyed() || !g.activeInHierarchy()) continue;
        if (RectTransform* crt = RectTransformOf(g)) FitPass(*crt);
    }
    if (ContentSizeFitter* f = Live<ContentSizeFitter>(rt.gameObject())) f->Fit();
}

// Goes the other way from FitPass: a group may resize its children, and a nested group places its
// own children inside that new size, so the parent must be done before the descent.
void PlacePass(RectTransform& rt) {
    if (LayoutGroup* g = Live<LayoutGroup>(rt.gameObject())) g->PlaceChildren();
    for (Transform* c : rt.transform().children()) {
        GameObject& g = c->gameObject();
        if (g.destroyed() || !g.activeInHierarchy()) continue;
        if (RectTransform* crt = RectTransformOf(g)) PlacePass(*crt);
    }
}
}  // namespace

// ---------------------------------------------------------------- LayoutRebuilder

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
    FitPass(layoutRoot);
    PlacePass(layoutRoot);
    // The forced settle writes positions again all the way down, including under inactive
    // children, which both passes skip.
    layoutRoot.SettleHierarchy();
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rt) {
    // Starts at rt itself and only sets flags on the way to the root; the layout work waits for
    // each group's LateUpdate.
    for (Transform* t = &rt.transform(); t; t = t->parent())
        for (LayoutGroup* g : t->gameObject().GetComponents<LayoutGroup>()) g->SetDirty();
}

// ---------------------------------------------------------------- LayoutGroup

RectTransform* LayoutGroup::rectTransform() const { return RectTransformOf(gameObject()); }

int LayoutGroup::ActiveChildCount() const {
    int n = 0;
    ForEachChild([&](RectTransform&) { ++n; });
    return n;
}

// The anchors are numbered row by row, three to a row, so the remainder gives the column and the
// quotient the row. MiddleRight is 5: 5 % 3 = 2 gives 1 across, 5 / 3 = 1 gives 0.5 down.
float LayoutGroup::Alignment(RectAxis axis) const {
    int a = static_cast<int>(childAlignment);
    return (axis == RectAxis::Horizontal ? a % 3 : a / 3) * 0.5f;
}

// With both anchors on the parent's top-left corner, the size delta is the size itself and the
// position runs from that corner to the child's pivot, y upwards. A 100 by 50 child with a centred
// pivot at topLeft (10, 20) gets the position (60, -45).
void LayoutGroup::SetChild(RectTransform& child, Vector2 topLeft, Vector2 size) {
    Vector2 pivot = child.pivot();
    Vector2 pos{topLeft.x + size.x * pivot.x, -topLeft.y - size.y * (1 - pivot.y)};
    child.SetLayout({0, 1}, {0, 1}, size, pos);
}

void LayoutGroup::AppendWatched(std::vector<unsigned char>& out) const {
    RectTransform* self = rectTransform();
    if (!self) return;
    AppendValue(out, self->rect().size());
    AppendValue(out, padding);
    AppendValue(out, childAlignment);
    // The modes are added only while the fitter is live, so switching it on or off changes the
    // length of the bytes and counts as a change.
    if (ContentSizeFitter* f = Live<ContentSizeFitter>(gameObject())) {
        AppendValue(out, f->horizontalFit);
        AppendValue(out, f->verticalFit);
    }
    AppendSettings(out);
    // A child's size follows from its own fields and this rect's size: watching those spares
    // walking up the hierarchy for every child every frame.
    ForEachChild([&](RectTransform& c) {
        // The address is included so that swapping two children of equal size still shows up as a
        // change.
        struct Child {
            const RectTransform* rect;
            Vector2 anchorMin, anchorMax, sizeDelta, pivot;
        } child{&c, c.anchorMin(), c.anchorMax(), c.sizeDelta(), c.pivot()};
        AppendValue(out, child);
    });
}

void LayoutGroup::RebuildIfChanged() {
    // Shared by every group: only the comparison uses it, never the rebuild.
    static thread_local std::vector<unsigned char> now;
    // Clearing keeps the capacity, so frames without a change normally reuse the same memory.
    now.clear();
    AppendWatched(now);
    if (!dirty_ && now == watched_) return;
    // The outermost live group over this one lays out the whole nest.
    RectTransform* root = rectTransform();
    // Without a RectTransform the dirty flag stays set, so the rebuild is tried again on the next
    // LateUpdate.
    if (!root) return;
    // The walk does not stop at the first group: rects without one are passed over, and the last
    // match is the outermost. It ends at the first parent that has no RectTransform.
    for (RectTransform* p = root->parentRect(); p; p = p->parentRect())
        if (Live<LayoutGroup>(p->gameObject())) root = p;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    dirty_ = false;
    // Taken afresh after the rebuild, which may itself have changed this rect's size and the
    // children's anchors. Keeping the bytes from before would make the next frame see a change and
    // rebuild again.
    watched_.clear();
    AppendWatched(watched_);
}

// ---------------------------------------------------------------- rows and columns

bool HorizontalOrVerticalLayoutGroup::Fills(RectAxis axis) const {
    return axis == RectAxis::Horizontal ? childControlWidth && childForceExpandWidth
                                        : childControlHeight && childForceExpandHeight;
}

void HorizontalOrVerticalLayoutGroup::AppendSettings(std::vector<unsigned char>& out) const {
    AppendValue(out, spacing);
    bool flags[5] = {vertical_, childControlWidth, childControlHeight, childForceExpandWidth, childForceExpandHeight};
    AppendValue(out, flags);
}

// Sizes add up along the main axis, while across it the largest child decides. Three children 100
// wide in a row with spacing 10 and padding 5 on both sides need 10 + 300 + 20 = 330.
float HorizontalOrVerticalLayoutGroup::PreferredSize(RectAxis axis) const {
    float pad = axis == RectAxis::Horizontal ? static_cast<float>(padding.horizontal())
                                             : static_cast<float>(padding.vertical());
    float total = 0;
    int n = 0;
    ForEachChild([&](RectTransform& c) {
        float s = AxisValue(c.rect().size(), axis);
        total = axis == MainAxis() ? total + s : std::max(total, s);
        ++n;
    });
    // Gaps lie only between children; without the check an empty group would subtract one spacing.
    if (axis == MainAxis() && n > 1) total += spacing * static_cast<float>(n - 1);
    return pad + total;
}

void HorizontalOrVerticalLayoutGroup::PlaceChildren() {
    RectTransform* self = rectTransform();
    if (!self) return;
    const RectAxis main = MainAxis(), cross = Other(main);
    const Vector2 size = self->rect().size();
    const Vector2 inner{size.x - static_cast<float>(padding.horizontal()),
                        size.y - static_cast<float>(padding.vertical())};
    const Vector2 start{static_cast<float>(padding.left), static_cast<float>(padding.top)};
    const int n = ActiveChildCount();
    // Must come before the division by n below.
    if (n == 0) return;
    // The equal share of each child once the gaps are taken out: an inner length of 320 with three
    // children and spacing 10 gives (320 - 20) / 3 = 100.
    const float shared = (AxisValue(inner, main) - spacing * static_cast<float>(n - 1)) / static_cast<float>(n);

    // Used for both measuring and placing, so the total that alignment relies on matches the sizes
    // handed out. An axis the group does not fill keeps the child's current size.
    auto childSize = [&](RectTransform& c) {
        Vector2 s = c.rect().size();
        if (Fills(main)) AxisSlot(s, main) = shared;
        if (Fills(cross)) AxisSlot(s, cross) = AxisValue(inner, cross);
        return s;
    };
    float used = 0;
    ForEachChild([&](RectTransform& c) { used += AxisValue(childSize(c), main); });
    used += spacing * static_cast<float>(n - 1);

    // Alignment shares out what is left over: inner 400, used 320 and centred starts 40 in.
    // Children that overflow make the difference negative, so a centred block sticks out equally
    // at both ends.
    float along = AxisValue(start, main) + (AxisValue(inner, main) - used) * Alignment(main);
    ForEachChild([&](RectTransform& c) {
        Vector2 s = childSize(c);
        Vector2 topLeft;
        AxisSlot(topLeft, main) = along;
        AxisSlot(topLeft, cross) =
            AxisValue(start, cross) + (AxisValue(inner, cross) - AxisValue(s, cross)) * Alignment(cross);
        SetChild(c, topLeft, s);
        along += AxisValue(s, main) + spacing;
    });
}

// ---------------------------------------------------------------- grid

void GridLayoutGroup::AppendSettings(std::vector<unsigned char>& out) const {
    AppendValue(out, cellSize);
    AppendValue(out, spacing);
    AppendValue(out, constraint);
    AppendValue(out, constraintCount);
}

int GridLayoutGroup::ColumnsFor(int n, float width) const {
    int count = std::max(1, constraintCount);
    switch (constraint) {
        case GridConstraint::FixedColumnCount: return count;
        // Rounds up so that no child is left over: 7 children in 3 rows need (7 + 2) / 3 = 3
        // columns.
        case GridConstraint::FixedRowCount: return std::max(1, (n + count - 1) / count);
        case GridConstraint::Flexible: break;
    }
    float step = cellSize.x + spacing.x;
    // Cells that do not advance would mean dividing by zero or a negative step, so all children go
    // in one row.
    if (step <= 0) return std::max(1, n);
    float inner = width - static_cast<float>(padding.horizontal());
    // The last column needs no gap after it, hence the extra spacing: cells of 100 with spacing 10
    // in 320 give 330 / 110 = 3. The small addition stops rounding from losing a column that fits
    // exactly, and a rect that is too narrow still gets one.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / step)));
}

float GridLayoutGroup::PreferredSize(RectAxis axis) const {
    const int n = ActiveChildCount();
    int cells = 0;
    if (axis == RectAxis::Horizontal) {
        int count = std::max(1, constraintCount);
        // A flexible grid aims for a square, since the width is what is being worked out here: 10
        // children give 4 columns, and the 0.001 keeps 9 at 3. A fixed column count reserves its
        // full width even with fewer children.
        if (constraint == GridConstraint::FixedColumnCount) cells = count;
        else if (constraint == GridConstraint::FixedRowCount) cells = (n + count - 1) / count;
        else cells = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)) - 0.001f));
        float w = static_cast<float>(padding.horizontal());
        return cells > 0 ? w + static_cast<float>(cells) * cellSize.x + static_cast<float>(cells - 1) * spacing.x : w;
    }
    RectTransform* self = rectTransform();
    // Reads the rect's current width, so a width fit has to be applied before the height is asked
    // for.
    int cols = ColumnsFor(n, self ? self->rect().width : 0);
    cells = constraint == GridConstraint::FixedRowCount ? std::max(1, constraintCount) : (n + cols - 1) / cols;
    float h = static_cast<float>(padding.vertical());
    return cells > 0 ? h + static_cast<float>(cells) * cellSize.y + static_cast<float>(cells - 1) * spacing.y : h;
}

void GridLayoutGroup::PlaceChildren() {
    RectTransform* self = rectTransform();
    if (!self) return;
    const int n = ActiveChildCount();
    if (n == 0) return;
    const Vector2 size = self->rect().size();
    const int cols = ColumnsFor(n, size.x);
    // Only occupied columns count towards alignment: 2 children in a 5-column grid are centred as
    // a block of two.
    const int usedCols = std::min(cols, n);
    const int usedRows = (n + cols - 1) / cols;
    const Vector2 required{static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * spacing.x,
                           static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y};
    const Vector2 inner{size.x - static_cast<float>(padding.horizontal()),
                        size.y - static_cast<float>(padding.vertical())};
    const Vector2 start{static_cast<float>(padding.left) + (inner.x - required.x) * Alignment(RectAxis::Horizontal),
                        static_cast<float>(padding.top) + (inner.y - required.y) * Alignment(RectAxis::Vertical)};
    int i = 0;
    ForEachChild([&](RectTransform& c) {
        // Fills row by row: with 3 columns, child 4 lands in column 1 of row 1. A short last row
        // starts at the block's left edge.
        int col = i % cols, row = i / cols;
        SetChild(c,
                 {start.x + static_cast<float>(col) * (cellSize.x + spacing.x),
                  start.y + static_cast<float>(row) * (cellSize.y + spacing.y)},
                 cellSize);
        ++i;
    });
}

// ---------------------------------------------------------------- fitter

void ContentSizeFitter::Fit() {
    RectTransform* rt = RectTransformOf(gameObject());
    LayoutGroup* group = Live<LayoutGroup>(gameObject());
    // A fitter without a live group beside it leaves the size as it is.
    if (!rt || !group) return;
    // Width first: a flexible grid's height depends on how many columns the width holds.
    if (horizontalFit != FitMode::Unconstrained)
        rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, group->PreferredSize(RectAxis::Horizontal));
    if (verticalFit != FitMode::Unconstrained)
        rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, group->PreferredSize(RectAxis::Vertical));
}

}  // namespace sk
