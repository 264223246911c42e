#pragma once
// The rect transform: a UI object's rectangle laid out by anchors and pivot.
#include "platform/engine/behaviour.h"
#include "platform/ui/rect.h"

namespace sk {

template <class T>
class TypeBuilder;
class Canvas;

// The rectangle of a UI object, laid out against its UI parent's rectangle by anchors, pivot,
// anchored position and size delta. It sits beside the object's Transform and keeps the
// Transform's local position in step with the anchored position, both ways: moving the
// Transform (a tween, a re-parenting that keeps the world pose) moves the anchored position
// with it, while a re-parenting that keeps the local pose keeps the anchored position. A UI
// object with no UI parent is placed freely by its Transform; its anchors measure against the
// root size (the nearest Canvas above it, else the default reference resolution).
//
// It is a behaviour only to hear when it is built and enabled and to settle once a frame.
class RectTransform final : public Behaviour {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    // Follows the Transform when that has been moved since the last settle.
    Vector2 anchoredPosition() const;

    void set_anchorMin(Vector2 v);
    void set_anchorMax(Vector2 v);
    void set_pivot(Vector2 v);
    void set_sizeDelta(Vector2 v);
    void set_anchoredPosition(Vector2 v);
    // All four at once, as a layout group places a child.
    void SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector2 anchoredPosition);

    // Corners relative to the anchors, as a stretched panel is authored in an editor.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void set_offsetMin(Vector2 v);
    void set_offsetMax(Vector2 v);

    // x, y, width, height in this object's local space (the pivot is the origin).
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]);
    // Makes the rect this size along the axis, whatever the anchors stretch over.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The RectTransform of the parent object, if it has one.
    RectTransform* parentRect() const;
    // True when a UI parent (a RectTransform or a Canvas) lays this one out.
    bool drivenByParent() const;

    // Brings the Transform and the anchored position in step: this object only, then the
    // UI objects below it as well, then every UI object above it (before reading world
    // positions).
    void Settle();
    void SettleHierarchy();
    void SettleAncestors();

    void Awake() override {
        links_.valid = false;
        Settle();
    }
    void OnEnable() override {
        links_.valid = false;
        SettleHierarchy();
    }
    void LateUpdate() override { Settle(); }

    static void Describe(TypeBuilder<RectTransform>& t);

private:
    // The rect anchors measure against, in the parent's local space; false for a free root.
    bool ParentRect(Rect& out) const;
    Vector2 AnchorReference(const Rect& parent) const;
    // The canvas that makes this object the screen: a screen canvas on it, with no UI parent.
    Canvas* ScreenCanvas() const;
    // force: even when neither the Transform nor the parent changed (a size above did).
    void SettleSelf(bool force);
    void SettleChildren();
    // Takes in pending Transform moves below before the change, lays out again after it.
    template <class F>
    void Change(F&& f) {
        AdoptMoves();
        f();
        SettleHierarchy();
    }
    void AdoptMoves();

    // The UI objects this one measures against, looked up again when the parent changes (or
    // the object is enabled), since layout asks for them many times over.
    struct Links {
        const Transform* parent = nullptr;
        Ref<RectTransform> parentRect;
        Ref<Canvas> parentCanvas;
        Ref<Canvas> ownCanvas;
        bool valid = false;
    };
    const Links& links() const;

    mutable Links links_;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    Vector2 pivot_{0.5f, 0.5f};
    // The local position last written to the Transform; a different one means it was moved.
    Vector2 written_;
    Transform* settledParent_ = nullptr;
    bool settled_ = false;
};

// The size a UI object without a UI parent measures its anchors against.
Vector2 RootSizeAbove(const Transform& t);
// The object's RectTransform, found without a dynamic cast (layout asks for it often).
RectTransform* RectTransformOf(const GameObject& go);

}  // namespace sk
