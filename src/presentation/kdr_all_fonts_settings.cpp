#include "presentation/kdr_all_fonts_settings.h"

#include "platform/engine/world.h"
#include "platform/ui/outline.h"
#include "platform/ui/text.h"
#include "presentation/kdr_ui_element.h"

namespace sk {

void KDR_AllFontsSettings::Describe(TypeBuilder<KDR_AllFontsSettings>& t) {
    using S = KDR_AllFontsSettings;
    t.Field("FontForButtonsText", &S::FontForButtonsText)
        .Field("FontForRibbonText", &S::FontForRibbonText)
        .Field("FontForGeneralText", &S::FontForGeneralText)
        .Field("ColorForButtonsText", &S::ColorForButtonsText)
        .Field("ColorForRibbonText", &S::ColorForRibbonText)
        .Field("ColorForGeneralText", &S::ColorForGeneralText)
        .Field("AddOutineToButtonsText", &S::AddOutineToButtonsText)
        .Field("AddOutineToRibbonText", &S::AddOutineToRibbonText)
        .Field("AddOutineToGeneralText", &S::AddOutineToGeneralText)
        .Field("AddOutineForButtonsText", &S::AddOutineForButtonsText)
        .Field("AddOutineForRibbonText", &S::AddOutineForRibbonText)
        .Field("AddOutineForGeneralText", &S::AddOutineForGeneralText)
        .Field("OutlineColorForButtonsText", &S::OutlineColorForButtonsText)
        .Field("OutlineColorForRibbonText", &S::OutlineColorForRibbonText)
        .Field("OutlineColorForGeneralText", &S::OutlineColorForGeneralText)
        .Op("SetAllFontsInTheScene", &S::SetAllFontsInTheScene)
        .Op("SetAllFontsInChilds", &S::SetAllFontsInChilds);
}

void KDR_AllFontsSettings::SetAllFontsInTheScene() {
    for (Text* text : world().FindObjectsOfType<Text>()) Style(*text);
}

void KDR_AllFontsSettings::SetAllFontsInChilds() {
    for (Text* text : gameObject().GetComponentsInChildren<Text>()) Style(*text);
}

void KDR_AllFontsSettings::Style(Text& text) const {
    const KDR_UI_Element* tag = text.gameObject().GetComponent<KDR_UI_Element>();
    if (!tag) return;
    struct Look {
        const std::string& font;
        Color color;
        bool outline;
        Vector2 distance;
        Color outlineColor;
    };
    const Look look = [&]() -> Look {
        switch (tag->UI_Element_Type) {
            case UIElement::LS_ButtonText:
                return {FontForButtonsText, ColorForButtonsText, AddOutineToButtonsText, AddOutineForButtonsText,
                        OutlineColorForButtonsText};
            case UIElement::GeneralText:
                return {FontForGeneralText, ColorForGeneralText, AddOutineToGeneralText, AddOutineForGeneralText,
                        OutlineColorForGeneralText};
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
    if (!look.outline) return;
    Outline* outline = text.gameObject().AddComponent<Outline>();
    outline->effectDistance = look.distance;
    outline->effectColor = look.outlineColor;
}

}  // namespace sk
