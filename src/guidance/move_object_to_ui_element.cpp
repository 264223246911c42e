#include "guidance/move_object_to_ui_element.h"

namespace sk {

void MoveObjectToUIElement::LateUpdate() {
    RectTransform* rt = uiElement.get();
    if (!rt) return;
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // Bottom-left and top-right: their midpoint is the centre; depth stays the object's own.
    Vector3 p = transform().position();
    p.x = (corners[0].x + corners[2].x) * 0.5f;
    p.y = (corners[0].y + corners[2].y) * 0.5f;
    transform().set_position(p);
}

}  // namespace sk
