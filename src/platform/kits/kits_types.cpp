#include "platform/register_platform_types.h"

namespace sk {

void RegisterKitTypes(TypeRegistry&) {}

}  // namespace sk
