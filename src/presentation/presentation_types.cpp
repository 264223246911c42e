/*
 * Defines the registration function with an empty body, leaving the registry as it was.
 */
#include "presentation/register_presentation_types.h"

namespace sk {

void RegisterPresentationTypes(TypeRegistry&) {}

}  // namespace sk
