/*
 * Checks where the UI layout components put their children and what size they give them: rows,
 * columns, grids and content size fitters. Scenes are JSON text built into a TestWorld; a layout
 * then runs through a forced rebuild or at the end of a simulated frame, and the results are read
 * back from the RectTransforms. Fixed positions are checked with ExpectAt, which turns world
 * corners into offsets from the parent's top-left, so the expected numbers don't depend on a
 * child's pivot or anchors. One test compares the end-of-frame result with a forced rebuild
 * instead of with fixed numbers.
 */
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/vertical_layout_group.h"
#include "test_world.h"

namespace sk::test {
namespace {

// Where the child's top-left corner is, measured right and down from the parent's top-left.
Vector2 TopLeftIn(RectTransform& parent, RectTransform& child) {
    // Corner 1 is the top-left one. Going through the parent's inverse transform takes the
    // parent's own place and scale out of the result. Local y points up and the rect starts at its
    // lower-left corner measured from the pivot, so y is flipped against the top edge: a 300x500
    // parent with a centred pivot starts at (-150, -250), and a corner at local (-140, 220) gives
    // (10, 30).
    Vector3 c[4];
    child.GetWorldCorners(c);
    Vector3 p = parent.transform().InverseTransformPoint(c[1]);
    Rect r = parent.rect();
    return {p.x - r.x, r.y + r.height - p.y};
}

// The expected point e uses TopLeftIn's axes, so a larger y is further down. Both paths must lead
// to objects that have a RectTransform, because the lookups are dereferenced without a check. The
// label tells which case or step failed when a test calls this repeatedly.
void ExpectAt(TestWorld& w, const std::string& parent, const std::string& child, Vector2 e, const std::string& label) {
    Vector2 at = TopLeftIn(*w.Get<RectTransform>(parent), *w.Get<RectTransform>(child));
    EXPECT_NEAR(at.x, e.x, 1e-3) << label << " " << child;
    EXPECT_NEAR(at.y, e.y, 1e-3) << label << " " << child;
}

// A 300x500 list with padding left 10, right 20, top 30, bottom 40; B is hidden.
std::string List(const std::string& group) {
    // The group argument is spliced in as one more component of List, so it must be a complete
    // JSON object without a trailing comma. The children differ on purpose: A has the default
    // pivot, C a lower-left one and D a top-right one, so placing by pivot instead of by corner
    // would show. D is stretched, which makes it 300 - 210 = 90 wide. Note has no RectTransform
    // and must not take up a slot.
    return R"({ "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [1000, 1000] } ],
      "children": [ { "name": "List", "components": [ { "type": "RectTransform", "sizeDelta": [300, 500] }, )" +
           group + R"( ],
        "children": [
          { "name": "A", "components": [ { "type": "RectTransform", "sizeDelta": [100, 50] } ] },
          { "name": "B", "active": false, "components": [ { "type": "RectTransform", "sizeDelta": [80, 60] } ] },
          { "name": "C", "components": [ { "type": "RectTransform", "sizeDelta": [120, 40], "pivot": [0, 0] } ] },
          { "name": "D", "components": [ { "type": "RectTransform", "sizeDelta": [-210, 30], "pivot": [1, 1],
                                           "anchorMin": [0, 0], "anchorMax": [1, 0] } ] },
          { "name": "Note", "components": [ { "type": "Text", "text": "not a UI rect child" } ] } ] } ] })";
}

