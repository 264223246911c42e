/*
 * Registers the bar's two widget references for reflection and runs the label shake, which does
 * nothing without a label and is kept in labelShake_ so the next one can end it.
 */
#include "menus/kdr_property_fill.h"

#include "platform/tween/tween_helpers.h"

namespace sk {

void KDR_PropertyFill::Describe(TypeBuilder<KDR_PropertyFill>& t) {
    t.About("One property bar of the shop.");
    t.Field("FG_Fill", &KDR_PropertyFill::FG_Fill)
        .Doc("Image whose fill amount shows the value.")
        .Field("PropertyName", &KDR_PropertyFill::PropertyName)
        .Doc("The property's name label.");
}

void KDR_PropertyFill::ShakeLabel() {
    if (!PropertyName) return;
    labelShake_.Kill(true);
    labelShake_ = DOShakeScale(PropertyName->transform(), 0.1f, 1, 4, 90, false);
}

}  // namespace sk
