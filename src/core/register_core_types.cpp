#include "core/register_core_types.h"

namespace sk {

void RegisterCoreTypes(TypeRegistry&) {}

}  // namespace sk
