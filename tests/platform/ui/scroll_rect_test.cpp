/*
 * Builds a canvas from JSON, scrolls the view in it by normalized position, by drag and by
 * velocity, and checks where the content and its rows land. LevelList owns the world and looks up
 * the view, the content and the probe by path. The probe's floats record the view's onValueChanged
 * calls, so the cases also pin down how often it fires. Ten rows make the content 1000 high in a
 * 400 view, so anchoredPosition.y runs from 0 at the top to 600 at the bottom.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "test_world.h"
#include "ui_probe.h"

namespace sk::test {
namespace {

// A 300x400 view over a column of `items` rows 100 high, the content as long as its rows.
class LevelList {
public:
    explicit LevelList(int items, bool build = true) {
        // The probe type must be registered before Build, because the content names it as a
        // component and as a binding target.
        RegisterUiProbe(w.world.registry());
        std::string rows;
        // The comma goes before each row but the first, so the rows stay a valid JSON array; with
        // no items the array is empty.
        for (int i = 0; i < items; ++i)
            rows += std::string(i ? "," : "") + R"({ "name": "L)" + std::to_string(i) +
                    R"(", "components": [ { "type": "RectTransform", "sizeDelta": [300, 100] } ] })";
        w.Build(
            R"({ "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [1000, 1000] }, { "type": "UiProbe" } ],
          "children": [ { "name": "View", "components": [ { "type": "RectTransform", "sizeDelta": [300, 400] },
              { "type": "ScrollRect", "content": "/Canvas/View/Content", "horizontal": false,
                "onValueChanged": [ { "target": "/Canvas", "op": "UiProbe.Float" } ] } ],
            "children": [ { "name": "Content", "components": [
                { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0] },
                { "type": "VerticalLayoutGroup" }, { "type": "ContentSizeFitter", "verticalFit": "PreferredSize" } ],
              "children": [ )" +
            rows + " ] } ] } ] }");
        // Lays the content out at once, so that a case can read sizes and positions without
        // running a frame.
        if (build) LayoutRebuilder::ForceRebuildLayoutImmediate(*content());
    }
    TestWorld w;
    ScrollRect* scroll() { return w.Get<ScrollRect>("/Canvas/View"); }
    RectTransform* content() { return w.Get<RectTransform>("/Canvas/View/Content"); }
    UiProbe* probe() { return w.Get<UiProbe>("/Canvas"); }
    // The row's bounds in the view's space.
    Rect RowInView(int i) {
        // Corner 0 is the lower left and corner 2 the upper right, so the returned y is the row's
        // bottom edge.
        Vector3 c[4];
        w.Get<RectTransform>("/Canvas/View/Content/L" + std::to_string(i))->GetWorldCorners(c);
        Transform& view = w.world.FindByPath("/Canvas/View")->transform();
        Vector3 lo = view.InverseTransformPoint(c[0]), hi = view.InverseTransformPoint(c[2]);
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
};

TEST(ScrollRect, NormalizedPositionScrollsThroughTheLaidOutList) {
    LevelList list(10);
    ScrollRect* s = list.scroll();
    EXPECT_EQ(list.content()->rect().height, 1000);
    EXPECT_NEAR(s->verticalNormalizedPosition(), 1, 1e-5);  // at the top
    // The view spans -200 to 200 around its centre, so the top row covers 100 to 200.
    EXPECT_NEAR(list.RowInView(0).y, 100, 1e-3);

    s->set_verticalNormalizedPosition(0);
    EXPECT_NEAR(list.content()->anchoredPosition().y, 600, 1e-3);
    EXPECT_NEAR(list.RowInView(9).y, -200, 1e-3);  // the last row sits on the view's bottom edge
    EXPECT_NEAR(s->verticalNormalizedPosition(), 0, 1e-5);

    s->set_verticalNormalizedPosition(0.5f);
    EXPECT_NEAR(list.content()->anchoredPosition().y, 300, 1e-3);
    // Row 5 starts 500 down the content; scrolled by 300 its top is at 200 - 500 + 300 = 0 and its
    // bottom at -100.
    EXPECT_NEAR(list.RowInView(5).y, -100, 1e-3);

    s->set_verticalNormalizedPosition(3);  // clamped to the top
    EXPECT_NEAR(list.content()->anchoredPosition().y, 0, 1e-3);
    s->set_verticalNormalizedPosition(1);  // already there: no change, no call
    EXPECT_EQ(list.probe()->floats, (std::vector<float>{0, 0.5f, 1}));
}

TEST(ScrollRect, DragsStayWithinTheEdgesAndOnlyAlongScrollingAxes) {
    LevelList list(10);
    ScrollRect* s = list.scroll();
    s->ScrollBy({0, 250});
    EXPECT_NEAR(list.content()->anchoredPosition().y, 250, 1e-3);
    s->ScrollBy({0, 10000});
    EXPECT_NEAR(list.content()->anchoredPosition().y, 600, 1e-3);
    s->ScrollBy({80, 0});  // not a horizontal view
    EXPECT_NEAR(list.content()->anchoredPosition().x, 0, 1e-3);
    s->ScrollBy({0, -10000});
    EXPECT_NEAR(list.content()->anchoredPosition().y, 0, 1e-3);
    // Three calls for four drags: the moves to 250, 600 and 0 count, and the sideways one changes
    // nothing.
    EXPECT_EQ(list.probe()->floats.size(), 3u);
}

TEST(ScrollRect, AFlingCarriesOnSlowingDownUntilAnEdgeOrAStop) {
    LevelList list(10);
    ScrollRect* s = list.scroll();
    s->velocity = {0, 600};
    list.w.Frames(1);
    // One frame is 1/60 s, so 600 a second moves the content 10; the velocity drops only after it
    // has been used for this step.
    EXPECT_NEAR(list.content()->anchoredPosition().y, 10, 1e-3);
    EXPECT_LT(s->velocity.y, 600);
    EXPECT_GT(s->velocity.y, 500);
    list.w.Frames(1);
    float after2 = list.content()->anchoredPosition().y;
    EXPECT_GT(after2, 10);
    EXPECT_LT(after2, 20);

    s->StopMovement();
    list.w.Frames(5);
    // Exact equality, since a stopped view must not creep at all.
    EXPECT_EQ(list.content()->anchoredPosition().y, after2);

    s->velocity = {0, 100000};  // hits the bottom edge and stops there
    // The first of these frames would already cover about 1667, far more than the 600 there is to
    // scroll.
    list.w.Frames(3);
    EXPECT_NEAR(list.content()->anchoredPosition().y, 600, 1e-3);
    EXPECT_EQ(s->velocity, (Vector2{0, 0}));
}

TEST(ScrollRect, AListShorterThanTheViewDoesNotScroll) {
    LevelList list(3);
    ScrollRect* s = list.scroll();
    // Three rows make 300 of content in a 400 view, so there is no range to scroll and neither
    // call may move it or fire the event.
    s->set_verticalNormalizedPosition(0);
    s->ScrollBy({0, 50});
    EXPECT_NEAR(list.content()->anchoredPosition().y, 0, 1e-3);
    EXPECT_TRUE(list.probe()->floats.empty());
}

TEST(ScrollRect, ContentLaidOutByTheFrameScrollsTheSame) {
    LevelList list(10, false);
    // With the forced rebuild left out, this frame has to do the layout before the scroll range
    // exists.
    list.w.Frames(1);
    list.scroll()->set_verticalNormalizedPosition(0);
    EXPECT_NEAR(list.RowInView(9).y, -200, 1e-3);
}

}  // namespace
}  // namespace sk::test
