/*
 * Registers the bar's two references and shakes its label, keeping the tween so that a repeat or
 * OnDestroy can end it.
 */
#include "menus/kdr_property_fill.h"

#include "platform/tween/tween_helpers.h"

namespace sk {

void KDR_PropertyFill::Describe(TypeBuilder<KDR_PropertyFill>& t) {
    t.Field("FG_Fill", &KDR_PropertyFill::FG_Fill).Field("PropertyName", &KDR_PropertyFill::PropertyName);
}

void KDR_PropertyFill::ShakeLabel() {
    if (!PropertyName) return;
    labelShake_.Kill(true);
    labelShake_ = DOShakeScale(PropertyName->transform(), 0.1f, 1, 4, 90, false);
}

}  // namespace sk
