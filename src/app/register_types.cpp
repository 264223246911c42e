#include "app/register_types.h"

#include "core/register_core_types.h"
#include "platform/register_platform_types.h"

namespace sk {

void RegisterAllTypes(TypeRegistry& registry) {
    RegisterPlatformTypes(registry);
    RegisterCoreTypes(registry);
}

}  // namespace sk
