#include "platform/ui/rect_transform.h"

#include "platform/engine/world.h"
#include "platform/ui/canvas.h"

namespace sk {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 XY(Vector3 v) { return {v.x, v.y}; }

template <class T>
T* ExactComponent(const GameObject& go) {
    for (auto& c : go.components()) {
        const Component& component = *c;  // typeid of a plain reference: no side effect to warn of
        // The class row answers "is it a T at all" without a cast; only then the exact type.
        if (!component.destroyed() && component.As<T>() && typeid(component) == typeid(T))
            return static_cast<T*>(c.get());
    }
    return nullptr;
}
}  // namespace

RectTransform* RectTransformOf(const GameObject& go) { return ExactComponent<RectTransform>(go); }
Canvas* CanvasOf(const GameObject& go) { return ExactComponent<Canvas>(go); }

const RectTransform::Links& RectTransform::links() const {
    const Transform* p = transform().parent();
    // A new parent refreshes the cache by itself; any other change to these links shows only once
    // `valid` is cleared.
    if (links_.valid && links_.parent == p) return links_;
    links_.parent = p;
    links_.parentRect = p ? RectTransformOf(p->gameObject()) : nullptr;
    links_.parentCanvas = p ? CanvasOf(p->gameObject()) : nullptr;
    links_.ownCanvas = CanvasOf(gameObject());
    links_.valid = true;
    return links_;
}

Vector2 RootSizeAbove(const Transform& t) {
    for (Transform* p = t.parent(); p; p = p->parent())
        if (Canvas* c = CanvasOf(p->gameObject())) return c->size();
    return kDefaultReferenceResolution;
}

RectTransform* RectTransform::parentRect() const { return links().parentRect.get(); }

