/*
 * Scrolls a content rect behind a viewport by measuring both in the viewport's local space and
 * shifting the content by a clamped amount. Setting a normalized position, dragging through
 * ScrollBy and the per-frame fling all end in MoveContent, which limits the move and writes it to
 * the content. Bounds are measured afresh on every call, so no scroll offset is stored; velocity
 * is what carries a fling from one frame to the next.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/engine/world.h"
#include "platform/ui/rect_transform.h"

namespace sk {

namespace {
constexpr float kEpsilon = 1e-4f;

// Where the content's lower edge may be on one axis: from the view's lower edge minus the
// hidden length up to the view's lower edge. Content shorter than the view has nowhere to go.
float ClampAxis(float contentMin, float delta, float viewMin, float hidden) {
    // Tested first because a negative hidden length would put the lower limit above the upper one,
    // which std::clamp does not allow.
    if (hidden <= kEpsilon) return 0;
    // With a view of 100 starting at 0 and content of 300, the content's edge may lie from -200 to
    // 0. At -150 a delta of -80 is cut to -50.
    float target = std::clamp(contentMin + delta, viewMin - hidden, viewMin);
    return target - contentMin;
}

float NormalizedAxis(float viewMin, float viewSize, float contentMin, float contentSize) {
    float hidden = contentSize - viewSize;
    // Content that fits has no length to divide by, so the answer is 1 when its lower edge hangs
    // below the view's and 0 otherwise.
    if (hidden <= kEpsilon) return viewMin > contentMin + kEpsilon ? 1.0f : 0.0f;
    return (viewMin - contentMin) / hidden;
}
}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return RectTransformOf(gameObject());
}

Rect ScrollRect::viewBounds() const {
    RectTransform* v = View();
    return v ? v->rect() : Rect{};
}

Rect ScrollRect::contentBounds() const {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return {};
    v->SettleAncestors();
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    // The limits start inside out so that the first corner sets both. Rotated content is measured
    // by the upright box around it.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vector3& w : corners) {
        Vector3 p = v->transform().InverseTransformPoint(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 ScrollRect::normalizedPosition() const {
    if (!content || !View()) return {};
    Rect v = viewBounds(), c = contentBounds();
    return {NormalizedAxis(v.x, v.width, c.x, c.width), NormalizedAxis(v.y, v.height, c.y, c.height)};
}

void ScrollRect::set_normalizedPosition(Vector2 p) {
    if (!content || !View()) return;
    Rect v = viewBounds(), c = contentBounds();
    p = {Clamp01(p.x), Clamp01(p.y)};
    // The wanted lower edge less the present one gives the move. With 200 hidden and the view at
    // 0, a position of 0.25 puts the edge at -50.
    Vector2 delta{ClampAxis(c.x, (v.x - p.x * (c.width - v.width)) - c.x, v.x, c.width - v.width),
                  ClampAxis(c.y, (v.y - p.y * (c.height - v.height)) - c.y, v.y, c.height - v.height)};
    if (std::fabs(delta.x) <= kEpsilon && std::fabs(delta.y) <= kEpsilon) return;
    MoveContent(delta);
    Notify();
}

void ScrollRect::set_horizontalNormalizedPosition(float x) { set_normalizedPosition({x, normalizedPosition().y}); }
void ScrollRect::set_verticalNormalizedPosition(float y) { set_normalizedPosition({normalizedPosition().x, y}); }

Vector2 ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return {};
    Rect vb = viewBounds(), cb = contentBounds();
    Vector2 d{ClampAxis(cb.x, delta.x, vb.x, cb.width - vb.width),
              ClampAxis(cb.y, delta.y, vb.y, cb.height - vb.height)};
    if (d == Vector2{}) return d;
    // The move is in the viewport's space; the content is placed in its parent's.
    Transform& vt = v->transform();
    // Subtracting the transformed origin leaves a pure direction and length, free of the
    // viewport's own position.
    Vector3 world = vt.TransformPoint({d.x, d.y, 0}) - vt.TransformPoint({0, 0, 0});
    Transform& ct = c->transform();
    if (!c->drivenByParent()) {
        ct.Translate(world);
        return d;
    }
    Vector3 at = ct.position();
    Transform* parent = ct.parent();
    // The same subtraction in the parent's space: under a parent scaled by 2, a world move of 10
    // adds 5 to the anchored position.
    Vector3 local = parent->InverseTransformPoint(at + world) - parent->InverseTransformPoint(at);
    c->set_anchoredPosition(c->anchoredPosition() + Vector2{local.x, local.y});
    return d;
}

void ScrollRect::ScrollBy(Vector2 delta) {
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    Vector2 moved = MoveContent(delta);
    if (!(moved == Vector2{})) Notify();
}

void ScrollRect::LateUpdate() {
    if (velocity == Vector2{}) return;
    // The velocity is dropped, not kept, so an old fling cannot resume when inertia or content
    // comes back.
    if (!inertia || !content) {
        velocity = {};
        return;
    }
    if (!horizontal) velocity.x = 0;
    if (!vertical) velocity.y = 0;
    float dt = gameObject().world()->unscaledDeltaTime();
    Vector2 want = velocity * dt;
    Vector2 moved = MoveContent(want);
    // Reaching an edge stops the fling along that axis.
    if (std::fabs(moved.x - want.x) > kEpsilon) velocity.x = 0;
    if (std::fabs(moved.y - want.y) > kEpsilon) velocity.y = 0;
    // Raising to the power of dt makes the slowing independent of frame rate: at a rate of 0.135,
    // one second leaves 13.5% of the speed however many frames it took.
    float keep = std::pow(decelerationRate, dt);
    velocity = velocity * keep;
    // Decay alone only approaches zero, so speeds under 1 unit per second are cut to let the early
    // return above take over.
    if (std::fabs(velocity.x) < 1) velocity.x = 0;
    if (std::fabs(velocity.y) < 1) velocity.y = 0;
    if (!(moved == Vector2{})) Notify();
}

void ScrollRect::Notify() {
    Vector2 p = normalizedPosition();
    onValueChanged.Invoke(Arg{vertical ? p.y : p.x});
}

}  // namespace sk
