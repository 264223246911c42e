#include "platform/ui/rect_transform_utility.h"

#include <cmath>

#include "platform/engine/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace sk {

namespace {
// The outermost screen canvas over t, settled in place; nullptr when t is under none.
Canvas* ScreenCanvasOver(const Transform& t) {
    Canvas* top = nullptr;
    for (const Transform* p = &t; p; p = p->parent())
        if (Canvas* c = CanvasOf(p->gameObject()); c && c->renderMode != RenderMode::WorldSpace) top = c;
    if (top) top->PlaceOnScreen();
    return top;
}

// Screen origin is the canvas's lower-left corner; the canvas's local origin is its pivot.
Vector2 CanvasPivot(Canvas& c) {
    RectTransform* rt = RectTransformOf(c.gameObject());
    Vector2 pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
    return {c.size().x * pivot.x, c.size().y * pivot.y};
}
}  // namespace

Vector3 RectTransformUtility::ScreenToWorldPoint(const Transform& under, Vector2 screen) {
    Canvas* c = ScreenCanvasOver(under);
    if (!c) return {screen.x, screen.y, 0};
    Vector2 local = screen - CanvasPivot(*c);
    return c->transform().TransformPoint({local.x, local.y, 0});
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Transform& under, Vector3 world) {
    Canvas* c = ScreenCanvasOver(under);
    if (!c) return {world.x, world.y};
    Vector3 local = c->transform().InverseTransformPoint(world);
    return Vector2{local.x, local.y} + CanvasPivot(*c);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screenPoint,
                                                              Vector2& localPoint) {
    rect.SettleAncestors();
    // A ray into the screen at the point, met with the rect's plane (which may be tilted).
    const Transform& t = rect.transform();
    Canvas* c = ScreenCanvasOver(t);
    Vector3 origin = ScreenToWorldPoint(t, screenPoint);
    Vector3 dir = c ? c->transform().forward() : Vector3::forward();
    Vector3 normal = t.forward();
    float facing = Vector3::Dot(dir, normal);
    if (std::fabs(facing) < 1e-6f) return false;  // seen edge-on: no point of the rect is under it
    Vector3 hit = origin + dir * (Vector3::Dot(t.position() - origin, normal) / facing);
    localPoint = WorldPointToLocalPointInRectangle(rect, hit);
    return true;
}

Vector2 RectTransformUtility::WorldPointToLocalPointInRectangle(RectTransform& rect, Vector3 worldPoint) {
    rect.SettleAncestors();
    Vector3 p = rect.transform().InverseTransformPoint(worldPoint);
    return {p.x, p.y};
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.rect().Contains(local);
}

}  // namespace sk
