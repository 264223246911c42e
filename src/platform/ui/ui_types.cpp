// Registers the UI components and records, and holds their field lists.
#include "platform/content/content_check.h"
#include "platform/engine/world.h"
#include "platform/ui/ui_assets.h"
#include "platform/register_platform_types.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/vertical_layout_group.h"

namespace sk {

// The top and right edges are not stored but follow from the corner and size: y 10 with height 20
// puts the top at 30, as y grows upwards.
void Rect::Describe(TypeBuilder<Rect>& t) {
    t.About("A rectangle by its lower-left corner and size.");
    t.Field("x", &Rect::x)
        .Doc("Left edge.")
        .Field("y", &Rect::y)
        .Doc("Bottom edge.")
        .Field("width", &Rect::width)
        .Doc("Width.")
        .Field("height", &Rect::height)
        .Doc("Height.");
}

// Each edge has its own inset: left 10 and right 20 leave 70 of a rectangle 100 wide.
void RectOffset::Describe(TypeBuilder<RectOffset>& t) {
    t.About("Space kept free inside a rectangle's four edges.");
    t.Field("left", &RectOffset::left)
        .Doc("Space inside the left edge.", Unit::Pixels)
        .Field("right", &RectOffset::right)
        .Doc("Space inside the right edge.", Unit::Pixels)
        .Field("top", &RectOffset::top)
        .Doc("Space inside the top edge.", Unit::Pixels)
        .Field("bottom", &RectOffset::bottom)
        .Doc("Space inside the bottom edge.", Unit::Pixels);
}

// The pointers name the private members themselves, which this static member function may reach,
// so access through these fields does not pass through setters such as set_anchoredPosition.
void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.About("The rectangle of a UI object, laid out against its parent's rectangle.");
    // The anchors and sizeDelta give the size together. In a parent 200 wide, anchors at 0.25 and
    // 0.75 are 100 apart, so a sizeDelta of -20 across makes the rectangle 80 wide. With both
    // anchors at 0.5 the distance is 0, and the width is sizeDelta alone.
    t.Field("anchorMin", &RectTransform::anchorMin_)
        .Doc("Lower-left anchor as a fraction of the parent's rectangle (0,0 lower left, 1,1 upper right).")
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Doc("Upper-right anchor as a fraction of the parent's rectangle.")
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Doc("Position of the pivot relative to the anchors.", Unit::Pixels)
        .Field("sizeDelta", &RectTransform::sizeDelta_)
        .Doc("Size beyond the distance between the anchors (the size itself when the anchors meet).", Unit::Pixels)
        .Field("pivot", &RectTransform::pivot_)
        .Doc("Point the rectangle is placed and turned by, as a fraction of its own size.");
}

// renderMode also affects point conversion: RectTransformUtility passes over WorldSpace canvases
// when it looks for the outermost screen canvas above an object.
void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.About("The top of a UI tree: covers the screen, or stands in the world.");
    t.Field("referenceResolution", &Canvas::referenceResolution)
        .Doc("Screen size the UI is laid out for; a screen-space canvas's rectangle.", Unit::Pixels)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Doc("Drawing order among canvases; higher draws on top.")
        .Field("renderMode", &Canvas::renderMode)
        .Doc("Drawn over the screen, in front of a camera, or as an object in the world.");
}

// interactable and blocksRaycasts are separate switches because a refused tap tells them apart.
// Selectable::RefusalReason asks about interaction first, so a group with both off is reported as
// "not interactable", not "raycasts off".
void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.About("Fades, locks or lets taps through a whole UI subtree.");
    t.Field("alpha", &CanvasGroup::alpha)
        .Doc("Opacity of everything under the group, 0 invisible to 1 opaque.")
        .Field("interactable", &CanvasGroup::interactable)
        .Doc("Buttons and toggles under the group can be used.")
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Doc("The subtree catches taps; off lets them through to what is behind.")
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
        .Doc("Groups above this one have no say over its subtree.");
}

// The fields shared by graphics are added by DescribeGraphic, so only the label's own are listed
// here. The font is declared as a plain string; this list does not check it against the catalogue.
void Text::Describe(TypeBuilder<Text>& t) {
    t.About("A UI label.");
    DescribeGraphic(t);
    t.Field("text", &Text::text)
        .Doc("The text shown.")
        .Field("font", &Text::font)
        .Doc("Name of a font from the font catalogue; empty for the default font.")
        .Field("fontSize", &Text::fontSize)
        .Doc("Size of the letters.");
}

