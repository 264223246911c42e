/*
 * Enters the guidance types into the type registry under names that match their classes.
 * ElementProfile goes in as a record, since marks hold it through a pointer, while the behaviours
 * that sit on scene objects go in as components.
 */
#include "guidance/element_profile.h"
#include "guidance/kdr_arrow_manager.h"
#include "guidance/kdr_arrow_renderer.h"
#include "guidance/kdr_circle_gizmos.h"
#include "guidance/kdr_high_light_manager.h"
#include "guidance/map_enelment.h"
#include "guidance/map_heads_up_ui.h"
#include "guidance/move_object_to_ui_element.h"
#include "guidance/register_guidance_types.h"
#include "platform/reflect/type_registry.h"

namespace sk {

void RegisterGuidanceTypes(TypeRegistry& r) {
    // The strings are separate from the class names, so renaming a class leaves its registered
    // name as it was.
    r.Record<ElementProfile>("ElementProfile");
    r.Component<MapEnelment>("MapEnelment");
    r.Component<MapHeadsUpUI>("MapHeadsUpUI");
    r.Component<MoveObjectToUIElement>("MoveObjectToUIElement");
    r.Component<KDR_HighLightManager>("KDR_HighLightManager");
    r.Component<KDR_CircleGizmos>("KDR_CircleGizmos");

    // Path arrows.
    r.Component<KDR_ArrowRenderer>("KDR_ArrowRenderer");
    r.Component<KDR_ArrowManager>("KDR_ArrowManager");
    r.Component<KDR_ArrowPlayerManager>("KDR_ArrowPlayerManager");
    r.Component<KDR_DirectionGizmos>("KDR_DirectionGizmos");
}

}  // namespace sk
