#pragma once
// The camera, its view and the rays cast from screen points.
#include <cmath>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

struct Ray {
    Vector3 origin;
    Vector3 direction;
};

// What deciding whether a camera sees a box reads of the camera, taken at one moment: the
// visibility pass takes it once per frame for every renderer instead of once per renderer.
struct CameraView {
    Vector3 position;
    Quaternion toLocal;  // the inverse of the camera's world rotation
    float nearClip = 0, farClip = 0;
    float orthographicSize = 0;  // used when orthographic
    float halfViewSlope = 0;     // used when perspective
    float aspect = 1;
    bool orthographic = false;
    // Whether a box (centre, size) lies at least partly inside the view.
    bool Sees(Vector3 center, Vector3 size) const { return SeesSphere(center, size.magnitude() * 0.5f); }
    // The same for the sphere round such a box, whose radius is half the box's diagonal.
    bool SeesSphere(Vector3 center, float radius) const;
    // Equal floats may differ only in the sign of a zero, which flips none of the comparisons
    // above; a NaN never compares equal, so such a view counts as changed every time.
    bool operator==(const CameraView&) const = default;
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
    bool Sees(Vector3 center, Vector3 size) const { return View().Sees(center, size); }
    // What Sees reads of this camera now.
    CameraView View() const;

    static void Describe(TypeBuilder<Camera>& t);

private:
    // tan(fieldOfView / 2), kept with the field of view it was taken for.
    float HalfViewSlope() const;
    mutable float slope_ = 0, slopeOf_ = NAN;
};

}  // namespace sk