// The fillAmount field points at the stored member, while the SetFillAmount operation goes through
// the setter. A change to how the fill is set therefore has to allow for both ways in.
void Image::Describe(TypeBuilder<Image>& t) {
    t.About("A UI picture: a sprite from the sprite catalogue, with a fill.");
    DescribeGraphic(t);
    // Two of these work by comparison. With preserveAspect, a 200 by 100 sprite in a 100 by 100
    // rectangle keeps its 2 to 1 shape. With a hit threshold of 0.5, a tap on a pixel of opacity
    // 0.3 passes through.
    t.Field("sprite", &Image::sprite_)
        .Doc("Name of the sprite from the sprite catalogue.")
        .Field("fillAmount", &Image::fillAmount_)
        .Doc("Part of the image drawn, from 0 (none) to 1 (all).")
        .Field("preserveAspect", &Image::preserveAspect)
        .Doc("Keeps the sprite's proportions inside the rectangle.")
        .Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold)
        .Doc("Taps on pixels less opaque than this (0 to 1) pass through; 0 catches every tap.")
        .Op("SetNativeSize", &Image::SetNativeSize)
        .Op("SetFillAmount", &Image::set_fillAmount);
}

// The window is a corner and a size in fractions of the texture: x 0.5, y 0, width 0.5, height 1
// shows the right half.
void RawImage::Describe(TypeBuilder<RawImage>& t) {
    t.About("A UI texture drawn through a window of its UV space, which may scroll.");
    DescribeGraphic(t);
    t.Field("texture", &RawImage::texture)
        .Doc("Name of the texture.")
        .Field("uvRect", &RawImage::uvRect)
        .Doc("Part of the texture shown, in texture coordinates (0 to 1).");
}

// DescribeSelectable adds the interactable field and the SetInteractable operation, as it does for
// Toggle and Slider, so a change there reaches all three controls.
void Button::Describe(TypeBuilder<Button>& t) {
    t.About("A UI button.");
    DescribeSelectable(t);
    t.Field("onClick", &Button::onClick).Doc("Calls made when the button is clicked.");
}

