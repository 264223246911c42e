#pragma once
// The content checks of the menu scene: every shop against the catalogue of its scene.

namespace sk {

class TypeRegistry;

void AddMenusContentChecks(TypeRegistry& r);

}  // namespace sk
