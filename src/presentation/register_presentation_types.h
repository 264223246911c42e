/*
 * Declares the registration function; a forward declaration suffices for its reference parameter.
 */
#pragma once

namespace sk {

class TypeRegistry;

void RegisterPresentationTypes(TypeRegistry& r);

}  // namespace sk