// Each case builds List with another group and checks the top-left corners of A, C and D. The
// hidden B must use neither room nor a gap, and Note must not count as a fourth child, or the
// centred and lower cases would shift.
TEST(LayoutGroup, RowsAndColumnsPlaceActiveChildrenInOrderWithSpacingPaddingAndAlignment) {
    struct Case {
        const char* label;
        std::string group;
        Vector2 a, c, d;
    };
    // This is a fragment without braces, so that each case can put its own type and alignment in
    // front of it.
    const std::string pad = R"("padding": { "left": 10, "right": 20, "top": 30, "bottom": 40 }, "spacing": 5)";
    // With the padding off, 270 x 430 of the 300x500 list is left. In a column the children take
    // 50 + 40 + 30 and two gaps of 5, which is 130. Centred, the column starts at 30 + (430 - 130)
    // / 2 = 180, and A, 100 wide, at 10 + (270 - 100) / 2 = 95. At the lower right it starts at 30
    // + 300 = 330, with A at 10 + 170 = 180. Across the column, children are aligned one by one,
    // so their left edges differ.
    const Case cases[] = {
        {"column, upper left", R"({ "type": "VerticalLayoutGroup", )" + pad + "}", {10, 30}, {10, 85}, {10, 130}},
        {"column, middle centre",
         R"({ "type": "VerticalLayoutGroup", "childAlignment": "MiddleCenter", )" + pad + "}",
         {95, 180},
         {85, 235},
         {100, 280}},
        {"column, lower right",
         R"({ "type": "VerticalLayoutGroup", "childAlignment": "LowerRight", )" + pad + "}",
         {180, 330},
         {160, 385},
         {190, 430}},
        {"row, upper left", R"({ "type": "HorizontalLayoutGroup", )" + pad + "}", {10, 30}, {115, 30}, {240, 30}},
        // 320 wide in an inner width of 270: the row overflows evenly on both sides.
        {"row, lower centre",
         R"({ "type": "HorizontalLayoutGroup", "childAlignment": "LowerCenter", )" + pad + "}",
         {10 - 25, 30 + 380},
         {90, 30 + 390},
         {215, 30 + 400}},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps one group's results from becoming the next group's
        // input.
        TestWorld w;
        w.Build(List(c.group));
        // The forced rebuild lays the list out on the spot, so no frame has to run before the
        // checks.
        LayoutRebuilder::ForceRebuildLayoutImmediate(*w.Get<RectTransform>("/Canvas/List"));
        ExpectAt(w, "/Canvas/List", "/Canvas/List/A", c.a, c.label);
        ExpectAt(w, "/Canvas/List", "/Canvas/List/C", c.c, c.label);
        ExpectAt(w, "/Canvas/List", "/Canvas/List/D", c.d, c.label);
        // Children keep their size, even one that was stretched.
        EXPECT_EQ(w.Get<RectTransform>("/Canvas/List/D")->rect().size(), (Vector2{90, 30})) << c.label;
    }
}

// Control lets the group set the children's sizes and force-expand makes it hand out the whole
// inner space. The authored sizes, and D's stretched anchors, must therefore have no influence on
// the result.
TEST(LayoutGroup, ForceExpandedChildrenShareTheInnerSize) {
    TestWorld w;
    w.Build(List(
        R"({ "type": "VerticalLayoutGroup", "padding": { "left": 10, "right": 20, "top": 30, "bottom": 40 }, "spacing": 5,
                      "childControlWidth": true, "childForceExpandWidth": true,
                      "childControlHeight": true, "childForceExpandHeight": true })"));
    LayoutRebuilder::ForceRebuildLayoutImmediate(*w.Get<RectTransform>("/Canvas/List"));
    // Inner 270 x 430 shared by three children with two gaps: 140 each.
    for (const char* n : {"A", "C", "D"})
        EXPECT_EQ(w.Get<RectTransform>(std::string("/Canvas/List/") + n)->rect().size(), (Vector2{270, 140})) << n;
    // One step down the column is a height of 140 plus the gap of 5, and D is two steps below the
    // top padding.
    ExpectAt(w, "/Canvas/List", "/Canvas/List/D", {10, 30 + 2 * 145}, "third");
}

