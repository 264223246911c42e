#include "platform/register_platform_types.h"

namespace sk {

void RegisterTweenTypes(TypeRegistry&) {}

}  // namespace sk
