#pragma once
// The scroll view: content scrolled through a viewport, with flings.
#include "platform/engine/behaviour.h"
#include "platform/reflect/binding.h"
#include "platform/ui/rect.h"

namespace sk {

template <class T>
class TypeBuilder;

class RectTransform;

// Scrolls a content rect through a viewport (its own rect unless one is given). The content
// never leaves the viewport's edges. A normalized position of (0, 0) shows the content's
// bottom-left, (1, 1) its top-right. A velocity left by a fling carries on, slowing by
// decelerationRate per second, until stopped.
class ScrollRect : public Behaviour {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Vector2 velocity;
    // Runs whenever the content moves, with the normalized position along the scrolling axis
    // (vertical when the view scrolls vertically, else horizontal).
    Binding onValueChanged;

    Vector2 normalizedPosition() const;
    void set_normalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void set_horizontalNormalizedPosition(float v);
    void set_verticalNormalizedPosition(float v);

    // Moves the content by delta (viewport units) as a drag would, within the edges.
    void ScrollBy(Vector2 delta);
    void StopMovement() { velocity = {}; }

    // The viewport's rect and the content's bounds, both in the viewport's local space.
    Rect viewBounds() const;
    Rect contentBounds() const;

    void LateUpdate() override;

    static void Describe(TypeBuilder<ScrollRect>& t);

private:
    RectTransform* View() const;
    // Moves the content by up to delta on the scrolling axes; returns the move actually made.
    Vector2 MoveContent(Vector2 delta);
    void Notify();
};

}  // namespace sk
