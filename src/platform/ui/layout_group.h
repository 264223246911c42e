#pragma once
// The base of the layout groups: padding, child alignment and placing the children.
#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_transform.h"

namespace sk {

template <class T>
class TypeBuilder;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
inline std::vector<std::string> EnumNames(TextAnchor) {
    return {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
            "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
}

// Positions the active children of its object's RectTransform, in sibling order, inside the
// rect less the padding. A laid-out child's anchors move to the top-left corner of this rect
// and keep the child's size. Layouts are rebuilt at the end of a frame in which something
// they depend on changed (children added, removed, shown, hidden or resized, the rect
// resized, a setting changed), or at once with LayoutRebuilder::ForceRebuildLayoutImmediate;
// moving a laid-out child by hand (an animation) does not trigger one.
class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    RectTransform* rectTransform() const;
    // The size the active children need along the axis, padding included: what a
    // ContentSizeFitter on the same object grows the rect to.
    virtual float PreferredSize(RectAxis axis) const = 0;
    // Positions (and, where the group decides sizes, sizes) the active children.
    virtual void PlaceChildren() = 0;

    // Active children that have a RectTransform, in sibling order.
    template <class F>
    void ForEachChild(F&& f) const {
        RectTransform* self = rectTransform();
        if (!self) return;
        for (Transform* c : self->transform().children()) {
            GameObject& go = c->gameObject();
            if (go.destroyed() || !go.activeInHierarchy()) continue;
            if (RectTransform* rt = RectTransformOf(go)) f(*rt);
        }
    }
    int ActiveChildCount() const;

    // Rebuilt at the end of this frame even if nothing it watches changed.
    void SetDirty() { dirty_ = true; }
    // Appends the bytes of everything the layout depends on: two calls give the same bytes
    // exactly when nothing it watches changed in between.
    void AppendWatched(std::vector<unsigned char>& out) const;

    // Rebuilds the layout this group belongs to when something it watches changed.
    void RebuildIfChanged();

    void OnEnable() override { dirty_ = true; }
    void LateUpdate() override { RebuildIfChanged(); }

    template <class T>
    static void DescribeLayoutGroup(TypeBuilder<T>& t) {
        t.template Field<RectOffset>("padding", &T::padding)
            .Doc("Space kept free inside the group's edges.")
            .template Field<TextAnchor>("childAlignment", &T::childAlignment)
            .Doc("Where the children sit when they do not fill the group.");
    }

protected:
    // Appends the group's own settings to the watched bytes.
    virtual void AppendSettings(std::vector<unsigned char>& out) const = 0;
    // The value's bytes, as they are: a value written again with the same bits is no change.
    template <class V>
    static void AppendValue(std::vector<unsigned char>& out, const V& v) {
        const size_t at = out.size();
        out.resize(at + sizeof(V));
        std::memcpy(out.data() + at, &v, sizeof(V));
    }
    // Where along the axis the block of children sits in the free space: 0 at the left or
    // top, 1 at the right or bottom.
    float Alignment(RectAxis axis) const;
    // Puts the child's top-left corner at `topLeft` (x right, y down from this rect's top-left).
    static void SetChild(RectTransform& child, Vector2 topLeft, Vector2 size);

private:
    // What the layout was last built from. Compared whole rather than hashed: copying the
    // bytes costs less than mixing them one by one, and no two states can look alike.
    std::vector<unsigned char> watched_;
    bool dirty_ = true;
};

}  // namespace sk