// No rebuild is forced here; the layout has to notice changes by itself when a frame ends. The
// steps build on each other, so the numbers in a later step include the changes made before it.
TEST(LayoutGroup, LayoutsFollowChildrenShownAddedOrResizedAtTheEndOfTheFrameButNotHandMoves) {
    TestWorld w;
    w.Build(List(
        R"({ "type": "VerticalLayoutGroup", "padding": { "left": 10, "right": 20, "top": 30, "bottom": 40 }, "spacing": 5 })"));
    w.Frames(1);
    ExpectAt(w, "/Canvas/List", "/Canvas/List/C", {10, 85}, "first frame lays out");

    w.world.FindByPath("/Canvas/List/B")->SetActive(true);
    w.Frames(1);
    // B is 60 high and comes before C, so C moves down by 60 plus a gap of 5, from 85 to 150.
    ExpectAt(w, "/Canvas/List", "/Canvas/List/C", {10, 150}, "B shown");

    // An animation nudging a laid-out child is left alone...
    auto* a = w.Get<RectTransform>("/Canvas/List/A");
    // The move goes through the Transform, not through a RectTransform setter, as an animation
    // would do it.
    a->transform().set_localPosition(a->transform().localPosition() + Vector3{7, 0, 0});
    // Two frames give a wrongly triggered layout time to run and put A back.
    w.Frames(2);
    ExpectAt(w, "/Canvas/List", "/Canvas/List/A", {17, 30}, "nudged");
    // ...until the layout has a reason to run again.
    w.Get<RectTransform>("/Canvas/List/C")->set_sizeDelta({120, 10});
    w.Frames(1);
    // C's new height concerns only what comes after it, yet A loses its nudge of 7 as well,
    // because the group places all its children again when it runs.
    ExpectAt(w, "/Canvas/List", "/Canvas/List/A", {10, 30}, "resized sibling");
    ExpectAt(w, "/Canvas/List", "/Canvas/List/D", {10, 30 + 50 + 5 + 60 + 5 + 10 + 5}, "resized sibling");

    // The copy is parented to List and laid out after D, whose bottom edge is at 165 + 30.
    GameObject* copy = w.world.Instantiate(*w.world.FindByPath("/Canvas/List/A"), std::nullopt, std::nullopt,
                                           &w.world.FindByPath("/Canvas/List")->transform());
    // The new name gives the copy a path of its own, so the check below can tell it from the A it
    // was made from.
    copy->name = "E";
    w.Frames(1);
    ExpectAt(w, "/Canvas/List", "/Canvas/List/E", {10, 165 + 30 + 5}, "added last");
}

// This row has no padding and uses the default alignment, so D's x is simply the widths and gaps
// of the active children before it. Its value after each step shows whether the layout ran and
// which children it counted.
TEST(LayoutGroup, RemovedChildrenCloseTheGapAndADisabledGroupLeavesItsChildrenAlone) {
    TestWorld w;
    w.Build(List(R"({ "type": "HorizontalLayoutGroup", "spacing": 5 })"));
    w.Frames(1);
    ExpectAt(w, "/Canvas/List", "/Canvas/List/D", {100 + 5 + 120 + 5, 0}, "laid out");

    w.world.Destroy(w.world.FindByPath("/Canvas/List/C"));
    w.Frames(1);  // C leaves the scene at the end of this frame; the layout sees it gone next frame
    w.Frames(1);
    // With C and its gap gone, only A's 100 and one gap of 5 are left in front of D.
    ExpectAt(w, "/Canvas/List", "/Canvas/List/D", {105, 0}, "C destroyed");

    w.world.FindByPath("/Canvas/List/A")->SetActive(false);
    w.Frames(1);
    ExpectAt(w, "/Canvas/List", "/Canvas/List/D", {0, 0}, "A hidden");

    // Asking for the base type finds the horizontal group, so the code below doesn't depend on
    // which kind of group List has.
    auto* group = w.world.FindByPath("/Canvas/List")->GetComponent<LayoutGroup>();
    group->set_enabled(false);
    // A is shown again while the group is off. If the group still ran, D would go to 105, so an
    // unchanged 0 proves that it didn't.
    w.world.FindByPath("/Canvas/List/A")->SetActive(true);
    w.Frames(1);
    ExpectAt(w, "/Canvas/List", "/Canvas/List/D", {0, 0}, "group disabled");
    LayoutRebuilder::ForceRebuildLayoutImmediate(*w.Get<RectTransform>("/Canvas/List"));
    ExpectAt(w, "/Canvas/List", "/Canvas/List/D", {0, 0}, "a disabled group takes no part in a forced rebuild");
    group->set_enabled(true);
    // Enabling has to be a reason to lay out in itself: A came back while the group was off, and
    // nothing else changes now.
    w.Frames(1);
    ExpectAt(w, "/Canvas/List", "/Canvas/List/D", {105, 0}, "group enabled again");
}

