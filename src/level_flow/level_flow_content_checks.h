#pragma once
// The content checks of the level flow: the scenes the level commands load, the driving levels,
// and what a mode's buttons and the gameplay scenes they load owe each other.

namespace sk {

class TypeRegistry;

void AddLevelFlowContentChecks(TypeRegistry& r);

}  // namespace sk
