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
// RegisterRenderTypes repeats these defaults as the values a run starts from, so change both
// places together.
int g_width = 1920, g_height = 1080;
}
int Display::width() { return g_width; }
int Display::height() { return g_height; }
void Display::SetSize(int w, int h) {
    // At least one pixel each way, so aspect() and the screen conversions never divide by zero:
    // SetSize(0, 720) gives 1 by 720.
    g_width = std::max(1, w);
    g_height = std::max(1, h);
}

// The property name is ignored here and in the setter: every name means the main texture's offset.
Vector2 Material::GetTextureOffset(const std::string&) const { return mainTextureOffset; }
void Material::SetTextureOffset(const std::string&, Vector2 offset) { mainTextureOffset = offset; }

// The visibility pass exists once something can be seen.
void Renderer::Awake() { World::Current().Get<RenderVisibility>(); }

Vector3 Renderer::boundsCenter() const { return transform().position(); }
Vector3 Renderer::boundsSize() const { return Vector3::Scale(size, transform().lossyScale()); }

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.About("A camera looking along its object's forward direction.");
    t.Field("orthographic", &Camera::orthographic)
        .Doc("Draws without perspective.")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Doc("Half the view's height when orthographic.", Unit::Metres)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Doc("Vertical angle of view when in perspective.", Unit::Degrees)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Doc("Distance of the nearest thing drawn.", Unit::Metres)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Doc("Distance of the farthest thing drawn.", Unit::Metres);
}

Camera* Camera::main() { return World::Current().Get<RenderVisibility>().MainCamera(); }

Camera* RenderVisibility::MainCamera() {
    // A tagged camera wins wherever it stands in the list; this one is the fallback, and stays
    // null when there are no candidates.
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
    // Half the view's height at the point's depth: 60 degrees at depth 10 gives 10 * tan(30) =
    // 5.77. The floor on depth prevents a division by zero at the camera and a mirrored image
    // behind it; callers recognise such points by the returned z.
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * kDeg2Rad) * std::max(local.z, 1e-4f);
    float halfW = halfH * aspect();
    float sx = (local.x / halfW * 0.5f + 0.5f) * static_cast<float>(Display::width());
    float sy = (local.y / halfH * 0.5f + 0.5f) * static_cast<float>(Display::height());
    return {sx, sy, local.z};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    // Undoes the mapping of WorldToScreenPoint, from pixels to -1..1: x = 1440 on a width of 1920
    // gives 0.5.
    float nx = screen.x / static_cast<float>(Display::width()) * 2 - 1;
    float ny = screen.y / static_cast<float>(Display::height()) * 2 - 1;
    Quaternion r = transform().rotation();
    if (orthographic) {
        // Orthographic rays are parallel, so the pixel moves the origin and not the direction.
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

namespace {
// Passes a loose renderer must find it unchanged before it may rest, and how many such
// renderers make it worth building the resting ones again.
constexpr uint8_t kQuietPasses = 3;
constexpr size_t kJoinAtOnce = 64;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void RenderVisibility::Tell(Renderer& r, bool seen) {
    r.visible_ = seen;
    // Copied first: a behaviour told may add or remove components.
    r.gameObject().GetComponents(told_);
    for (Behaviour* b : told_) {
        if (!b->isActiveAndEnabled() && seen) continue;
        if (seen) b->OnBecameVisible();
        else b->OnBecameInvisible();
    }
}

void RenderVisibility::CheckEach(const std::vector<Renderer*>& renderers, size_t from,
                                 const std::vector<Camera*>& cameras) {
    for (size_t i = from; i < renderers.size(); ++i) {
        Renderer* r = renderers[i];
        bool seen = false;
        if (r->isActiveAndEnabled()) {
            CheckLoose(*r);
            seen = r->seenNow_;
        } else {
            r->checkedViews_ = 0;
        }
        if (seen == r->visible_) continue;
        Tell(*r, seen);
        // A behaviour told may have moved or set up a camera: the renderers after this one
        // are checked against the cameras as they are now.
        if (TakeViews(cameras)) ++viewsVersion_;
    }
}

bool RenderVisibility::CheckLoose(Renderer& r) {
    // The answer of the last check stands while the renderer's pose and size and every
    // camera's view are what that check read.
    const uint64_t pose = r.transform().poseVersion();
    const bool same = r.checkedPose_ == pose && std::memcmp(&r.checkedSize_, &r.size.get(), sizeof(Vector3)) == 0;
    r.transform().Watch(changeList_);
    r.quietPasses_ = same ? static_cast<uint8_t>(std::min<int>(r.quietPasses_ + 1, 255)) : 0;
    if (same && r.checkedViews_ == viewsVersion_) {
        r.seenNow_ = r.visible_;
        return false;
    }
    // The bounds follow from the pose and the size alone.
    if (!same) {
        r.checkedCenter_ = r.boundsCenter();
        r.checkedRadius_ = r.boundsSize().magnitude() * 0.5f;
        r.checkedPose_ = pose;
        r.checkedSize_ = r.size;
    }
    bool seen = false;
    for (const CameraView& v : views_)
        if (v.SeesSphere(r.checkedCenter_, r.checkedRadius_)) {
            seen = true;
            break;
        }
    r.checkedViews_ = viewsVersion_;
    r.seenNow_ = seen;
    return seen != r.visible_;
}

bool RenderVisibility::Rests(const Renderer& r) {
    const int32_t slot = r.restSlot_;
    auto& members = resting_.members();
    return slot >= 0 && static_cast<size_t>(slot) < members.size() &&
           members[static_cast<size_t>(slot)].renderer == &r && members[static_cast<size_t>(slot)].live;
}

bool RenderVisibility::Unrest(Renderer& r) {
    const bool rested = Rests(r);
    if (rested) resting_.Remove(r.restSlot_);
    r.restSlot_ = -1;
    return rested;
}

void RenderVisibility::Reconcile(const std::vector<Renderer*>& renderers) {
    ++stamp_;
    loose_.clear();
    auto& members = resting_.members();
    for (size_t i = 0; i < renderers.size(); ++i) {
        Renderer* r = renderers[i];
        r->listIndex_ = static_cast<uint32_t>(i);
        const bool rests = Rests(*r);
        if (!r->isActiveAndEnabled()) {
            if (rests) Unrest(*r);
            r->restSlot_ = -1;
            r->checkedViews_ = 0;
            if (r->visible_) flips_.push_back(r);
            continue;
        }
        if (rests) members[static_cast<size_t>(r->restSlot_)].stamp = stamp_;
        else {
            r->restSlot_ = -1;
            loose_.push_back(r);
        }
    }
    // Members no longer listed (destroyed, or off the scene) leave without being touched.
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i].live && members[i].stamp != stamp_) resting_.Remove(static_cast<int32_t>(i));
}

