#pragma once
// Registers the presentation subsystem's types and events: camera effects, tweens, object motion, UI look.

namespace sk {

class TypeRegistry;

void RegisterPresentationTypes(TypeRegistry& r);

}  // namespace sk
