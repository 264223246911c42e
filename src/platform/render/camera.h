#pragma once
#include <cmath>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

struct Ray {
    Vector3 origin;
    Vector3 direction;
};

// A camera: perspective or orthographic, looking along its object's forward.
class Camera : public Behaviour {
public:
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height, in world units
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    // The first enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();
    float aspect() const;
    Vector3 WorldToScreenPoint(Vector3 world) const;  // pixels, z = distance along forward
    Ray ScreenPointToRay(Vector2 screen) const;
    // Whether a box (centre, size) lies at least partly inside the view.
    bool Sees(Vector3 center, Vector3 size) const;

    static void Describe(TypeBuilder<Camera>& t);

private:
    // tan(fieldOfView / 2), kept with the field of view it was taken for.
    float HalfViewSlope() const;
    mutable float slope_ = 0, slopeOf_ = NAN;
};

}  // namespace sk
