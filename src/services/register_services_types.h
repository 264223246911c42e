/*
 * Declares the single call that registers the services' types.
 */
#pragma once

namespace sk {

class TypeRegistry;

void RegisterServicesTypes(TypeRegistry& r);

}  // namespace sk
