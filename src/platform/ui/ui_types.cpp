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

void Rect::Describe(TypeBuilder<Rect>& t) {
    t.Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
}

void RectOffset::Describe(TypeBuilder<RectOffset>& t) {
    t.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_)
        .Field("pivot", &RectTransform::pivot_);
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("renderMode", &Canvas::renderMode);
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void Text::Describe(TypeBuilder<Text>& t) {
    DescribeGraphic(t);
    t.Field("text", &Text::text).Field("font", &Text::font).Field("fontSize", &Text::fontSize);
}

void Image::Describe(TypeBuilder<Image>& t) {
    DescribeGraphic(t);
    t.Field("sprite", &Image::sprite_)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold)
        .Op("SetNativeSize", &Image::SetNativeSize)
        .Op("SetFillAmount", &Image::set_fillAmount);
}

void RawImage::Describe(TypeBuilder<RawImage>& t) {
    DescribeGraphic(t);
    t.Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}

void Button::Describe(TypeBuilder<Button>& t) {
    DescribeSelectable(t);
    t.Field("onClick", &Button::onClick);
}

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    DescribeSelectable(t);
    t.Field("isOn", &Toggle::isOn_)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Op("SetIsOn", &Toggle::set_isOn)
        .Op("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

void Slider::Describe(TypeBuilder<Slider>& t) {
    DescribeSelectable(t);
    t.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Op("SetValue", &Slider::set_value);
}

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("velocity", &ScrollRect::velocity)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Op("StopMovement", &ScrollRect::StopMovement)
        .Op("SetHorizontalNormalizedPosition", &ScrollRect::set_horizontalNormalizedPosition)
        .Op("SetVerticalNormalizedPosition", &ScrollRect::set_verticalNormalizedPosition);
}

void HorizontalLayoutGroup::Describe(TypeBuilder<HorizontalLayoutGroup>& t) { DescribeLinear(t); }
void VerticalLayoutGroup::Describe(TypeBuilder<VerticalLayoutGroup>& t) { DescribeLinear(t); }

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& t) {
    DescribeLayoutGroup(t);
    t.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount)
        .Range(0, 1000, "columns or rows of cells");
}

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& t) {
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void RegisterUiTypes(TypeRegistry& r) {
    r.AddContentCheck("the sprite and font catalogues", [](ContentChecker& c) {
        for (auto& issue : c.world().Get<UiAssets>().Validate()) c.Add(issue);
    });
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
    SK_COMPONENT(r, Shadow);
    SK_COMPONENT(r, Outline);
}

}  // namespace sk
