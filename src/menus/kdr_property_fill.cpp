#include "menus/kdr_property_fill.h"

namespace sk {

void KDR_PropertyFill::Describe(TypeBuilder<KDR_PropertyFill>& t) {
    t.Field("FG_Fill", &KDR_PropertyFill::FG_Fill).Field("PropertyName", &KDR_PropertyFill::PropertyName);
}

}  // namespace sk