// What a layout decided, child by child (hidden ones too): its fields, its size and where it
// ended up on the screen.
struct Placed {
    std::string name;
    Vector2 anchoredPosition, sizeDelta, size;
    // The Transform sits at the pivot, so this moves when the pivot changes, even if the rect's
    // corners stay put.
    Vector3 position;
    // Vectors of Placed compare their lengths first, so an added or removed child counts as a
    // difference too.
    bool operator==(const Placed&) const = default;
};
// The first entry is the list itself, since a size fitter on it can change its rect and with it
// the place of everything inside. The children follow in the order they have in the hierarchy.
std::vector<Placed> PlacedUnder(TestWorld& w, const std::string& path) {
    auto* list = w.Get<RectTransform>(path);
    std::vector<Placed> out{
        {path, list->anchoredPosition(), list->sizeDelta(), list->rect().size(), list->transform().position()}};
    for (Transform* c : list->transform().children()) {
        // A destroyed child can still be among the children until the frame ends, and it has no
        // part in the result.
        if (c->gameObject().destroyed()) continue;
        auto* rt = c->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;
        // Ancestors are settled before any field of the child is read, so that the entry doesn't
        // mix values from before and after a pending change further up.
        rt->SettleAncestors();
        out.push_back({c->gameObject().name, rt->anchoredPosition(), rt->sizeDelta(), rt->rect().size(),
                       rt->transform().position()});
    }
    return out;
}

