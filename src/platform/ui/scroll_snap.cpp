#include "platform/ui/scroll_snap.h"

#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace sk {

void SnapScrollContentTo(ScrollRect& scroll, RectTransform& content, RectTransform& target) {
    Canvas::ForceUpdateCanvases();
    content.set_anchoredPosition({0, 0});
    // World positions are read below: bring every rect on the way up to date first.
    content.SettleAncestors();
    target.SettleAncestors();
    const Transform& space = scroll.transform();
    const Vector3 p = space.InverseTransformPoint(content.transform().position());
    const Vector3 t = space.InverseTransformPoint(target.transform().position());
    content.set_anchoredPosition({p.x - t.x, p.y - t.y});
}

}  // namespace sk
