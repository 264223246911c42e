#pragma once
// Tags a text with the styling category it takes its font, colour and outline from.
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

enum class UIElement { RibbonText, LS_ButtonText, GeneralText };
inline std::vector<std::string> EnumNames(UIElement) { return {"RibbonText", "LS_ButtonText", "GeneralText"}; }

class KDR_UI_Element : public Behaviour {
public:
    UIElement UI_Element_Type = UIElement::RibbonText;

    static void Describe(TypeBuilder<KDR_UI_Element>& t) {
        t.About("Tags a text with the styling category it takes its font, colour and outline from.");
        t.Field("UI_Element_Type", &KDR_UI_Element::UI_Element_Type).Doc("The text's styling category.");
    }
};

}  // namespace sk
