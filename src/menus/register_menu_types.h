#pragma once

namespace sk {

class TypeRegistry;

// The menu scene's behaviours.
void RegisterMenuTypes(TypeRegistry& r);

}  // namespace sk
