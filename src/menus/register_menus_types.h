#pragma once

namespace sk {

class TypeRegistry;

// The menu scene's behaviours.
void RegisterMenusTypes(TypeRegistry& r);

}  // namespace sk
