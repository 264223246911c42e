#include "level_select/register_level_select_types.h"

#include "platform/reflect/type_registry.h"

namespace sk {

void RegisterLevelSelectTypes(TypeRegistry& r) {}

}  // namespace sk