void RenderVisibility::GatherResting() {
    size_t quiet = 0;
    for (Renderer* r : loose_)
        if (r->quietPasses_ >= kQuietPasses && r->seenNow_ == r->visible_) ++quiet;
    if (quiet < kJoinAtOnce || quiet * 8 < resting_.liveCount()) return;
    std::vector<RestingRenderers::Member> members;
    members.reserve(resting_.liveCount() + quiet);
    for (const RestingRenderers::Member& m : resting_.members())
        if (m.live) members.push_back(m);
    size_t kept = 0;
    for (Renderer* r : loose_) {
        if (r->quietPasses_ >= kQuietPasses && r->seenNow_ == r->visible_ && Finite(r->checkedCenter_) &&
            std::isfinite(r->checkedRadius_)) {
            members.push_back({r, r->checkedCenter_, r->checkedRadius_, stamp_, true});
            continue;
        }
        loose_[kept++] = r;
    }
    loose_.resize(kept);
    resting_.Build(std::move(members));
}

// Renderers that rest are answered by groups (see RestingRenderers); the others are checked
// one by one. Every answer is worked out before any behaviour is told, then the behaviours are
// told in the order of the list, as one check after another would; should a behaviour told
// move a renderer, change a camera or switch anything, the renderers after it are checked
// again one by one against the scene as it is then.
void RenderVisibility::LateFrame() {
    const auto& cameras = cameras_.Get(world());
    if (TakeViews(cameras)) ++viewsVersion_;
    const auto& renderers = renderers_.Get(world(), true);
    const ComponentTypeId rendererType = TypeIdOf<Renderer>();
    flips_.clear();
    if (const auto version = world().typeVersion(rendererType); !reconciled_ || version != listVersion_) {
        Reconcile(renderers);
        listVersion_ = version;
        reconciled_ = true;
    }
    world().TakeChanges(changeList_, changed_);
    for (Transform* t : changed_) {
        t->worldPose();  // read, so its next change is queued again
        for (auto& c : t->gameObject().components())
            // A member rests only while listed and switched on, so it goes on being checked.
            if (auto* r = c->As<Renderer>(); r && r->restSlot_ >= 0 && Unrest(*r)) loose_.push_back(r);
    }
    for (Renderer* r : loose_)
        if (CheckLoose(*r)) flips_.push_back(r);
    GatherResting();
    resting_.Walk(views_, viewsVersion_, flips_);
    if (flips_.empty()) return;
    std::sort(flips_.begin(), flips_.end(),
              [](const Renderer* a, const Renderer* b) { return a->listIndex_ < b->listIndex_; });
    for (Renderer* r : flips_) {
        Tell(*r, !r->visible_);
        const bool views = TakeViews(cameras);
        if (views) ++viewsVersion_;
        if (views || world().HasChanges(changeList_) || world().typeVersion(rendererType) != listVersion_) {
            for (size_t i = r->listIndex_ + 1; i < renderers.size(); ++i) renderers[i]->checkedViews_ = 0;
            CheckEach(renderers, r->listIndex_ + 1, cameras);
            resting_.MarkAllStale();
            reconciled_ = false;
            return;
        }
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
