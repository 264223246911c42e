#pragma once
// One font, colour and optional outline per text category, applied to the tagged texts of the
// scene or of this object's hierarchy when a scene is being set up.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class Text;

class KDR_AllFontsSettings : public Behaviour {
public:
    // Font names from the font catalogue.
    std::string FontForButtonsText, FontForRibbonText, FontForGeneralText;
    Color ColorForButtonsText, ColorForRibbonText, ColorForGeneralText;
    bool AddOutineToButtonsText = false, AddOutineToRibbonText = false, AddOutineToGeneralText = false;
    Vector2 AddOutineForButtonsText, AddOutineForRibbonText, AddOutineForGeneralText;
    Color OutlineColorForButtonsText, OutlineColorForRibbonText, OutlineColorForGeneralText;

    void SetAllFontsInTheScene();
    void SetAllFontsInChilds();

    static void Describe(TypeBuilder<KDR_AllFontsSettings>& t);

private:
    // Leaves a text without a category tag as it is.
    void Style(Text& text) const;
};

}  // namespace sk
