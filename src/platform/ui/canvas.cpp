/*
 * Places a screen-covering canvas so that world coordinates under it match screen coordinates, and
 * settles the rects below it again when its size changes. Awake records the size and places the
 * object; LateUpdate places it again and compares the current size with the recorded one. The
 * CanvasGroup queries climb from an object through its parents and combine the enabled groups they
 * meet, until one of them ignores its parents.
 */
#include "platform/ui/canvas.h"

#include "platform/engine/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"

namespace sk {

bool Canvas::coversScreen() const {
    if (renderMode == RenderMode::WorldSpace) return false;
    Transform* p = transform().parent();
    if (!p) return true;
    GameObject& pg = p->gameObject();
    return !RectTransformOf(pg) && !CanvasOf(pg);
}

Canvas* Canvas::rootCanvas() {
    Canvas* top = this;
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (Canvas* c = CanvasOf(p->gameObject())) top = c;
    return top;
}

void Canvas::PlaceOnScreen() {
    if (!coversScreen()) return;
    RectTransform* rt = RectTransformOf(gameObject());
    Vector2 pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
    Vector2 s = size();
    // At 1920 x 1080 with a centre pivot the object goes to (960, 540), so an unscaled canvas has
    // its lower-left corner at (0, 0).
    Vector3 at{s.x * pivot.x, s.y * pivot.y, transform().position().z};
    if (!(transform().position() == at)) transform().set_position(at);
}

void Canvas::Awake() {
    settledSize_ = size();
    PlaceOnScreen();
}

void Canvas::LateUpdate() {
    PlaceOnScreen();
    if (size() == settledSize_) return;
    settledSize_ = size();
    if (RectTransform* rt = RectTransformOf(gameObject())) {
        rt->SettleHierarchy();
        return;
    }
    // Without a rect of its own the canvas still sizes its children, so each child is settled
    // separately.
    for (Transform* c : transform().children())
        if (RectTransform* rt = RectTransformOf(c->gameObject())) rt->SettleHierarchy();
}

void Canvas::ForceUpdateCanvases() {
    World& w = World::Current();
    for (LayoutGroup* g : w.FindObjectsOfType<LayoutGroup>()) g->SetDirty();
    for (LayoutGroup* g : w.FindObjectsOfType<LayoutGroup>()) g->RebuildIfChanged();
}

bool CanvasGroup::AllowInteraction(const GameObject& go) {
    for (Transform* t = &go.transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            // Tested after the group's own flag, so a group that ignores its parents can still
            // refuse.
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

bool CanvasGroup::AllowRaycasts(const GameObject& go) {
    for (Transform* t = &go.transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->blocksRaycasts) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

float CanvasGroup::CombinedAlpha(const GameObject& go) {
    float a = 1;
    for (Transform* t = &go.transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Nested fades multiply: 0.5 under 0.5 gives 0.25.
            a *= Clamp01(g->alpha);
            if (g->ignoreParentGroups) return a;
        }
    }
    return a;
}

}  // namespace sk
