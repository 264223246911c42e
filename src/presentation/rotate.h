#pragma once
// Spins its object about the vertical axis at 100 degrees a second of game time.
#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class Rotate : public Behaviour {
public:
    static constexpr float kDegreesPerSecond = 100;

    void Start() override;
    void Update() override;

private:
    // World Euler angles in degrees; the yaw grows without wrapping.
    Vector3 angle;
};

}  // namespace sk
