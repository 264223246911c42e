#pragma once
// Conversions between screen, world and UI-local points.
#include "platform/engine/math.h"

namespace sk {

class RectTransform;
class Transform;

// Conversions between the screen, the world and a UI object's local space. Screen points are
// in canvas units with the origin at the bottom-left of the root canvas (the reference
// resolution, the space the pointer is reported in).
struct RectTransformUtility {
    // The point in rect's local space (pivot at the origin) under the screen point; false when
    // the rect is turned edge-on to the screen.
    static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screenPoint, Vector2& localPoint);
    static Vector2 WorldPointToLocalPointInRectangle(RectTransform& rect, Vector3 worldPoint);
    static bool RectangleContainsScreenPoint(RectTransform& rect, Vector2 screenPoint);
    // Where on the screen a world point under the UI object `under` is (its root canvas's screen).
    static Vector2 WorldToScreenPoint(const Transform& under, Vector3 worldPoint);
    static Vector3 ScreenToWorldPoint(const Transform& under, Vector2 screenPoint);
};

}  // namespace sk
