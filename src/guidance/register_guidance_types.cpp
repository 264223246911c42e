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
    SK_RECORD(r, ElementProfile);
    SK_COMPONENT(r, MapEnelment);
    SK_COMPONENT(r, MapHeadsUpUI);
    SK_COMPONENT(r, MoveObjectToUIElement);
    SK_COMPONENT(r, KDR_HighLightManager);
    SK_COMPONENT(r, KDR_CircleGizmos);

    // Path arrows.
    SK_COMPONENT(r, KDR_ArrowRenderer);
    SK_COMPONENT(r, KDR_ArrowManager);
    SK_COMPONENT(r, KDR_ArrowPlayerManager);
    SK_COMPONENT(r, KDR_DirectionGizmos);
}

}  // namespace sk
