#pragma once
// The transform: local and world pose, parent and ordered children.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace sk {

class Transform;
// A transform's children in order; from the block pool, as the objects themselves.
using TransformList = std::vector<Transform*, PoolAllocator<Transform*>>;

// Position, rotation and scale of a scene object, local to its parent, with the world view derived.
// The world pose is cached: the local values change only through their setters, and a change
// (or a new parent) marks the transform and everything under it dirty, so a clean read is a flag
// test and a dirty one composes with the parent's (cached) pose, exactly as the uncached maths.
class Transform : public Component {
public:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::one();
    };

    const Vector3& localPosition() const { return local_.position; }
    const Quaternion& localRotation() const { return local_.rotation; }
    const Vector3& localScale() const { return local_.scale; }
    // A write of the very same bits changes nothing and leaves the caches below alone.
    void set_localPosition(Vector3 p) {
        if (!SameBits(p, local_.position)) {
            local_.position = p;
            MarkDirty();
        }
    }
    void set_localRotation(Quaternion q) {
        if (!SameBits(q, local_.rotation)) {
            local_.rotation = q;
            MarkDirty();
        }
    }
    void set_localScale(Vector3 s) {
        if (!SameBits(s, local_.scale)) {
            local_.scale = s;
            MarkDirty();
        }
    }

    Transform* parent() const { return parent_; }
    const TransformList& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    int GetSiblingIndex() const;
    // Direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    // Keeps the world pose when worldPositionStays, as an engine does on re-parenting.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    Vector3 position() const { return WorldPose().position; }
    void set_position(Vector3 p);
    Quaternion rotation() const { return WorldPose().rotation; }
    void set_rotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(Vector3 e) { set_rotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return local_.rotation.eulerAngles(); }
    void set_localEulerAngles(Vector3 e) { set_localRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const { return WorldPose().scale; }
    // Position, rotation and lossy scale in the world, in one read.
    const Pose& worldPose() const { return WorldPose(); }
    // Asks for the cached pose's memory ahead of a worldPose() read (loops over many objects).
    void PrefetchPose() const {
        __builtin_prefetch(&pose_);
        __builtin_prefetch(&poseDirty_);
    }
    // Changes whenever the world pose is recomputed: readers that keep a copy compare it.
    uint64_t poseVersion() const {
        WorldPose();
        return poseVersion_;
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void Translate(Vector3 delta) { set_position(position() + delta); }
    void Rotate(Vector3 eulerDegrees) {
        set_localRotation((local_.rotation * Quaternion::Euler(eulerDegrees)).normalized());
    }
    void LookAt(Vector3 worldTarget);

    // ---- change lists
    // Queues this transform on the world's change list `list` whenever its world pose is marked
    // changed (a write of its own or a parent's, a new parent) or SignalChanged is called, once
    // until the list's owner takes it. Reads the pose, so the next change is one it sees.
    void Watch(int list);
    // Something a watching service keeps of this object other than its pose was written.
    void SignalChanged() {
        if (watchedBy_ & ~queuedIn_) QueueChange();
    }
    static constexpr int kChangeLists = 4;

private:
    friend class GameObject;
    friend class World;
    template <class V>
    static bool SameBits(const V& a, const V& b) {
        return std::memcmp(&a, &b, sizeof(V)) == 0;
    }
    const Pose& WorldPose() const {
        if (!poseDirty_) return pose_;
        return ComputeWorldPose();
    }
    const Pose& ComputeWorldPose() const;
    // This transform and its subtree: a dirty transform's children are all dirty, so the walk
    // stops at the first one that already is.
    void MarkDirty();
    void QueueChange();

    Pose local_;
    Transform* parent_ = nullptr;
    TransformList children_;
    mutable Pose pose_;
    mutable bool poseDirty_ = true;
    mutable uint64_t poseVersion_ = 0;  // 0: not computed yet
    // Which change lists watch this transform, which of them hold it now, and where.
    uint8_t watchedBy_ = 0;
    uint8_t queuedIn_ = 0;
    uint32_t queuedAt_[kChangeLists] = {};

public:
    ~Transform() override;
};

}  // namespace sk
