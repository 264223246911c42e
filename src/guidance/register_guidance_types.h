/*
 * Lets callers register the guidance types without including their headers.
 */
#pragma once

namespace sk {

class TypeRegistry;

void RegisterGuidanceTypes(TypeRegistry& r);

}  // namespace sk
