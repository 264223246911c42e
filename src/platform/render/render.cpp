#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/world.h"
#include "platform/register_platform_types.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/gui.h"
#include "platform/render/render_visibility.h"
#include "platform/render/renderer.h"

namespace sk {

namespace {
int g_width = 1920, g_height = 1080;
}
int Display::width() { return g_width; }
int Display::height() { return g_height; }
void Display::SetSize(int w, int h) {
    g_width = std::max(1, w);
    g_height = std::max(1, h);
}

Vector2 Material::GetTextureOffset(const std::string&) const { return mainTextureOffset; }
void Material::SetTextureOffset(const std::string&, Vector2 offset) { mainTextureOffset = offset; }

// The visibility pass exists once something can be seen.
void Renderer::Awake() { World::Current().Get<RenderVisibility>(); }

Vector3 Renderer::boundsCenter() const { return transform().position(); }
Vector3 Renderer::boundsSize() const { return Vector3::Scale(size, transform().lossyScale()); }

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane);
}

Camera* Camera::main() { return World::Current().Get<RenderVisibility>().MainCamera(); }

Camera* RenderVisibility::MainCamera() {
    Camera* first = nullptr;
    for (Camera* c : mainCandidates_.Get(world())) {
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const { return static_cast<float>(Display::width()) / static_cast<float>(Display::height()); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 local = transform().rotation().inverse() * (world - transform().position());
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * kDeg2Rad) * std::max(local.z, 1e-4f);
    float halfW = halfH * aspect();
    float sx = (local.x / halfW * 0.5f + 0.5f) * static_cast<float>(Display::width());
    float sy = (local.y / halfH * 0.5f + 0.5f) * static_cast<float>(Display::height());
    return {sx, sy, local.z};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    float nx = screen.x / static_cast<float>(Display::width()) * 2 - 1;
    float ny = screen.y / static_cast<float>(Display::height()) * 2 - 1;
    Quaternion r = transform().rotation();
    if (orthographic) {
        Vector3 offset{nx * orthographicSize * aspect(), ny * orthographicSize, 0};
        return {transform().position() + r * offset, r * Vector3::forward()};
    }
    float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    Vector3 dir{nx * t * aspect(), ny * t, 1};
    return {transform().position(), (r * dir).normalized()};
}

float Camera::HalfViewSlope() const {
    // Asked per renderer per frame; the field of view seldom changes.
    if (!(slopeOf_ == fieldOfView)) {
        slopeOf_ = fieldOfView;
        slope_ = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    }
    return slope_;
}

CameraView Camera::View() const {
    const Transform::Pose& pose = transform().worldPose();
    CameraView v;
    v.position = pose.position;
    v.toLocal = pose.rotation.inverse();
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    v.orthographic = orthographic;
    if (orthographic) v.orthographicSize = orthographicSize;
    else v.halfViewSlope = HalfViewSlope();
    v.aspect = aspect();
    return v;
}

bool CameraView::SeesSphere(Vector3 center, float radius) const {
    Vector3 local = toLocal * (center - position);
    if (local.z + radius < nearClip || local.z - radius > farClip) return false;
    float halfH = orthographic ? orthographicSize : halfViewSlope * std::max(local.z, 0.0f);
    float halfW = halfH * aspect;
    return std::fabs(local.x) <= halfW + radius && std::fabs(local.y) <= halfH + radius;
}

bool RenderVisibility::TakeViews(const std::vector<Camera*>& cameras) {
    views_.clear();
    for (Camera* c : cameras) views_.push_back(c->View());
    if (views_ == lastViews_) return false;
    lastViews_ = views_;
    return true;
}

void RenderVisibility::LateFrame() {
    const auto& cameras = cameras_.Get(world());
    if (TakeViews(cameras)) ++viewsVersion_;
    for (Renderer* r : renderers_.Get(world(), true)) {
        bool seen = false;
        if (r->isActiveAndEnabled()) {
            // The answer of the last check stands while the renderer's pose and size and every
            // camera's view are what that check read.
            const uint64_t pose = r->transform().poseVersion();
            const bool same = r->checkedPose_ == pose && std::memcmp(&r->checkedSize_, &r->size, sizeof r->size) == 0;
            if (same && r->checkedViews_ == viewsVersion_) {
                seen = r->visible_;
            } else {
                // The bounds follow from the pose and the size alone.
                if (!same) {
                    r->checkedCenter_ = r->boundsCenter();
                    r->checkedRadius_ = r->boundsSize().magnitude() * 0.5f;
                    r->checkedPose_ = pose;
                    r->checkedSize_ = r->size;
                }
                for (const CameraView& v : views_)
                    if (v.SeesSphere(r->checkedCenter_, r->checkedRadius_)) {
                        seen = true;
                        break;
                    }
                r->checkedViews_ = viewsVersion_;
            }
        } else {
            r->checkedViews_ = 0;
        }
        if (seen == r->visible_) continue;
        r->visible_ = seen;
        // Copied first: a behaviour told may add or remove components.
        r->gameObject().GetComponents(told_);
        for (Behaviour* b : told_) {
            if (!b->isActiveAndEnabled() && seen) continue;
            if (seen) b->OnBecameVisible();
            else b->OnBecameInvisible();
        }
        // A behaviour told may have moved or set up a camera: the renderers after this one
        // are checked against the cameras as they are now.
        if (TakeViews(cameras)) ++viewsVersion_;
    }
}

void GUI::DrawTexture(ScreenRect rect, const Texture2D& texture) {
    World::Current().Get<Overlay>().Add({rect, texture.DrawnPixel(0, 0)});
}

void RegisterRenderTypes(TypeRegistry& r) {
    // Run state: the screen size a run (or a test) set is the default again at the next.
    r.DeclareRunValue("Display.width", g_width, 1920);
    r.DeclareRunValue("Display.height", g_height, 1080);

    SK_RECORD(r, Material);
    SK_COMPONENT(r, Camera);
    SK_COMPONENT(r, Renderer);
    SK_COMPONENT(r, MeshRenderer);
    SK_COMPONENT(r, SpriteRenderer);
}

}  // namespace sk
