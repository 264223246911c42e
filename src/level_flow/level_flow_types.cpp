/*
 * Gives RegisterLevelFlowTypes an empty body that leaves the registry untouched.
 */
#include "level_flow/register_level_flow_types.h"

namespace sk {

void RegisterLevelFlowTypes(TypeRegistry&) {}

}  // namespace sk
