#pragma once
// One property bar of the shop: a fill showing the value and the property's label.
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sk {

class KDR_PropertyFill : public Behaviour {
public:
    Ref<Image> FG_Fill;
    Ref<Text> PropertyName;

    static void Describe(TypeBuilder<KDR_PropertyFill>& t);
};

}  // namespace sk
