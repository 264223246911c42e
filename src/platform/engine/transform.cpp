#include "platform/engine/transform.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace sk {

const std::string& Component::name() const { return owner_->name; }
World& Component::world() const { return *owner_->world(); }

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        // For "a/b", the first pass looks for "a" among the children and leaves "b" for the
        // second. Among equal names the first live child is taken, with no return to try another;
        // an empty path gives this transform.
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (!c->gameObject().destroyed() && c->gameObject().name == part) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    MarkDirty();
    if (worldPositionStays) {
        set_position(wp);
        set_rotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        set_localScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
    }
    gameObject().OnParentChanged();
}

namespace {
// Unique over the process, so a version never repeats under a new parent.
uint64_t g_poseVersion = 0;
}  // namespace

// Only a clean pose can be watched without being queued: a watcher reads the pose when it
// starts watching and when it takes the transform off its list, and every pose below a dirty
// one is dirty, so the walk that stops at a dirty transform passes no watched one that changed.
void Transform::MarkDirty() {
    if (poseDirty_) return;
    poseDirty_ = true;
    if (watchedBy_ & ~queuedIn_) QueueChange();
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::Watch(int list) {
    watchedBy_ |= static_cast<uint8_t>(1u << list);
    WorldPose();
}

void Transform::QueueChange() {
    World* w = gameObject().world();
    if (!w) return;
    const unsigned bits = watchedBy_ & ~queuedIn_;
    for (int k = 0; k < kChangeLists; ++k)
        if (bits & (1u << k)) queuedAt_[k] = w->QueueChange(k, this);
    queuedIn_ |= static_cast<uint8_t>(bits);
}

Transform::~Transform() {
    if (!queuedIn_) return;
    if (World* w = gameObject().world())
        for (int k = 0; k < kChangeLists; ++k)
            if (queuedIn_ & (1u << k)) w->ForgetChange(k, queuedAt_[k]);
}

const Transform::Pose& Transform::ComputeWorldPose() const {
    // The same arithmetic, in the same order, as composing the parent chain on every read.
    if (parent_) {
        const Pose& up = parent_->WorldPose();
        pose_.position = up.position + up.rotation * Vector3::Scale(up.scale, local_.position);
        pose_.rotation = (up.rotation * local_.rotation).normalized();
        pose_.scale = Vector3::Scale(up.scale, local_.scale);
    } else {
        pose_ = local_;
    }
    poseDirty_ = false;
    poseVersion_ = ++g_poseVersion;
    return pose_;
}

void Transform::set_position(Vector3 p) { set_localPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::set_rotation(Quaternion q) {
    set_localRotation(parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized());
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Pose& p = WorldPose();
    return p.position + p.rotation * Vector3::Scale(p.scale, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Pose& p = WorldPose();
    Vector3 d = p.rotation.inverse() * (world - p.position);
    Vector3 s = p.scale;
    // An axis with zero scale can't be inverted and yields 0.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

void Transform::LookAt(Vector3 worldTarget) {
    Vector3 d = worldTarget - position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation
    // stays.
    if (d.sqrMagnitude() > 1e-12f) set_rotation(Quaternion::LookRotation(d));
}

}  // namespace sk
