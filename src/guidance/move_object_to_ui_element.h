#pragma once
// Keeps a scene object over the centre of a UI rectangle, after each frame's movement.
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/rect_transform.h"

namespace sk {

class MoveObjectToUIElement : public Behaviour {
public:
    Ref<RectTransform> uiElement;

    void LateUpdate() override;

    static void Describe(TypeBuilder<MoveObjectToUIElement>& t) {
        t.About("Keeps its object over a UI element.");
        t.Field("uiElement", &MoveObjectToUIElement::uiElement).Doc("The UI element followed.");
    }
};

}  // namespace sk