// SetIsOn runs onValueChanged if the value differs; SetIsOnWithoutNotify and the isOn field just
// store it. None of them goes through TrySet, so they work on a control that would refuse a tap
// and leave no "ui" trace line.
void Toggle::Describe(TypeBuilder<Toggle>& t) {
    t.About("A UI on/off switch.");
    DescribeSelectable(t);
    t.Field("isOn", &Toggle::isOn_)
        .Doc("Whether the switch is on.")
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Doc("Calls made with the new value when it changes.")
        .Op("SetIsOn", &Toggle::set_isOn)
        .Op("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

// The value field is the raw member and skips Constrain. Awake puts it in range without running
// onValueChanged: with limits 0 and 10, a stored 15 becomes 10 silently. The SetValue operation
// constrains at once and notifies on a change.
void Slider::Describe(TypeBuilder<Slider>& t) {
    t.About("A UI value between a minimum and a maximum.");
    DescribeSelectable(t);
    t.Field("minValue", &Slider::minValue)
        .Doc("Lowest value.")
        .Field("maxValue", &Slider::maxValue)
        .Doc("Highest value.")
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Doc("Values are rounded to whole numbers.")
        .Field("value", &Slider::value_)
        .Doc("Current value.")
        .Field("onValueChanged", &Slider::onValueChanged)
        .Doc("Calls made with the new value when it changes.")
        .Op("SetValue", &Slider::set_value);
}

// decelerationRate is the share of speed that remains, so a higher number means a longer fling. At
// the default 0.135, a speed of 1000 falls to 135 after one second and to about 18 after two; at 1
// it would not slow.
void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
    t.About("Scrolls a content rectangle through a viewport.");
    // onValueChanged passes one number even when both axes scroll, and vertical then takes
    // precedence. A callback that needs the sideways position has to read it from the scroll view.
    t.Field("content", &ScrollRect::content)
        .Doc("The rectangle that scrolls.")
        .Field("viewport", &ScrollRect::viewport)
        .Doc("The rectangle the content is seen through; the scroll view's own when none.")
        .Field("horizontal", &ScrollRect::horizontal)
        .Doc("The content scrolls sideways.")
        .Field("vertical", &ScrollRect::vertical)
        .Doc("The content scrolls up and down.")
        .Field("inertia", &ScrollRect::inertia)
        .Doc("A fling carries on after the finger leaves.")
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Doc("Part of a fling's speed kept after each second, 0 to 1.")
        .Field("velocity", &ScrollRect::velocity)
        .Doc("Scrolling speed at the start, in UI units per second.")
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Doc("Calls made with the normalized position along the scrolling axis whenever the content moves.")
        .Op("StopMovement", &ScrollRect::StopMovement)
        .Op("SetHorizontalNormalizedPosition", &ScrollRect::set_horizontalNormalizedPosition)
        .Op("SetVerticalNormalizedPosition", &ScrollRect::set_verticalNormalizedPosition);
}

// Both linear groups take their whole field list from DescribeLinear, so a field added there
// appears in each of them.
void HorizontalLayoutGroup::Describe(TypeBuilder<HorizontalLayoutGroup>& t) {
    t.About("Places its children left to right.");
    DescribeLinear(t);
}
void VerticalLayoutGroup::Describe(TypeBuilder<VerticalLayoutGroup>& t) {
    t.About("Places its children top to bottom.");
    DescribeLinear(t);
}

// Uses DescribeLayoutGroup rather than DescribeLinear, because the grid has its own spacing with a
// value for each direction.
void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& t) {
    t.About("Places its children in cells, row by row from the top left.");
    DescribeLayoutGroup(t);
    // Cells repeat at cell size plus spacing: width 100 and spacing 10 start the second column 110
    // after the first. With the columns fixed at 3, seven children fill rows of 3, 3 and 1. Range
    // follows constraintCount in the chain and limits that field.
    t.Field("cellSize", &GridLayoutGroup::cellSize)
        .Doc("Size of each cell.", Unit::Pixels)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Doc("Space between cells across and down.", Unit::Pixels)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Doc("Fits as many columns as fit, or fixes the number of columns or rows.")
        .Field("constraintCount", &GridLayoutGroup::constraintCount)
        .Doc("Number of columns or rows when the constraint fixes one.")
        .Range(0, 1000, "columns or rows of cells");
}

// The axes are fitted independently, so a list can grow in height with its children while its
// width stays as laid out.
void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& t) {
    t.About("Sizes its rectangle to what the layout group on the same object needs.");
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Doc("Whether and to what size the width is fitted.")
        .Field("verticalFit", &ContentSizeFitter::verticalFit)
        .Doc("Whether and to what size the height is fitted.");
}

// A new UI component needs a line here as well as its Describe function.
void RegisterUiTypes(TypeRegistry& r) {
    r.AddContentCheck("the sprite and font catalogues", [](ContentChecker& c) {
        // Validate rereads both files, so the check reports their present state even if lookups
        // loaded them earlier. It returns the issues by value, and the loop keeps that vector
        // alive while they are added.
        for (auto& issue : c.world().Get<UiAssets>().Validate()) c.Add(issue);
    });
    // SK_RECORD is for plain values held inside other data; SK_COMPONENT is for the classes
    // attached to objects.
    SK_RECORD(r, Rect);
    SK_RECORD(r, RectOffset);
    SK_COMPONENT(r, RectTransform);
    SK_COMPONENT(r, Canvas);
    SK_COMPONENT(r, CanvasGroup);
    SK_COMPONENT(r, Text);
    SK_COMPONENT(r, Image);
    SK_COMPONENT(r, RawImage);
    SK_COMPONENT(r, Button);
    SK_COMPONENT(r, Toggle);
    SK_COMPONENT(r, Slider);
    SK_COMPONENT(r, ScrollRect);
    SK_COMPONENT(r, HorizontalLayoutGroup);
    SK_COMPONENT(r, VerticalLayoutGroup);
    SK_COMPONENT(r, GridLayoutGroup);
    SK_COMPONENT(r, ContentSizeFitter);
    // Shadow's field list is defined in its own header, with the shared part in the DescribeShadow
    // template.
    SK_COMPONENT(r, Shadow);
    SK_COMPONENT(r, Outline);
}

}  // namespace sk
