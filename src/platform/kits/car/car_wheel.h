#pragma once
// One wheel of a car: where it sits is its object's place under the car; the car's vehicle model
// casts a ray down from there and turns and spins the object to show the wheel.
#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class CarWheel : public Behaviour {
public:
    float radius = 0.4f;
    // Suspension length at rest, below the wheel's mount point.
    float suspensionRestLength = 0.3f;
    bool steered = false;  // turns with the steering (front wheels)
    bool driven = false;   // takes the engine's force

    static void Describe(TypeBuilder<CarWheel>& t) {
        t.Field("radius", &CarWheel::radius)
            .Field("suspensionRestLength", &CarWheel::suspensionRestLength)
            .Field("steered", &CarWheel::steered)
            .Field("driven", &CarWheel::driven);
    }
};

}  // namespace sk
