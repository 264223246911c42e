#include "menus/register_menus_types.h"

#include "menus/level_launcher.h"
#include "platform/reflect/type_registry.h"

namespace sk {

void RegisterMenusTypes(TypeRegistry& r) { r.Component<LevelLauncher>("LevelLauncher"); }

}  // namespace sk
