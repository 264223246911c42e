#include "guidance/map_enelment.h"

#include "guidance/map_heads_up_ui.h"

namespace sk {

void MapEnelment::Describe(TypeBuilder<MapEnelment>& t) {
    t.About("An object shown on the progress map bar.");
    t.Field("Profile", &MapEnelment::Profile)
        .Doc("How the object's icon looks.")
        .Field("profileType", &MapEnelment::profileType)
        .Doc("The object is the start, the end, the player, or something else.");
}

void MapEnelment::Start() {
    // A scene without a bar simply has nothing to show the mark on.
    if (MapHeadsUpUI::instance()) MapHeadsUpUI::instance()->AddMapElementToTheList(this);
}

}  // namespace sk
