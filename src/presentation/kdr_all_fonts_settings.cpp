/*
 * Restyles texts according to the category on their KDR_UI_Element tag. Two entry points, both
 * exposed as operations, gather Text components from the world or from this object's hierarchy and
 * hand them one by one to Style. Style picks the settings of the category, writes font and colour,
 * then rebuilds the outline from scratch.
 */
#include "presentation/kdr_all_fonts_settings.h"

#include "platform/engine/world.h"
#include "platform/ui/outline.h"
#include "platform/ui/text.h"
#include "presentation/kdr_ui_element.h"

namespace sk {

void KDR_AllFontsSettings::Describe(TypeBuilder<KDR_AllFontsSettings>& t) {
    t.About("One font, colour and optional outline per text category, applied to the tagged texts.");
    using S = KDR_AllFontsSettings;
    t.Field("FontForButtonsText", &S::FontForButtonsText)
        .Doc("Font of button texts, from the font catalogue.")
        .Field("FontForRibbonText", &S::FontForRibbonText)
        .Doc("Font of ribbon texts, from the font catalogue.")
        .Field("FontForGeneralText", &S::FontForGeneralText)
        .Doc("Font of general texts, from the font catalogue.")
        .Field("ColorForButtonsText", &S::ColorForButtonsText)
        .Doc("Colour of button texts.")
        .Field("ColorForRibbonText", &S::ColorForRibbonText)
        .Doc("Colour of ribbon texts.")
        .Field("ColorForGeneralText", &S::ColorForGeneralText)
        .Doc("Colour of general texts.")
        .Field("AddOutineToButtonsText", &S::AddOutineToButtonsText)
        .Doc("Button texts get an outline.")
        .Field("AddOutineToRibbonText", &S::AddOutineToRibbonText)
        .Doc("Ribbon texts get an outline.")
        .Field("AddOutineToGeneralText", &S::AddOutineToGeneralText)
        .Doc("General texts get an outline.")
        .Field("AddOutineForButtonsText", &S::AddOutineForButtonsText)
        .Doc("Offset of the button texts' outline.", Unit::Pixels)
        .Field("AddOutineForRibbonText", &S::AddOutineForRibbonText)
        .Doc("Offset of the ribbon texts' outline.", Unit::Pixels)
        .Field("AddOutineForGeneralText", &S::AddOutineForGeneralText)
        .Doc("Offset of the general texts' outline.", Unit::Pixels)
        .Field("OutlineColorForButtonsText", &S::OutlineColorForButtonsText)
        .Doc("Outline colour of button texts.")
        .Field("OutlineColorForRibbonText", &S::OutlineColorForRibbonText)
        .Doc("Outline colour of ribbon texts.")
        .Field("OutlineColorForGeneralText", &S::OutlineColorForGeneralText)
        .Doc("Outline colour of general texts.")
        .Op("SetAllFontsInTheScene", &S::SetAllFontsInTheScene)
        .Op("SetAllFontsInChilds", &S::SetAllFontsInChilds);
}

// Reaches beyond this object's hierarchy, so where two settings objects style the same text, the
// later call wins.
void KDR_AllFontsSettings::SetAllFontsInTheScene() {
    for (Text* text : world().FindObjectsOfType<Text>()) Style(*text);
}

void KDR_AllFontsSettings::SetAllFontsInChilds() {
    for (Text* text : gameObject().GetComponentsInChildren<Text>()) Style(*text);
}

void KDR_AllFontsSettings::Style(Text& text) const {
    const KDR_UI_Element* tag = text.gameObject().GetComponent<KDR_UI_Element>();
    if (!tag) return;
    // The font is held by reference to the settings string, which is sound because a Look lives no
    // longer than one Style call; the other values are copied.
    struct Look {
        const std::string& font;
        Color color;
        bool outline;
        Vector2 distance;
        Color outlineColor;
    };
    // Choosing inside a lambda lets the result be const and built in one go, which the reference
    // member requires since it cannot be pointed at another string later.
    const Look look = [&]() -> Look {
        switch (tag->UI_Element_Type) {
            case UIElement::LS_ButtonText:
                return {FontForButtonsText, ColorForButtonsText, AddOutineToButtonsText, AddOutineForButtonsText,
                        OutlineColorForButtonsText};
            case UIElement::GeneralText:
                return {FontForGeneralText, ColorForGeneralText, AddOutineToGeneralText, AddOutineForGeneralText,
                        OutlineColorForGeneralText};
            // Any category without its own case shares the ribbon settings, so a newly added one
            // looks like ribbon text until it gets a case here.
            case UIElement::RibbonText:
            default:
                return {FontForRibbonText, ColorForRibbonText, AddOutineToRibbonText, AddOutineForRibbonText,
                        OutlineColorForRibbonText};
        }
    }();
    text.font = look.font;
    text.color = look.color;
    // Destroyed components drop out of lookups at once, so styling twice never stacks outlines.
    World& world = this->world();
    for (Outline* old : text.gameObject().GetComponents<Outline>()) world.Destroy(old);
    // The return sits after the removal on purpose of order: with the category's outline switched
    // off, outlines from an earlier styling are still stripped, including ones that were put on
    // the object by other means.
    if (!look.outline) return;
    Outline* outline = text.gameObject().AddComponent<Outline>();
    outline->effectDistance = look.distance;
    outline->effectColor = look.outlineColor;
}

}  // namespace sk
