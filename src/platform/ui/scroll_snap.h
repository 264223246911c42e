#pragma once
// Scrolls a scroll view's content so that an object inside it comes into place.

namespace sk {

class RectTransform;
class ScrollRect;

// Lays the canvases out, then moves `content` (by its anchored position) so that `target`, an
// object inside it, stands where the content's pivot stood at anchored position (0, 0), both
// measured in the scroll view's local space. Both axes are moved; a caller scrolling one way
// resets the other.
void SnapScrollContentTo(ScrollRect& scroll, RectTransform& content, RectTransform& target);

}  // namespace sk
