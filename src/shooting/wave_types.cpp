/*
 * Registers nothing: the function leaves the registry as it was.
 */
#include "shooting/register_shooting_types.h"

namespace sk {

void RegisterWaveTypes(TypeRegistry&) {}

}  // namespace sk