// Each case lays a scene out, changes one input, lets frames run and takes a snapshot, then forces
// a rebuild and takes another. Equal snapshots mean the end-of-frame layout noticed the change.
// When a layout starts to read a new input, add a case for it here.
TEST(LayoutGroup, EveryInputTheLayoutReadsIsNoticedAtTheEndOfTheFrame) {
    // A list in a frame on a screen, centred in both axes so that every size above it counts.
    auto scene = [](const std::string& group) {
        // The sizes chain downwards: the 1000x1000 canvas makes Frame 800x800, and that makes List
        // 500x600. The fitter comes without any fit setting, so that a case can turn one on.
        return R"({ "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [1000, 1000] } ],
          "children": [ { "name": "Frame", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-200, -200] } ],
            "children": [ { "name": "List", "components": [
                { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-300, -200] }, )" +
               group + R"(, { "type": "ContentSizeFitter" } ],
              "children": [
                { "name": "A", "components": [ { "type": "RectTransform", "sizeDelta": [100, 50] } ] },
                { "name": "B", "active": false, "components": [ { "type": "RectTransform", "sizeDelta": [80, 60] } ] },
                { "name": "C", "components": [ { "type": "RectTransform", "sizeDelta": [120, 40], "pivot": [0, 0] } ] } ] } ] } ] })";
    };
    // A and C take 50 + 5 + 40 = 95 of the height of 600, so the column starts at 252.5.
    // Force-expand is on without control; the child control case adds the missing half, and then
    // the widths change.
    const std::string column =
        R"({ "type": "VerticalLayoutGroup", "childAlignment": "MiddleCenter", "spacing": 5, "childForceExpandWidth": true })";
    const std::string grid = R"({ "type": "GridLayoutGroup", "cellSize": [90, 70], "childAlignment": "MiddleCenter" })";
    // The name is appended to the list's path, so "/C" gives a child and an empty name the list
    // itself.
    auto rt = [](TestWorld& w, const std::string& name) { return w.Get<RectTransform>("/Canvas/Frame/List" + name); };
    auto column_of = [](TestWorld& w) { return w.Get<VerticalLayoutGroup>("/Canvas/Frame/List"); };
    struct Case {
        const char* input;
        // A reference is enough, because column and grid are locals of the test and outlive the
        // cases.
        const std::string& group;
        // Several of these lambdas capture rt and column_of by reference, which holds as long as
        // the cases stay inside this test.
        std::function<void(TestWorld&)> change;
    };
    const Case cases[] = {
        {"padding, written as a field", column, [&](TestWorld& w) { column_of(w)->padding.left = 40; }},
        {"alignment, written as a field", column,
         [&](TestWorld& w) { column_of(w)->childAlignment = TextAnchor::LowerRight; }},
        {"spacing, written as a field", column, [&](TestWorld& w) { column_of(w)->spacing = 17; }},
        {"child control, written as a field", column, [&](TestWorld& w) { column_of(w)->childControlWidth = true; }},
        {"grid cell size, written as a field", grid,
         [](TestWorld& w) {
             w.Get<GridLayoutGroup>("/Canvas/Frame/List")->cellSize = {60, 30};
         }},
        {"fitter, written as a field", column,
         [](TestWorld& w) { w.Get<ContentSizeFitter>("/Canvas/Frame/List")->verticalFit = FitMode::PreferredSize; }},
        {"a child's size", column,
         [&](TestWorld& w) {
             // The column grows from 95 to 145, so A has to move up although only C was touched.
             rt(w, "/C")->set_sizeDelta({150, 90});
         }},
        {"a child's anchors", column,
         [&](TestWorld& w) {
             rt(w, "/C")->set_anchorMin({0, 0});
             rt(w, "/C")->set_anchorMax({1, 1});
         }},
        {"a child's pivot", column,
         [&](TestWorld& w) {
             // A's rect can end up in the same place, but its Transform moves from the middle to
             // the top-right corner, and the snapshot sees that.
             rt(w, "/A")->set_pivot({1, 1});
         }},
        {"the group's own size", column,
         [&](TestWorld& w) {
             // The stretched list goes from 500x600 to 700x780, which moves the centred column.
             rt(w, "")->set_sizeDelta({-100, -20});
         }},
        {"the parent's size", column,
         [](TestWorld& w) {
             // Nothing on List changes; it becomes 650x400 because Frame becomes 950x600.
             w.Get<RectTransform>("/Canvas/Frame")->set_sizeDelta({-50, -400});
         }},
        {"the screen's size", column,
         [](TestWorld& w) {
             // The change comes from two levels up: Frame becomes 1100x500 and List 800x300.
             w.Get<Canvas>("/Canvas")->referenceResolution = {1300, 700};
         }},
        {"a child shown", column, [](TestWorld& w) { w.world.FindByPath("/Canvas/Frame/List/B")->SetActive(true); }},
        {"a child hidden", grid, [](TestWorld& w) { w.world.FindByPath("/Canvas/Frame/List/A")->SetActive(false); }},
        {"a child added", column,
         [](TestWorld& w) {
             GameObject* list = w.world.FindByPath("/Canvas/Frame/List");
             w.world
                 .Instantiate(*w.world.FindByPath("/Canvas/Frame/List/C"), std::nullopt, std::nullopt,
                              &list->transform())
                 ->name = "D";
         }},
        {"a child removed", grid, [](TestWorld& w) { w.world.Destroy(w.world.FindByPath("/Canvas/Frame/List/A")); }},
    };
    for (const Case& c : cases) {
        TestWorld w;
        w.Build(scene(c.group));
        // The first frame gives a settled layout to compare with; without it, the initial layout
        // alone would count as a change.
        w.Frames(1);
        const std::vector<Placed> before = PlacedUnder(w, "/Canvas/Frame/List");
        c.change(w);
        w.Frames(2);  // a destroyed child leaves at the end of the first
        // This snapshot must be taken before the forced rebuild, which would hide a change that
        // the frames had missed.
        const std::vector<Placed> after = PlacedUnder(w, "/Canvas/Frame/List");
        LayoutRebuilder::ForceRebuildLayoutImmediate(*rt(w, ""));
        // Guards the case itself: a change that moves nothing would pass the comparison below
        // without testing anything.
        EXPECT_NE(after, before) << c.input << ": the change moves something";
        EXPECT_EQ(after, PlacedUnder(w, "/Canvas/Frame/List")) << c.input << ": laid out as a full rebuild lays it out";
    }
}

