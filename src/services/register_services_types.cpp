#include "services/register_services_types.h"

#include "platform/reflect/type_registry.h"

namespace sk {

void RegisterServicesTypes(TypeRegistry& r) {}

}  // namespace sk
