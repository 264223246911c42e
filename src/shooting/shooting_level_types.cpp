#include "shooting/register_shooting_types.h"

namespace sk {

void RegisterShootingLevelTypes(TypeRegistry&) {}

}  // namespace sk
