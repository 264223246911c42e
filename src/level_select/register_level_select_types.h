/*
 * Declares one registration function; the forward declaration spares callers the registry's
 * header.
 */
#pragma once

namespace sk {

class TypeRegistry;

void RegisterLevelSelectTypes(TypeRegistry& r);

}  // namespace sk
