#pragma once
// One property bar of the shop: a fill showing the value and the property's label.
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sk {

class KDR_PropertyFill : public Behaviour {
public:
    Ref<Image> FG_Fill;
    Ref<Text> PropertyName;

    // A short shake of the label's scale. A shake still running is finished first: two at once
    // would leave the label at a scale of their making.
    void ShakeLabel();
    void OnDestroy() override { labelShake_.Kill(); }

    static void Describe(TypeBuilder<KDR_PropertyFill>& t);

private:
    Tween labelShake_;
};

}  // namespace sk