TEST(GridLayoutGroup, CellsFillRowByRowWithFixedOrFlexibleColumns) {
    // Builds a grid of six 30x30 children, C0 to C5, with C1 hidden. The settings are spliced into
    // the group as JSON fields, and the width varies because flexible columns depend on it.
    auto grid = [](const std::string& settings, int width) {
        std::string kids;
        for (int i = 0; i < 6; ++i)
            kids += std::string(i ? "," : "") + R"({ "name": "C)" + std::to_string(i) + R"(", "active": )" +
                    (i == 1 ? "false" : "true") +
                    R"(, "components": [ { "type": "RectTransform", "sizeDelta": [30, 30] } ] })";
        return R"({ "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [1000, 1000] } ],
          "children": [ { "name": "Grid", "components": [ { "type": "RectTransform", "sizeDelta": [)" +
               std::to_string(width) + R"(, 400] },
            { "type": "GridLayoutGroup", "cellSize": [100, 80], "spacing": [10, 20], "padding": { "left": 5, "top": 7 }, )" +
               settings + R"( } ],
            "children": [ )" +
               kids + " ] } ] }";
    };
    {
        TestWorld w;
        w.Build(grid(R"("constraint": "FixedColumnCount", "constraintCount": 3)", 1000));
        LayoutRebuilder::ForceRebuildLayoutImmediate(*w.Get<RectTransform>("/Canvas/Grid"));
        // From one cell to the next it is 100 + 10 across and 80 + 20 down, starting at the
        // padding (5, 7). The third column is thus at 225 and the second row at 107.
        ExpectAt(w, "/Canvas/Grid", "/Canvas/Grid/C0", {5, 7}, "fixed");
        ExpectAt(w, "/Canvas/Grid", "/Canvas/Grid/C3", {225, 7}, "fixed");  // C1 is hidden: C3 is third
        ExpectAt(w, "/Canvas/Grid", "/Canvas/Grid/C4", {5, 107}, "fixed");
        ExpectAt(w, "/Canvas/Grid", "/Canvas/Grid/C5", {115, 107}, "fixed");
        // The cell size replaces the child's own 30x30.
        EXPECT_EQ(w.Get<RectTransform>("/Canvas/Grid/C5")->rect().size(), (Vector2{100, 80}));
    }
    {
        TestWorld w;  // three rows: five children take two columns, however wide the grid
        w.Build(grid(R"("constraint": "FixedRowCount", "constraintCount": 3)", 1000));
        LayoutRebuilder::ForceRebuildLayoutImmediate(*w.Get<RectTransform>("/Canvas/Grid"));
        // The rows are C0 C2, C3 C4 and C5. Cells still fill row by row; the row count only
        // decides how many columns there are, here 5 / 3 rounded up.
        ExpectAt(w, "/Canvas/Grid", "/Canvas/Grid/C2", {115, 7}, "fixed rows");
        ExpectAt(w, "/Canvas/Grid", "/Canvas/Grid/C3", {5, 107}, "fixed rows");
        ExpectAt(w, "/Canvas/Grid", "/Canvas/Grid/C5", {5, 207}, "fixed rows");
    }
    {
        TestWorld w;  // 5 + 2 cells of 100 and a gap of 10 fit in 240; a third does not
        w.Build(grid(R"("constraint": "Flexible")", 240));
        LayoutRebuilder::ForceRebuildLayoutImmediate(*w.Get<RectTransform>("/Canvas/Grid"));
        // Two columns need 5 + 210 = 215 and a third would need 325, so the cells land as in the
        // fixed-row case.
        ExpectAt(w, "/Canvas/Grid", "/Canvas/Grid/C2", {115, 7}, "flexible");
        ExpectAt(w, "/Canvas/Grid", "/Canvas/Grid/C3", {5, 107}, "flexible");
        ExpectAt(w, "/Canvas/Grid", "/Canvas/Grid/C5", {5, 207}, "flexible");
    }
}

// Content is a column that fits its height and holds Row, a row that fits its width. The outer
// column can centre Row correctly only after Row has its final width, so the inner layout has to
// come first.
TEST(ContentSizeFitter, ListsGrowToTheirChildrenAndNestedRowsFitFirst) {
    TestWorld w;
    w.Build(R"({ "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [1000, 1000] } ],
      "children": [ { "name": "View", "components": [ { "type": "RectTransform", "sizeDelta": [400, 300] } ],
        "children": [ { "name": "Content", "components": [
            { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0] },
            { "type": "VerticalLayoutGroup", "padding": { "top": 10, "bottom": 10 }, "spacing": 4, "childAlignment": "UpperCenter" },
            { "type": "ContentSizeFitter", "verticalFit": "PreferredSize" } ],
          "children": [
            { "name": "Title", "components": [ { "type": "RectTransform", "sizeDelta": [200, 50] } ] },
            { "name": "Row", "components": [ { "type": "RectTransform", "sizeDelta": [10, 60] },
                { "type": "HorizontalLayoutGroup", "spacing": 6 }, { "type": "ContentSizeFitter", "horizontalFit": "PreferredSize" } ],
              "children": [ { "name": "L", "components": [ { "type": "RectTransform", "sizeDelta": [70, 60] } ] },
                            { "name": "R", "components": [ { "type": "RectTransform", "sizeDelta": [80, 60] } ] } ] },
            { "name": "Footer", "components": [ { "type": "RectTransform", "sizeDelta": [300, 50] } ] } ] } ] } ] })");
    // Only Content is named here, but the rebuild must reach the nested Row as well.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*w.Get<RectTransform>("/Canvas/View/Content"));
    auto* content = w.Get<RectTransform>("/Canvas/View/Content");
    // The width comes from stretching over the 400 wide view, since only the vertical fit is set.
    // The height is the padding, the three children and two gaps, 178 in all.
    EXPECT_EQ(content->rect().size(), (Vector2{400, 10 + 50 + 4 + 60 + 4 + 50 + 10}));
    // 70 + 6 + 80 makes 156; the height stays at the authored 60 because Row fits only its width.
    EXPECT_EQ(w.Get<RectTransform>("/Canvas/View/Content/Row")->rect().size(), (Vector2{156, 60}));
    // (400 - 156) / 2 = 122. Placed at its authored width of 10, Row would have landed at 195
    // instead.
    ExpectAt(w, "/Canvas/View/Content", "/Canvas/View/Content/Row", {122, 64},
             "the row is centred at its fitted width");
    ExpectAt(w, "/Canvas/View/Content/Row", "/Canvas/View/Content/Row/R", {76, 0}, "inside the row");
    // The content hangs from the top of the view.
    ExpectAt(w, "/Canvas/View", "/Canvas/View/Content", {0, 0}, "content");
}