// Fills `out` in either case. The result only tells whether the direct parent is a UI object, so
// callers that need just a size may ignore it.
bool RectTransform::ParentRect(Rect& out) const {
    const Links& l = links();
    if (RectTransform* prt = l.parentRect.get()) {
        out = prt->rect();
        return true;
    }
    // A canvas object authored without a RectTransform still lays out its children.
    if (Canvas* c = l.parentCanvas.get()) {
        Vector2 s = c->size();
        out = {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
        return true;
    }
    Vector2 s = RootSizeAbove(transform());
    out = {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    return false;
}

bool RectTransform::drivenByParent() const {
    const Links& l = links();
    return l.parentRect.get() || l.parentCanvas.get();
}

Canvas* RectTransform::ScreenCanvas() const {
    Canvas* c = links().ownCanvas.get();
    return c && c->coversScreen() ? c : nullptr;
}

// The point in the parent from which anchoredPosition is measured: the pivot's place between the
// two anchors. With both anchors at (0, 1) in a centred 1920 x 1080 parent it is (-960, 540), the
// top-left corner.
Vector2 RectTransform::AnchorReference(const Rect& p) const {
    Vector2 a = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return p.position() + Mul(a, p.size());
}

Rect RectTransform::rect() const {
    Vector2 size;
    if (Canvas* c = ScreenCanvas()) {
        size = c->size();
    } else {
        Rect p;
        ParentRect(p);
        // The anchors' span of the parent plus sizeDelta: stretched across 1920 with a sizeDelta
        // of -20, the width is 1900.
        size = Mul(anchorMax_ - anchorMin_, p.size()) + sizeDelta_;
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::anchoredPosition() const {
    if (!settled_) return anchoredPosition_;
    Rect p;
    if (!ParentRect(p)) return anchoredPosition_;
    Vector2 local = XY(transform().localPosition());
    if (local == written_) return anchoredPosition_;
    return local - AnchorReference(p);
}

void RectTransform::Settle() { SettleSelf(false); }

void RectTransform::SettleSelf(bool force) {
    Transform& t = transform();
    // Every change of a size above goes through a setter that settles the subtree, so once a
    // frame only a moved Transform or a new parent can need work here.
    if (!force && settled_ && t.parent() == settledParent_ && XY(t.localPosition()) == written_) return;
    bool newParent = settled_ && t.parent() != settledParent_;
    settledParent_ = t.parent();
    const Links& l = links();
    if (Canvas* c = l.ownCanvas.get(); c && c->coversScreen()) {  // as ScreenCanvas() finds it
        c->PlaceOnScreen();
        settled_ = false;
        return;
    }
    // A free root: the Transform alone places it. Asked before measuring, since the size a
    // free root would measure against takes a walk up to the nearest canvas.
    if (!l.parentRect.get() && !l.parentCanvas.get()) {
        settled_ = false;
        return;
    }
    Rect p;
    ParentRect(p);
    Vector2 ref = AnchorReference(p);
    Vector2 local = XY(t.localPosition());
    if (settled_ && !(local == written_)) anchoredPosition_ = local - ref;  // moved by its Transform
    Vector2 target = ref + anchoredPosition_;
    t.set_localPosition({target.x, target.y, t.localPosition().z});
    written_ = target;
    settled_ = true;
    // Under a parent of another size, stretched children change size too.
    if (newParent) SettleChildren();
}

// A child without a RectTransform ends its branch; rects further down are not reached through it.
void RectTransform::SettleChildren() {
    for (Transform* c : transform().children()) {
        if (c->gameObject().destroyed()) continue;
        if (RectTransform* rt = RectTransformOf(c->gameObject())) rt->SettleHierarchy();
    }
}

void RectTransform::AdoptMoves() {
    Settle();  // does nothing unless the Transform moved or has a new parent
    for (Transform* c : transform().children()) {
        if (c->gameObject().destroyed()) continue;
        if (RectTransform* rt = RectTransformOf(c->gameObject())) rt->AdoptMoves();
    }
}

void RectTransform::SettleHierarchy() {
    SettleSelf(true);
    SettleChildren();
}

void RectTransform::SettleAncestors() {
    // Settling is independent of order: each position depends on sizes above, not positions.
    for (Transform* t = &transform(); t; t = t->parent()) {
        GameObject& g = t->gameObject();
        if (RectTransform* rt = RectTransformOf(g)) rt->Settle();
        else if (Canvas* c = CanvasOf(g)) c->PlaceOnScreen();
    }
}

void RectTransform::set_anchorMin(Vector2 v) {
    Change([&] { anchorMin_ = v; });
}
void RectTransform::set_anchorMax(Vector2 v) {
    Change([&] { anchorMax_ = v; });
}
void RectTransform::set_pivot(Vector2 v) {
    Change([&] { pivot_ = v; });
}
void RectTransform::set_sizeDelta(Vector2 v) {
    Change([&] { sizeDelta_ = v; });
}
void RectTransform::set_anchoredPosition(Vector2 v) {
    Change([&] { anchoredPosition_ = v; });
}

void RectTransform::SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector2 anchoredPosition) {
    Change([&] {
        anchorMin_ = anchorMin;
        anchorMax_ = anchorMax;
        sizeDelta_ = sizeDelta;
        anchoredPosition_ = anchoredPosition;
    });
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vector2{1, 1} - pivot_); }

void RectTransform::set_offsetMin(Vector2 v) {
    Change([&] {
        // Moves the lower-left corner and holds the upper-right one. With size 100, a centre pivot
        // and position 0, raising offsetMin from -50 to -30 gives size 80 and position 10, so
        // offsetMax stays at 50.
        Vector2 d = v - (anchoredPosition_ - Mul(sizeDelta_, pivot_));
        sizeDelta_ -= d;
        anchoredPosition_ += Mul(d, Vector2{1, 1} - pivot_);
    });
}

void RectTransform::set_offsetMax(Vector2 v) {
    Change([&] {
        // The mirror case: the position shifts by the pivot's share of the growth, which holds the
        // lower-left corner still.
        Vector2 d = v - (anchoredPosition_ + Mul(sizeDelta_, Vector2{1, 1} - pivot_));
        sizeDelta_ += d;
        anchoredPosition_ += Mul(d, pivot_);
    });
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    Change([&] {
        Rect p;
        ParentRect(p);
        // Solves the size formula of rect() for sizeDelta: a size of 500 in a parent of 800 with
        // full stretch needs -300.
        AxisSlot(sizeDelta_, axis) =
            size - AxisValue(p.size(), axis) * (AxisValue(anchorMax_, axis) - AxisValue(anchorMin_, axis));
    });
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = rect();
    // Corners run clockwise from the lower left: lower left, upper left, upper right, lower right.
    corners[0] = {r.x, r.y, 0};
    corners[1] = {r.x, r.y + r.height, 0};
    corners[2] = {r.x + r.width, r.y + r.height, 0};
    corners[3] = {r.x + r.width, r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) {
    // The world position depends on every Transform above, so pending changes there are settled
    // before the corners are converted.
    SettleAncestors();
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i) corners[i] = transform().TransformPoint(corners[i]);
}

}  // namespace sk
