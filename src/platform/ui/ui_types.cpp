#include "platform/register_platform_types.h"

namespace sk {

void RegisterUiTypes(TypeRegistry&) {}

}  // namespace sk
