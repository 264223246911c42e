#include "guidance/map_enelment.h"

#include "guidance/map_heads_up_ui.h"

namespace sk {

void MapEnelment::Describe(TypeBuilder<MapEnelment>& t) {
    t.Field("Profile", &MapEnelment::Profile).Field("profileType", &MapEnelment::profileType);
}

void MapEnelment::Start() {
    // A scene without a bar simply has nothing to show the mark on.
    if (MapHeadsUpUI::instance()) MapHeadsUpUI::instance()->AddMapElementToTheList(this);
}

}  // namespace sk
