/*
 * Adds yaw to the starting world angles and rewrites the whole world rotation each update.
 */
#include "presentation/rotate.h"

#include "platform/engine/time.h"

namespace sk {

void Rotate::Start() { angle = transform().eulerAngles(); }

void Rotate::Update() {
    angle.y += kDegreesPerSecond * Time::deltaTime();
    transform().set_rotation(Quaternion::Euler(angle));
}

}  // namespace sk
