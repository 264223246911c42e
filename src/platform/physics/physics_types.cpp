#include "platform/register_platform_types.h"

namespace sk {

void RegisterPhysicsTypes(TypeRegistry&) {}

}  // namespace sk
