/*
 * Registers all types by calling one function per subsystem, in table order, against a single
 * registry. The registry holds the current subsystem name as state, set ahead of each call, so a
 * new subsystem needs just a row in the table.
 */
#include "app/register_types.h"

#include <utility>

#include "core/register_core_types.h"
#include "guidance/register_guidance_types.h"
#include "level_flow/register_level_flow_types.h"
#include "level_select/register_level_select_types.h"
#include "menus/register_menus_types.h"
#include "platform/register_platform_types.h"
#include "platform/reflect/type_registry.h"
#include "presentation/register_presentation_types.h"
#include "services/register_services_types.h"
#include "shooting/register_shooting_types.h"

namespace sk {

void RegisterAllTypes(TypeRegistry& registry) {
    // Each subsystem's types are named after it in the content reference (`skirmish types`).
    const std::pair<const char*, void (*)(TypeRegistry&)> subsystems[] = {
        {"platform", RegisterPlatformTypes},
        {"core", RegisterCoreTypes},
        {"shooting", RegisterShootingTypes},
        {"level_flow", RegisterLevelFlowTypes},
        {"menus", RegisterMenusTypes},
        {"level_select", RegisterLevelSelectTypes},
        {"guidance", RegisterGuidanceTypes},
        {"services", RegisterServicesTypes},
        {"presentation", RegisterPresentationTypes},
    };
    for (const auto& [name, registerTypes] : subsystems) {
        // Must come before the call, since the registering function is handed the registry alone
        // and not the name.
        registry.SetSubsystem(name);
        registerTypes(registry);
    }
    // Keeps a type registered later from being filed under the last subsystem.
    registry.SetSubsystem("");
}

}  // namespace sk
