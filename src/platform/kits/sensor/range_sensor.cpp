#include "platform/kits/sensor/range_sensor.h"

#include <algorithm>

#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace sk {

namespace {

bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* go) {
    return std::any_of(list.begin(), list.end(), [go](const Ref<GameObject>& r) { return r.get() == go; });
}

bool IsInside(const GameObject* go, const GameObject& root) {
    for (Transform* t = &go->transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

}  // namespace

bool RangeSensor::IsDetected(const GameObject* go) const { return go && Contains(detected_, go); }

bool RangeSensor::InSight(const GameObject& target) const {
    if (!requireLineOfSight || lineOfSightMask == 0) return true;
    Vector3 from = transform().position();
    Vector3 to = target.transform().position() - from;
    float distance = to.magnitude();
    if (distance < 1e-4f) return true;
    RaycastHit hit;
    if (!World::Current().Get<PhysicsWorld>().Raycast(from, to / distance, distance, lineOfSightMask, hit)) return true;
    // Meeting the target itself (or a part of it) is seeing it.
    GameObject* go = hit.gameObject();
    return go && IsInside(go, target);
}

void RangeSensor::Report(const Binding& binding, const Ref<GameObject>& target) {
    RangeSensor* previous = reporting_;
    reporting_ = this;
    binding.Invoke(Arg{target});
    reporting_ = previous;
}

void RangeSensor::Pulse() {
    // A binding that pulses again would report against a half-updated list.
    if (pulsing_) return;
    pulsing_ = true;
    World::Current().Get<PhysicsWorld>().OverlapSphereNonAlloc(transform().position(), sensorRange, overlap_,
                                                               detectsOnLayers);
    marks_.Begin(detected_.size() + overlap_.size());
    // The last pulse's objects that still live, by their place in its list. A destroyed object's
    // ref is already empty, so a newcomer at its address is not taken for it.
    for (size_t i = 0; i < detected_.size(); ++i)
        if (GameObject* go = detected_[i].get()) marks_[go].previous = static_cast<int32_t>(i);
    // One look per object, in the order of its first collider.
    GameObject& self = gameObject();
    const bool childless = transform().childCount() == 0;
    found_.clear();
    for (Collider* c : overlap_) {
        GameObject* go = &c->gameObject();
        PulseMark& mark = marks_[go];
        if (mark.looked) continue;
        mark.looked = true;
        if (childless ? go == &self : IsInside(go, self)) continue;
        if (!InSight(*go)) continue;
        mark.found = true;
        found_.push_back({go, mark.previous});
    }

    // A steady scene: the same objects in the same order, nothing to report.
    bool same = found_.size() == detected_.size();
    for (size_t i = 0; same && i < found_.size(); ++i) same = found_[i].previous == static_cast<int32_t>(i);
    if (same) {
        pulsing_ = false;
        return;
    }

    gained_.clear();
    lost_.clear();
    for (Ref<GameObject>& r : detected_) {
        GameObject* go = r.get();
        if (!go || !marks_[go].found) lost_.push_back(std::move(r));
    }
    // The refs of objects still in range move to the new list, in the order found.
    next_.clear();
    for (const Find& f : found_) {
        if (f.previous >= 0) {
            next_.push_back(std::move(detected_[static_cast<size_t>(f.previous)]));
        } else {
            next_.emplace_back(f.object);
            gained_.push_back(next_.back());
        }
    }
    // The new list is in place before anyone hears of it.
    detected_.swap(next_);
    next_.clear();
    for (const Ref<GameObject>& r : gained_) Report(onDetected, r);
    for (const Ref<GameObject>& r : lost_) Report(onLostDetection, r);
    gained_.clear();
    lost_.clear();
    pulsing_ = false;
}

void RangeSensor::Update() {
    if (pulseEveryFrame) {
        Pulse();
        return;
    }
    if (pulseInterval <= 0) return;
    sinceLastPulse_ += Time::deltaTime();
    if (sinceLastPulse_ + 1e-5f < pulseInterval) return;
    sinceLastPulse_ = 0;
    Pulse();
}

void RangeSensor::OnDisable() { sinceLastPulse_ = 0; }

void RangeSensor::Describe(TypeBuilder<RangeSensor>& t) {
    t.Field("sensorRange", &RangeSensor::sensorRange)
        .Field("detectsOnLayers", &RangeSensor::detectsOnLayers)
        .Field("requireLineOfSight", &RangeSensor::requireLineOfSight)
        .Field("lineOfSightMask", &RangeSensor::lineOfSightMask)
        .Field("onDetected", &RangeSensor::onDetected)
        .Field("onLostDetection", &RangeSensor::onLostDetection)
        .Field("pulseEveryFrame", &RangeSensor::pulseEveryFrame)
        .Field("pulseInterval", &RangeSensor::pulseInterval)
        .Op("Pulse", &RangeSensor::Pulse);
}

}  // namespace sk
