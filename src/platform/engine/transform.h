#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace sk {

// Position, rotation and scale of a scene object, local to its parent, with the world view derived.
// The world pose is cached: a read recomputes it only when this transform's local values or a
// parent's world pose changed since it was taken (the local fields stay plain fields, so the
// check compares them with the values the cache was built from).
class Transform : public Component {
public:
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::one();

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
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
    Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void set_localEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e); }
    Vector3 lossyScale() const { return WorldPose().scale; }
    // Changes whenever the world pose changes: readers that keep a copy compare it.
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
        localRotation = (localRotation * Quaternion::Euler(eulerDegrees)).normalized();
    }
    void LookAt(Vector3 worldTarget);

private:
    friend class GameObject;
    friend class World;
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::one();
    };
    const Pose& WorldPose() const;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // The cached world pose and what it was computed from.
    mutable Pose pose_;
    mutable Pose poseFrom_;  // local values
    mutable const Transform* poseParent_ = nullptr;
    mutable uint64_t poseParentVersion_ = 0;
    mutable uint64_t poseVersion_ = 0;  // 0: not computed yet
};

}  // namespace sk
