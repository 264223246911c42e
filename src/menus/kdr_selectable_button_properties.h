#pragma once
// An object button of the shop (scrolling row or on-screen layout): shows the object's picture,
// shows the object when pressed and lights its glow. It sits below the shop in the scene tree.
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/image.h"

namespace sk {

class KDR_Selectable_Info;

class KDR_SelectableButtonProperties : public Behaviour {
public:
    Ref<Image> SelectableSprite;
    int SeclectableIndex = 0;
    Ref<GameObject> SelectionGlow;  // optional

    // Dresses the button for catalogue entry Index; the stored selection gets the glow.
    void UpdateSelectableInfo(int Index);
    // Bound to the button: shows its object and lights its glow.
    void CheckTheStatusOfSelectableObject();

    static void Describe(TypeBuilder<KDR_SelectableButtonProperties>& t);

private:
    KDR_Selectable_Info* Shop() const;
};

}  // namespace sk