// Five children in two columns make three rows. The two axes use different fit modes, so this also
// checks that the grid's minimum height covers its full rows.
TEST(ContentSizeFitter, AFixedColumnGridGrowsToItsRowsAndColumns) {
    std::string kids;
    for (int i = 0; i < 5; ++i)
        kids += std::string(i ? "," : "") + R"({ "name": "L)" + std::to_string(i) +
                R"(", "components": [ { "type": "RectTransform" } ] })";
    TestWorld w;
    w.Build(
        R"({ "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [ { "name": "Levels", "components": [
        { "type": "RectTransform", "sizeDelta": [10, 10] },
        { "type": "GridLayoutGroup", "cellSize": [100, 100], "spacing": [10, 10], "padding": { "left": 1, "right": 2, "top": 3, "bottom": 4 },
          "constraint": "FixedColumnCount", "constraintCount": 2 },
        { "type": "ContentSizeFitter", "horizontalFit": "PreferredSize", "verticalFit": "MinSize" } ],
      "children": [ )" +
        kids + " ] } ] }");
    w.Frames(1);  // rebuilt at the end of the first frame
    // Across: padding 1 + 2, two cells of 100 and one gap of 10. Down: padding 3 + 4, three cells
    // and two gaps of 10. The last row counts in full although it holds one child.
    EXPECT_EQ(w.Get<RectTransform>("/Canvas/Levels")->rect().size(), (Vector2{3 + 210, 7 + 320}));
}

}  // namespace
}  // namespace sk::test
