#pragma once
// The content checks of the driving levels.

namespace sk {

class TypeRegistry;

// Whether a driving level can be won at all: a finish the car can reach in the level's time.
void AddDrivingContentChecks(TypeRegistry& r);

}  // namespace sk
