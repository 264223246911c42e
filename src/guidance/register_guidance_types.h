#pragma once
// Registers the guidance subsystem's types: map elements, arrows, highlights.

namespace sk {

class TypeRegistry;

void RegisterGuidanceTypes(TypeRegistry& r);

}  // namespace sk
