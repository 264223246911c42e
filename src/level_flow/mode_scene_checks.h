#pragma once
// What a mode's buttons and the gameplay scenes they load owe each other: a level manager, and
// every level's scenery.

namespace sk {

class TypeRegistry;

void AddModeSceneContentChecks(TypeRegistry& r);

}  // namespace sk
