/*
 * Checks how a RectTransform turns anchors, pivot, size delta and anchored position into a rect
 * and a Transform position, and how changes on either side carry over to the other. Scenes are
 * JSON text built into a TestWorld, usually a screen canvas with a few children, and values are
 * read back directly or after a simulated frame. Two frames of reference run through the
 * expectations: rect() is measured from the object's own pivot, while local positions are measured
 * from the parent's pivot. World coordinates equal screen coordinates under a screen canvas, with
 * y pointing up.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "test_world.h"

namespace sk::test {
namespace {

// Width and height are compared with their sign, so a rect whose edges have crossed can be
// expected with a negative size.
void ExpectRect(const Rect& r, Rect e, const std::string& label) {
    EXPECT_NEAR(r.x, e.x, 1e-3) << label;
    EXPECT_NEAR(r.y, e.y, 1e-3) << label;
    EXPECT_NEAR(r.width, e.width, 1e-3) << label;
    EXPECT_NEAR(r.height, e.height, 1e-3) << label;
}
void ExpectNear(Vector3 a, Vector3 e, const std::string& label) {
    EXPECT_NEAR(a.x, e.x, 1e-3) << label;
    EXPECT_NEAR(a.y, e.y, 1e-3) << label;
    EXPECT_NEAR(a.z, e.z, 1e-3) << label;
}

// An 800x600 screen canvas with one child authored from `rect`.
std::string CanvasWith(const std::string& rect) {
    // The rect argument becomes the child's component list, so it must be at least one complete
    // JSON object. With the canvas's pivot in its middle, the child's local positions count from
    // screen point (400, 300).
    return R"({ "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [800, 600] },
                                                 { "type": "RectTransform" } ],
               "children": [ { "name": "Child", "components": [ )" +
           rect + R"( ] } ] })";
}

// Each case gives the authored fields and the two results derived from them. The size is the
// anchor span times the parent's size plus sizeDelta; the local position is the anchor point plus
// anchoredPosition.
TEST(RectTransform, RectAndPlaceFollowAnchorsPivotAndSizeAgainstTheParent) {
    struct Case {
        const char* label;
        std::string rect;
        // Measured from the child's own pivot: a 200x100 rect with pivot (0, 1) starts at (0,
        // -100), wherever the child is placed.
        Rect expected;
        Vector2 local;  // the Transform's local position it must be given
    };
    // In the inset case the size is 800 - 20 by 600 - 40, so the rect starts at half of that,
    // (-390, -280). In the top-left case the anchor lies at (-400, 300) from the canvas's middle,
    // and adding (10, -20) gives (-390, 280). In the right-half case the anchors span 400, and the
    // pivot on the right edge puts the Transform at x = 400 with the rect reaching back to -400.
    const Case cases[] = {
        {"stretch over the whole parent",
         R"({"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]})",
         {-400, -300, 800, 600},
         {0, 0}},
        {"stretch with insets, moved right",
         R"({"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[-20,-40],"anchoredPosition":[5,0]})",
         {-390, -280, 780, 560},
         {5, 0}},
        {"centre point, pivot bottom-left",
         R"({"type":"RectTransform","sizeDelta":[100,50],"pivot":[0,0],"anchoredPosition":[7,8]})",
         {0, 0, 100, 50},
         {7, 8}},
        {"top-left corner, pivot top-left",
         R"({"type":"RectTransform","anchorMin":[0,1],"anchorMax":[0,1],"pivot":[0,1],"sizeDelta":[200,100],"anchoredPosition":[10,-20]})",
         {0, -100, 200, 100},
         {-390, 280}},
        {"stretched along the top edge",
         R"({"type":"RectTransform","anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"sizeDelta":[0,80]})",
         {-400, -80, 800, 80},
         {0, 300}},
        {"right half, pivot right",
         R"({"type":"RectTransform","anchorMin":[0.5,0],"anchorMax":[1,1],"pivot":[1,0.5],"sizeDelta":[0,0]})",
         {-400, -300, 400, 600},
         {400, 0}},
    };
    for (const Case& c : cases) {
        TestWorld w;
        w.Build(CanvasWith(c.rect));
        auto* rt = w.Get<RectTransform>("/Canvas/Child");
        // The lines below dereference rt. A failed ASSERT leaves the whole test, so the remaining
        // cases don't run either.
        ASSERT_NE(rt, nullptr) << c.label;
        ExpectRect(rt->rect(), c.expected, c.label);
        ExpectNear(rt->transform().localPosition(), {c.local.x, c.local.y, 0}, c.label);
        // The screen canvas sits so that world coordinates are screen coordinates.
        ExpectNear(rt->transform().position(), {400 + c.local.x, 300 + c.local.y, 0}, c.label);
    }
}

// Corner hangs on the panel's top-right corner and Fill stretches over its lower half, so one
// depends on the panel's size through its position and the other through its rect.
TEST(RectTransform, NestedRectsMeasureAgainstTheirOwnParentAndFollowItsResize) {
    TestWorld w;
    w.Build(
        R"({ "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [1000, 500] }, { "type": "RectTransform" } ],
      "children": [ { "name": "Panel", "components": [ { "type": "RectTransform", "sizeDelta": [400, 200] } ],
        "children": [ { "name": "Corner", "components": [ { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                                                            "pivot": [1, 1], "sizeDelta": [50, 20], "anchoredPosition": [-5, -5] } ] },
                      { "name": "Fill", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5],
                                                          "sizeDelta": [-10, 0] } ] } ] } ] })");
    auto* panel = w.Get<RectTransform>("/Canvas/Panel");
    auto* corner = w.Get<RectTransform>("/Canvas/Panel/Corner");
    auto* fill = w.Get<RectTransform>("/Canvas/Panel/Fill");
    // Half of 400x200 is (200, 100), less the offset of 5 on both axes.
    ExpectNear(corner->transform().localPosition(), {195, 95, 0}, "corner inside the panel's top-right");
    // 400 - 10 wide and half of 200 high, centred on its own pivot.
    ExpectRect(fill->rect(), {-195, -50, 390, 100}, "fill over the lower half");

    // No frame runs after this, so the children's values must be right as soon as they are read.
    panel->set_sizeDelta({600, 300});
    ExpectNear(corner->transform().localPosition(), {295, 145, 0}, "the corner follows the resize at once");
    // Only the derived local position moves; the authored offset from the corner must survive the
    // resize.
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{-5, -5}));
    ExpectRect(fill->rect(), {-295, -75, 590, 150}, "the fill stretches with it");
}

// The first part sets the two offsets and checks the resulting edges on the screen; the second
// sets a size and checks that the pivot stays in place.
TEST(RectTransform, OffsetsMoveEachEdgeAloneAndSizeWithCurrentAnchorsKeepsThePivotPut) {
    // A panel stretched over the canvas with insets (left 10, bottom 20, right 30, top 40).
    struct Case {
        const char* label;
        // The pivot varies because the setters have to work out a new anchored position from it,
        // while the edges on the screen must not depend on it.
        const char* pivot;
        // offsetMin is the anchored position less pivot times sizeDelta. With a pivot of 0.5 that
        // is -10 + 20 = 10 and -10 + 30 = 20; with a pivot of 1 it is -30 + 40 = 10 and -40 + 60 =
        // 20.
        const char* position;  // that gives those insets with this pivot
        // offsetMin is measured from the lower-left anchor and offsetMax from the upper-right one,
        // so insets are positive in the first and negative in the second.
        Vector2 offsetMin, offsetMax;
        Rect world;  // x, y, width, height on the screen
    };
    // Left edge in: 800 - 50 - 30 leaves a width of 720. In the last case the left edge is at 500
    // and the right one at 800 - 400 = 400, so the width is -100: crossed edges are kept as they
    // are, not clamped or swapped.
    const Case cases[] = {
        {"as authored", "[0.5, 0.5]", "[-10, -10]", {10, 20}, {-30, -40}, {10, 20, 760, 540}},
        {"left edge in", "[0.5, 0.5]", "[-10, -10]", {50, 20}, {-30, -40}, {50, 20, 720, 540}},
        {"top edge down, pivot top-right", "[1, 1]", "[-30, -40]", {10, 20}, {-30, -100}, {10, 20, 760, 480}},
        {"both corners, pivot bottom-left", "[0, 0]", "[10, 20]", {0, 0}, {0, 0}, {0, 0, 800, 600}},
        {"edges past each other", "[0.5, 0.5]", "[-10, -10]", {500, 20}, {-400, -40}, {500, 20, -100, 540}},
    };
    for (const Case& c : cases) {
        TestWorld w;
        w.Build(CanvasWith(
            std::string(
                R"({"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[-40,-60],"pivot":)") +
            c.pivot + R"(,"anchoredPosition":)" + c.position + "}"));
        auto* rt = w.Get<RectTransform>("/Canvas/Child");
        // Checked before anything is set, so that a wrong starting position in the table isn't
        // taken for a failing setter.
        EXPECT_EQ(rt->offsetMin(), (Vector2{10, 20})) << c.label;
        EXPECT_EQ(rt->offsetMax(), (Vector2{-30, -40})) << c.label;
        rt->set_offsetMin(c.offsetMin);
        rt->set_offsetMax(c.offsetMax);
        // Read after both setters have run, so this also shows that setting offsetMax left
        // offsetMin alone.
        EXPECT_EQ(rt->offsetMin(), c.offsetMin) << c.label;
        EXPECT_EQ(rt->offsetMax(), c.offsetMax) << c.label;
        Vector3 k[4];
        rt->GetWorldCorners(k);
        // Corners 0 and 2 are the lower-left and upper-right ones; subtracting them keeps the sign
        // of a crossed size.
        ExpectRect({k[0].x, k[0].y, k[2].x - k[0].x, k[2].y - k[0].y}, c.world, c.label);
    }

    TestWorld w;
    w.Build(CanvasWith(
        R"({"type":"RectTransform","anchorMin":[0.25,0],"anchorMax":[0.75,1],"pivot":[0,1],"sizeDelta":[10,10]})"));
    auto* rt = w.Get<RectTransform>("/Canvas/Child");
    Vector3 before[4];
    rt->GetWorldCorners(before);
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100);
    rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, 50);
    EXPECT_EQ(rt->rect().size(), (Vector2{100, 50}));
    // The anchors span half of the width, 400, and the full height, 600. sizeDelta is the wanted
    // size less that span, so here it is negative.
    EXPECT_EQ(rt->sizeDelta(), (Vector2{100 - 400, 50 - 600}));
    Vector3 after[4];
    rt->GetWorldCorners(after);
    // With pivot (0, 1) the pivot is the top-left corner, which is why corner 1 can stand in for
    // it.
    ExpectNear(after[1], before[1], "the top-left pivot stays where it was");
}

// The panel's pivot is its lower-left corner, at (50, 20). Scale doubles the 200x100 rect from
// there, so the opposite corner is at (50 + 400, 20 + 200). The order of the corners matters to
// callers that pick one by index.
TEST(RectTransform, WorldCornersRunBottomLeftTopLeftTopRightBottomRightThroughScale) {
    TestWorld w;
    w.Build(
        R"({ "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [800, 600] }, { "type": "RectTransform" } ],
      "children": [ { "name": "Panel", "scale": [2, 2, 1],
        "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                          "sizeDelta": [200, 100], "anchoredPosition": [50, 20] } ] } ] })");
    Vector3 c[4];
    w.Get<RectTransform>("/Canvas/Panel")->GetWorldCorners(c);
    ExpectNear(c[0], {50, 20, 0}, "bottom-left");
    ExpectNear(c[1], {50, 220, 0}, "top-left");
    ExpectNear(c[2], {450, 220, 0}, "top-right");
    ExpectNear(c[3], {450, 20, 0}, "bottom-right");
}

// The panel starts at screen point (50, 20) and its scale of 2 makes it cover x from 50 to 250 and
// y from 20 to 120. Conversions into its space must undo both the offset and the scale.
TEST(RectTransform, ScreenAndWorldPointsConvertIntoAnotherRectsLocalSpace) {
    TestWorld w;
    w.Build(R"({ "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [800, 600] } ],
      "children": [ { "name": "Panel", "scale": [2, 2, 1],
                      "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                        "sizeDelta": [100, 50], "anchoredPosition": [50, 20] } ] },
                    { "name": "Marker", "components": [ { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                                                          "anchoredPosition": [-100, -100] } ] } ] })");
    auto* panel = w.Get<RectTransform>("/Canvas/Panel");
    Vector2 local;
    // (150, 70) lies (100, 50) from the panel's origin, which is (50, 25) after dividing by the
    // scale. The assertion comes first because local means something only when the call succeeds.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {150, 70}, local));
    EXPECT_NEAR(local.x, 50, 1e-3);
    EXPECT_NEAR(local.y, 25, 1e-3);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*panel, {60, 30}));
    // Just inside the scaled upper-right corner; against the unscaled 100x50 rect this point would
    // be outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*panel, {249, 119}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*panel, {40, 30}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*panel, {251, 30}));

    // The marker's pivot, in the panel's space: screen (700, 500), 650 and 480 from the panel's origin at scale 2.
    auto* marker = w.Get<RectTransform>("/Canvas/Marker");
    Vector2 m = RectTransformUtility::WorldPointToLocalPointInRectangle(*panel, marker->transform().position());
    EXPECT_NEAR(m.x, 325, 1e-3);
    EXPECT_NEAR(m.y, 240, 1e-3);
    // Under a screen canvas this gives back the marker's world position unchanged, 100 in from the
    // canvas's upper-right corner on both axes.
    Vector2 back = RectTransformUtility::WorldToScreenPoint(panel->transform(), marker->transform().position());
    EXPECT_NEAR(back.x, 700, 1e-3);
    EXPECT_NEAR(back.y, 500, 1e-3);
}

TEST(RectTransform, ScreenPointsGoThroughACanvasThatIsNotAtTheOrigin) {
    // A canvas placed under a plain object is moved to the screen; a world-space one stays.
    TestWorld w;
    // Two roots are given as an array. Holder is far off the screen, so a canvas that merely
    // followed its parent would end up near x = 1000.
    w.Build(R"([ { "name": "Holder", "position": [1000, 0, 0], "children": [
                   { "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [800, 600] }, { "type": "RectTransform" } ] } ] },
                 { "name": "Sign", "position": [30, 40, 5], "components": [
                   { "type": "Canvas", "renderMode": "WorldSpace", "referenceResolution": [800, 600] },
                   { "type": "RectTransform", "sizeDelta": [4, 2] } ],
                   "children": [ { "name": "Label", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0] } ] } ] } ])");
    ExpectNear(w.world.FindByPath("/Holder/Canvas")->transform().position(), {400, 300, 0}, "screen canvas");
    auto* sign = w.Get<RectTransform>("/Sign");
    ExpectNear(sign->transform().position(), {30, 40, 5}, "world-space canvas keeps its place");
    // The reference resolution of 800x600 plays no part here; the rect comes from the sizeDelta of
    // 4x2.
    ExpectRect(sign->rect(), {-2, -1, 4, 2}, "world-space canvas is its own size");
    // The sign's lower-left corner is (30 - 2, 40 - 1), and the depth of 5 carries over to the
    // child.
    ExpectNear(w.world.FindByPath("/Sign/Label")->transform().position(), {28, 39, 5},
               "child at the sign's lower-left");
}

// There is no canvas or parent rect to measure against, so the anchors stretch over a default area
// of 1920x1080. That area only gives the size; it must not pull the object away from its authored
// position.
TEST(RectTransform, AFreeRootMeasuresAgainstTheDefaultResolutionAndKeepsItsPlace) {
    TestWorld w;
    w.Build(R"({ "name": "Popup", "position": [5, 6, 0],
                 "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } ] })");
    auto* rt = w.Get<RectTransform>("/Popup");
    ExpectRect(rt->rect(), {-960, -540, 1920, 1080}, "default reference resolution");
    // A frame has to pass before the position check, since a frame is when an unwanted move could
    // happen.
    w.Frames(1);
    ExpectNear(rt->transform().position(), {5, 6, 0}, "not moved");
    EXPECT_FALSE(rt->drivenByParent());
}

// Item goes through three steps in a row, so each set of numbers starts from the one before: a
// move, a new parent with the local pose kept, and a new parent with the world pose kept.
TEST(RectTransform, MovingTheTransformMovesTheAnchoredPositionAndReparentingResettles) {
    TestWorld w;
    w.Build(R"({ "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [800, 600] } ],
      "children": [ { "name": "Small", "components": [ { "type": "RectTransform", "sizeDelta": [100, 100] } ] },
                    { "name": "Big", "components": [ { "type": "RectTransform", "sizeDelta": [400, 400], "anchoredPosition": [100, 50] } ] },
                    { "name": "Item", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                                                        "anchoredPosition": [10, 10], "sizeDelta": [20, 20] } ] } ] })");
    auto* item = w.Get<RectTransform>("/Canvas/Item");
    Transform& t = item->transform();
    // The canvas's lower-left corner is at (-400, -300) from its middle, plus the anchored
    // position (10, 10).
    ExpectNear(t.localPosition(), {-390, -290, 0}, "lower-left of the canvas");

    // A tween moving the Transform: the anchored position follows, and a frame does not undo it.
    t.set_localPosition(t.localPosition() + Vector3{30, 0, 0});
    EXPECT_EQ(item->anchoredPosition(), (Vector2{40, 10}));
    w.Frames(1);
    ExpectNear(t.localPosition(), {-360, -290, 0}, "kept after a frame");
    EXPECT_EQ(item->anchoredPosition(), (Vector2{40, 10}));

    // Re-parented keeping its local pose: it keeps its anchored position against the new parent.
    t.SetParent(&w.world.FindByPath("/Canvas/Small")->transform(), false);
    w.Frames(1);
    ExpectNear(t.localPosition(), {-10, -40, 0}, "lower-left of Small");
    // Re-parented keeping its world pose: the anchored position takes up the difference.
    Vector3 before = t.position();
    t.SetParent(&w.world.FindByPath("/Canvas/Big")->transform(), true);
    w.Frames(1);
    ExpectNear(t.position(), before, "stays where it was on screen");
    // Item is at (390, 260) on the screen. Big is 400x400 around (500, 350), so its lower-left
    // corner is at (300, 150), and the difference is (90, 110).
    EXPECT_NEAR(item->anchoredPosition().x, 90, 1e-3);
    EXPECT_NEAR(item->anchoredPosition().y, 110, 1e-3);
}

// The row is stretched, offset and has its pivot on the top edge, so a copy that lost one of these
// fields would differ in rect or in place.
TEST(RectTransform, InstantiatedCopiesKeepTheirRectAndPlace) {
    TestWorld w;
    w.Build(R"({ "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [800, 600] } ],
      "children": [ { "name": "Row", "components": [ { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                                                       "pivot": [0.5, 1], "sizeDelta": [-40, 60], "anchoredPosition": [0, -15] } ] } ] })");
    GameObject* row = w.world.FindByPath("/Canvas/Row");
    // No position or rotation is given, so the copy's place has to come from its copied rect
    // fields against the same parent.
    GameObject* copy =
        w.world.Instantiate(*row, std::nullopt, std::nullopt, &w.world.FindByPath("/Canvas")->transform());
    auto* rt = copy->GetComponent<RectTransform>();
    // 800 - 40 wide and 60 high, hanging down from a pivot in the middle of the top edge.
    ExpectRect(rt->rect(), {-380, -60, 760, 60}, "copy");
    ExpectNear(copy->transform().position(), row->transform().position(), "same place");
}

}  // namespace
}  // namespace sk::test
