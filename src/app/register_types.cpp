#include "app/register_types.h"

#include "core/register_core_types.h"
#include "guidance/register_guidance_types.h"
#include "level_flow/register_level_flow_types.h"
#include "level_select/register_level_select_types.h"
#include "menus/register_menus_types.h"
#include "platform/register_platform_types.h"
#include "presentation/register_presentation_types.h"
#include "services/register_services_types.h"
#include "shooting/register_shooting_types.h"

namespace sk {

void RegisterAllTypes(TypeRegistry& registry) {
    RegisterPlatformTypes(registry);
    RegisterCoreTypes(registry);
    RegisterShootingTypes(registry);
    RegisterLevelFlowTypes(registry);
    RegisterMenusTypes(registry);
    RegisterLevelSelectTypes(registry);
    RegisterGuidanceTypes(registry);
    RegisterServicesTypes(registry);
    RegisterPresentationTypes(registry);
}

}  // namespace sk
