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
        t.About("One wheel of the player's car.");
        t.Field("radius", &CarWheel::radius)
            .Doc("Radius of the wheel.", Unit::Metres)
            .Field("suspensionRestLength", &CarWheel::suspensionRestLength)
            .Doc("Length of the suspension at rest, below the wheel's mount point.", Unit::Metres)
            .Field("steered", &CarWheel::steered)
            .Doc("The wheel turns with the steering.")
            .Field("driven", &CarWheel::driven)
            .Doc("The wheel takes the engine's force.");
    }
};

}  // namespace sk
