#include "app/register_types.h"

#include "core/register_core_types.h"
#include "guidance/register_guidance_types.h"
#include "level_flow/register_level_flow_types.h"
#include "menus/register_menu_types.h"
#include "platform/register_platform_types.h"
#include "presentation/register_presentation_types.h"
#include "shooting/register_shooting_types.h"

namespace sk {

void RegisterAllTypes(TypeRegistry& registry) {
    RegisterPlatformTypes(registry);
    RegisterCoreTypes(registry);
    RegisterWaveTypes(registry);
    RegisterShootingLevelTypes(registry);
    RegisterLevelFlowTypes(registry);
    RegisterSceneLoadingTypes(registry);
    RegisterMenuTypes(registry);
    RegisterGuidanceTypes(registry);
    RegisterPresentationTypes(registry);
}

}  // namespace sk
