#include "frontend/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frontend/run_observer.h"
#include "platform/engine/world.h"
#include "platform/kits/effects/blur_effect.h"
#include "platform/render/gui.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/screens/screen.h"

namespace sk {

namespace {

// The rect's screen box: its corners through the object's world pose (a screen canvas places
// world coordinates on the screen's pixels).
bool ScreenBox(const GameObject& go, float& x0, float& y0, float& x1, float& y1) {
    RectTransform* rt = RectTransformOf(go);
    if (!rt) return false;
    const Rect r = rt->rect();
    const Transform::Pose& pose = go.transform().worldPose();
    x0 = y0 = 1e30f;
    x1 = y1 = -1e30f;
    const float xs[2] = {r.x, r.x + r.width}, ys[2] = {r.y, r.y + r.height};
    for (float lx : xs)
        for (float ly : ys) {
            const Vector3 p = pose.position + pose.rotation * Vector3{lx * pose.scale.x, ly * pose.scale.y, 0};
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    return x1 > x0 && y1 > y0;
}

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Grey(Color c) {
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {l * 0.8f + 0.1f, l * 0.8f + 0.1f, l * 0.8f + 0.1f, c.a * 0.7f};
}

}  // namespace

namespace {

// A rect the content left as it comes (100 x 100 at the parent's centre): the content lays out
// most of its UI this way, so the window places such objects itself (see LayOut).
bool Unplaced(const GameObject& go) {
    RectTransform* rt = RectTransformOf(go);
    if (!rt) return false;
    const Vector2 half{0.5f, 0.5f};
    return rt->anchorMin() == half && rt->anchorMax() == half && rt->pivot() == half &&
           rt->sizeDelta() == Vector2{100, 100} && rt->anchoredPosition() == Vector2{};
}

bool IsItem(const GameObject& go) {
    return go.GetComponent<Image>() || go.GetComponent<Text>() || go.GetComponent<Button>() ||
           go.GetComponent<Toggle>() || go.GetComponent<Slider>() || go.GetComponent<RawImage>();
}

bool NameHas(const GameObject& go, const char* part) { return go.name.find(part) != std::string::npos; }

}  // namespace

void UiRenderer::DrawItem(GameObject& go, float alpha, Pointer pointer, Box b) {
    const float x0 = b.x0, y0 = b.y0, x1 = b.x1, y1 = b.y1;
    Button* button = go.GetComponent<Button>();
    Toggle* toggle = go.GetComponent<Toggle>();
    bool refused = false, pressed = false;
    if (button && button->enabled()) {
        refused = !button->CheckTap().accepted;
        pressed = !refused && pointer.down && pointer.at.x >= x0 && pointer.at.x < x1 && pointer.at.y >= y0 &&
                  pointer.at.y < y1;
    }
    bool raycast = false;
    if (auto* img = go.GetComponent<Image>(); img && img->enabled()) {
        Color c = WithAlpha(img->color, alpha);
        if (pressed) c = Shade(c, 0.7f);
        if (refused) c = Grey(c);
        // A filled image (a bar) shows its share from the left.
        const float fill = img->fillAmount();
        batch_.Rect(x0, y0, x0 + (x1 - x0) * fill, y1, c);
        if (button) batch_.Frame(x0, y0, x1, y1, 3, WithAlpha({0.15f, 0.15f, 0.2f, 0.8f}, alpha));
        if (!img->sprite().empty() && img->sprite() != "White" && x1 - x0 > 48 && y1 - y0 > 24)
            batch_.Text(img->sprite(), x0 + 4, y0 + 2, x1 - 4, y0 + 20, 14,
                        WithAlpha({0.1f, 0.1f, 0.1f, 1}, 0.55f * alpha * img->color.a), false, TextAlign::Left);
        raycast = img->raycastTarget;
    }
    if (auto* raw = go.GetComponent<RawImage>(); raw && raw->enabled()) {
        batch_.Rect(x0, y0, x1, y1, WithAlpha(raw->color, alpha));
        raycast = raycast || raw->raycastTarget;
    }
    if (auto* slider = go.GetComponent<Slider>(); slider && slider->enabled() && go.transform().childCount() == 0) {
        batch_.Rect(x0, y0, x1, y1, WithAlpha({0.2f, 0.2f, 0.25f, 0.8f}, alpha));
        batch_.Rect(x0, y0, x0 + (x1 - x0) * slider->normalizedValue(), y1, WithAlpha({0.3f, 0.7f, 1, 1}, alpha));
    }
    if (toggle && toggle->enabled()) {
        const float s = std::min(x1 - x0, y1 - y0) * 0.5f;
        const float cx = x0 + s, cy = (y0 + y1) * 0.5f;
        batch_.Frame(cx - s * 0.6f, cy - s * 0.6f, cx + s * 0.6f, cy + s * 0.6f, 3, WithAlpha(Color::white(), alpha));
        if (toggle->isOn())
            batch_.Rect(cx - s * 0.35f, cy - s * 0.35f, cx + s * 0.35f, cy + s * 0.35f,
                        WithAlpha({0.3f, 0.9f, 0.4f, 1}, alpha));
    }
    if (auto* text = go.GetComponent<Text>(); text && text->enabled()) {
        Color c = WithAlpha(text->color, alpha);
        // A label inside a refused button greys with it.
        if (Button* parent = go.GetComponentInParent<Button>(); parent && !parent->CheckTap().accepted) c = Grey(c);
        // The size a Text comes with (14) is far too small on a 1920-pixel canvas; content that
        // means a size authors one.
        const float size = text->fontSize == 14 ? 40.0f : static_cast<float>(text->fontSize);
        batch_.Text(text->text, x0, y0, x1, y1, size, c, text->font == "Bold");
        raycast = raycast || text->raycastTarget;
    } else if (button && !go.GetComponentInChildren<Text>()) {
        // A button without a label of its own is named by its object.
        Color c = WithAlpha({0.08f, 0.08f, 0.1f, 1}, alpha);
        if (refused) c = Grey(c);
        batch_.Text(go.name, x0 + 6, y0 + 4, x1 - 6, y1 - 4, 34, c, true);
    }
    drawn_.push_back({&go, b});
    if (raycast || button || toggle) {
        UiHit h{x0, y0, x1, y1, nullptr, nullptr};
        h.button = go.GetComponentInParent<Button>();
        h.toggle = go.GetComponentInParent<Toggle>();
        hits_.push_back(h);
    }
}

void UiRenderer::DrawTree(GameObject& go, float alpha, Pointer pointer, Box shown, Box engine) {
    if (!go.activeInHierarchy()) return;
    if (auto* group = go.GetComponent<CanvasGroup>(); group && group->enabled())
        alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    if (Canvas* c = CanvasOf(go); c && !c->enabled()) return;
    if (alpha > 0.001f && shown.x1 > shown.x0 && shown.y1 > shown.y0) {
        // A screen with no picture of its own gets a dark backdrop, so its labels read.
        if (backdrops_ && go.GetComponent<Screen>() && !go.GetComponent<Image>())
            batch_.Rect(shown.x0, shown.y0, shown.x1, shown.y1, WithAlpha({0.08f, 0.1f, 0.14f, 0.6f}, alpha));
        DrawItem(go, alpha, pointer, shown);
    }

    // Children the content placed keep their place relative to this object; the others are laid
    // out in it: screens and panels fill it, a title takes the top, bars the top strip, and the
    // rest share a grid (labels and icons inside a button fill the button).
    // Reserved up front, so the lists of shallower levels stay where they are while deeper
    // levels are added.
    if (depth_ >= kMaxDepth) return;
    if (unplaced_.size() <= depth_) unplaced_.resize(depth_ + 1);
    std::vector<GameObject*>& loose = unplaced_[depth_];
    loose.clear();
    const float ew = std::max(engine.x1 - engine.x0, 1e-3f), eh = std::max(engine.y1 - engine.y0, 1e-3f);
    const float kx = (shown.x1 - shown.x0) / ew, ky = (shown.y1 - shown.y0) / eh;
    const bool itemParent = IsItem(go) && go.GetComponent<Canvas>() == nullptr;
    ++depth_;
    for (Transform* t : go.transform().children()) {
        GameObject& child = t->gameObject();
        if (!child.activeInHierarchy()) continue;
        Box e;
        if (!ScreenBox(child, e.x0, e.y0, e.x1, e.y1)) e = engine;
        if (!Unplaced(child)) {
            const Box s{shown.x0 + (e.x0 - engine.x0) * kx, shown.y0 + (e.y0 - engine.y0) * ky,
                        shown.x0 + (e.x1 - engine.x0) * kx, shown.y0 + (e.y1 - engine.y0) * ky};
            DrawTree(child, alpha, pointer, s, e);
            continue;
        }
        if (itemParent) {
            const bool label = child.GetComponent<Text>() != nullptr;
            const float ix = label ? 0.04f : 0.18f, iy = label ? 0.06f : 0.18f;
            const float w = shown.x1 - shown.x0, h = shown.y1 - shown.y0;
            DrawTree(child, alpha, pointer,
                     {shown.x0 + w * ix, shown.y0 + h * iy, shown.x1 - w * ix, shown.y1 - h * iy}, e);
            continue;
        }
        const bool container = !IsItem(child) || child.GetComponent<Canvas>();
        const float w = shown.x1 - shown.x0, h = shown.y1 - shown.y0;
        if (container && (NameHas(child, "Bar") || NameHas(child, "Top"))) {
            DrawTree(child, alpha, pointer, {shown.x0, shown.y1 - h * 0.1f, shown.x1, shown.y1}, e);
        } else if (container && (child.GetComponent<Screen>() || go.GetComponent<Canvas>())) {
            // A screen, or a panel straight under the canvas, covers it below the top strip.
            DrawTree(child, alpha, pointer, {shown.x0, shown.y0, shown.x1, shown.y1 - h * 0.1f}, e);
        } else if (child.GetComponent<Text>() && !child.GetComponent<Button>() &&
                   (NameHas(child, "Title") || NameHas(child, "Name") || NameHas(child, "Header"))) {
            DrawTree(child, alpha, pointer,
                     {shown.x0 + w * 0.05f, shown.y1 - h * 0.2f, shown.x1 - w * 0.05f, shown.y1 - h * 0.04f}, e);
        } else {
            loose.push_back(&child);
        }
    }
    const Transform* up = go.transform().parent();
    const bool panel = go.GetComponent<Screen>() || (up && up->gameObject().GetComponent<Canvas>());
    if (!loose.empty() && !backdrops_ && panel) {
        // Over a world a screen keeps the view clear: its labels in a row along the top, its
        // buttons and pictures in a row along the bottom, as a phone's HUD stands at the edges.
        const float w = shown.x1 - shown.x0, h = shown.y1 - shown.y0;
        for (int pass = 0; pass < 2; ++pass) {
            int n = 0;
            for (GameObject* c : loose) n += (c->GetComponent<Text>() && !c->GetComponent<Button>()) == (pass == 0);
            if (n == 0) continue;
            const float y0 = pass == 0 ? shown.y0 + h * 0.76f : shown.y0 + h * 0.03f;
            const float y1 = pass == 0 ? shown.y0 + h * 0.88f : shown.y0 + h * 0.17f;
            const float cw = w * 0.96f / static_cast<float>(n);
            int i = 0;
            for (size_t k = 0; k < loose.size(); ++k) {
                GameObject* child = loose[k];
                if ((child->GetComponent<Text>() && !child->GetComponent<Button>()) != (pass == 0)) continue;
                const float cx = shown.x0 + w * 0.02f + cw * (static_cast<float>(i++) + 0.5f);
                const float iw = std::min(cw * 0.9f, 380.0f) * 0.5f;
                Box e;
                if (!ScreenBox(*child, e.x0, e.y0, e.x1, e.y1)) e = engine;
                DrawTree(*child, alpha, pointer, {cx - iw, y0, cx + iw, y1}, e);
            }
        }
    } else if (!loose.empty()) {
        const int n = static_cast<int>(loose.size());
        const float w = shown.x1 - shown.x0, h = shown.y1 - shown.y0;
        // A strip lays its items in a row, anything else in columns of up to five; a group of
        // items (a container) takes twice the height of one item.
        const bool strip = w > 4 * h;
        const int cols = strip ? n : n <= 5 ? 1 : (n + 4) / 5;
        const int rows = (n + cols - 1) / cols;
        const float ax0 = shown.x0 + w * 0.05f, ax1 = shown.x1 - w * 0.05f;
        const float ay1 = shown.y1 - h * (strip ? 0.05f : n == 1 ? 0.1f : 0.22f), ay0 = shown.y0 + h * 0.05f;
        const float cw = (ax1 - ax0) / static_cast<float>(cols);
        float weights = 0;
        for (int i = 0; i < rows && cols == 1; ++i) weights += IsItem(*loose[static_cast<size_t>(i)]) ? 1.0f : 2.0f;
        if (cols != 1) weights = static_cast<float>(rows);
        float y = ay1;
        for (int i = 0; i < n; ++i) {
            const int col = i / rows, row = i % rows;
            GameObject* child = loose[static_cast<size_t>(i)];
            const bool group = !IsItem(*child);
            const float weight = cols == 1 && group ? 2.0f : 1.0f;
            const float ch = (ay1 - ay0) * weight / weights;
            if (row == 0) y = ay1;
            const float cx = ax0 + cw * (static_cast<float>(col) + 0.5f);
            const float cy = y - ch * 0.5f;
            y -= ch;
            const float iw = group ? cw * 0.5f : std::min(cw * 0.9f, 560.0f) * 0.5f;
            const float ih = group ? ch * 0.5f : std::min(ch * 0.8f, 120.0f) * 0.5f;
            // Re-reads the child's engine box: the scratch list of a deeper level is reused.
            Box e;
            if (!ScreenBox(*child, e.x0, e.y0, e.x1, e.y1)) e = engine;
            DrawTree(*child, alpha, pointer, {cx - iw, cy - ih, cx + iw, cy + ih}, e);
        }
    }
    --depth_;
}

void UiRenderer::DrawOverlays(World& world, RunObserver* observer, float w, float h) {
    // The blur of the camera effects, shown as a frosted veil over the world.
    float blur = 0;
    world.CollectObjectsOfType(blurs_);
    for (BlurEffect* b : blurs_) blur = std::max(blur, b->blurAmount);
    if (blur > 0) batch_.Rect(0, 0, w, h, {0.85f, 0.88f, 0.92f, std::min(0.75f, blur * 0.12f)});
    // The overlay pass (OnGUI): rects measured from the top of the screen.
    if (auto* overlay = world.Find<Overlay>())
        for (const OverlayDraw& d : overlay->draws())
            batch_.Rect(d.rect.x, h - d.rect.y - d.rect.height, d.rect.x + d.rect.width, h - d.rect.y, d.color);
    adClose_ = false;
    if (!observer) return;
    const double now = world.unscaledTime();
    if (observer->bannerShown()) {
        batch_.Rect(w * 0.2f, 0, w * 0.8f, 90, {0.1f, 0.1f, 0.12f, 0.92f});
        batch_.Frame(w * 0.2f, 0, w * 0.8f, 90, 2, {1, 0.8f, 0.2f, 1});
        batch_.Text("Ad banner", w * 0.2f, 0, w * 0.8f, 90, 32, {1, 0.85f, 0.3f, 1}, true);
    }
    const std::string& ad = observer->fullScreenAd();
    if (!ad.empty()) {
        batch_.Rect(0, 0, w, h, {0.06f, 0.06f, 0.1f, 0.97f});
        const bool rewarded = ad == "rewarded";
        batch_.Text(rewarded ? "Rewarded video" : "Interstitial ad", 0, h * 0.45f, w, h * 0.7f, 90, {1, 0.85f, 0.3f, 1},
                    true);
        if (rewarded) {
            const double left = std::max(0.0, 5.0 - (now - observer->fullScreenSince()));
            char buf[64];
            std::snprintf(buf, sizeof buf, "reward in %d s", static_cast<int>(std::ceil(left)));
            batch_.Text(buf, 0, h * 0.3f, w, h * 0.42f, 54, Color::white(), false);
        }
        closeX0_ = w - 150, closeY0_ = h - 150, closeX1_ = w - 30, closeY1_ = h - 30;
        batch_.Rect(closeX0_, closeY0_, closeX1_, closeY1_, {0.85f, 0.85f, 0.85f, 1});
        batch_.Text("X", closeX0_, closeY0_, closeX1_, closeY1_, 70, {0.1f, 0.1f, 0.1f, 1}, true);
        adClose_ = true;
    }
    float y = 160;
    for (const ToastShown& t : observer->toasts(now)) {
        const float tw = std::min(w * 0.8f, batch_.atlas().Measure(t.text, false) * 36 / GlyphAtlas::kPixelSize + 60);
        batch_.Rect((w - tw) * 0.5f, y, (w + tw) * 0.5f, y + 70, {0.15f, 0.15f, 0.15f, 1});
        batch_.Text(t.text, (w - tw) * 0.5f + 20, y, (w + tw) * 0.5f - 20, y + 70, 36, Color::white(), false);
        y += 90;
    }
}

void UiRenderer::Draw(World& world, RunObserver* observer, Pointer pointer, float w, float h, bool overWorld) {
    backdrops_ = !overWorld;
    hits_.clear();
    drawn_.clear();
    world.CollectObjectsOfType(canvases_);
    // In sorting order, equal orders in scene order: an insertion sort, stable without the
    // scratch buffer std::stable_sort allocates every frame (there are a handful of canvases).
    for (size_t i = 1; i < canvases_.size(); ++i)
        for (size_t k = i; k > 0 && canvases_[k]->sortingOrder < canvases_[k - 1]->sortingOrder; --k)
            std::swap(canvases_[k], canvases_[k - 1]);
    depth_ = 0;
    unplaced_.reserve(kMaxDepth);
    for (Canvas* c : canvases_) {
        if (!c->coversScreen() || !c->enabled()) continue;
        Box e;
        if (!ScreenBox(c->gameObject(), e.x0, e.y0, e.x1, e.y1)) e = {0, 0, w, h};
        DrawTree(c->gameObject(), 1, pointer, {0, 0, w, h}, e);
    }
    DrawOverlays(world, observer, w, h);
    batch_.Flush(w, h);
}

const UiHit* UiRenderer::HitAt(Vector2 p) const {
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
        if (p.x >= it->x0 && p.x < it->x1 && p.y >= it->y0 && p.y < it->y1) return &*it;
    return nullptr;
}

const UiHit* UiRenderer::HitOf(const std::string& path) const {
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
        const GameObject* go = it->button   ? &it->button->gameObject()
                               : it->toggle ? &it->toggle->gameObject()
                                            : nullptr;
        if (go && go->path() == path) return &*it;
    }
    return nullptr;
}

const UiRenderer::Box* UiRenderer::BoxOf(const std::string& path) const {
    for (const auto& [go, box] : drawn_)
        if (go->path() == path) return &box;
    return nullptr;
}

bool UiRenderer::InAdClose(Vector2 p) const {
    return adClose_ && p.x >= closeX0_ && p.x < closeX1_ && p.y >= closeY0_ && p.y < closeY1_;
}

}  // namespace sk
