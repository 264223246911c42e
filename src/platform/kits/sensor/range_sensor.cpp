/*
 * Keeps a list of the objects around a sensor and reports the differences from one pulse to the
 * next. A pulse gathers colliders in a sphere, reduces them to one entry per object, drops those
 * out of sight, compares the result with the previous list, stores it and then calls the bindings.
 * Pulses come from the per-frame update, from an interval timer or from a direct call. The working
 * vectors are members shared by the whole pulse, so pulses must not overlap.
 */
#include "platform/kits/sensor/range_sensor.h"

#include <algorithm>
#include <functional>

#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace sk {

namespace {

bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* go) {
    return std::any_of(list.begin(), list.end(), [go](const Ref<GameObject>& r) { return r.get() == go; });
}

// Climbs the parent chain from the object itself, so an object counts as inside its own root.
bool IsInside(const GameObject* go, const GameObject& root) {
    for (Transform* t = &go->transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

}  // namespace

bool RangeSensor::IsDetected(const GameObject* go) const { return go && Contains(detected_, go); }

bool RangeSensor::InSight(const GameObject& target) const {
    // An empty mask means nothing can block the view, so the ray is skipped.
    if (!requireLineOfSight || lineOfSightMask == 0) return true;
    Vector3 from = transform().position();
    Vector3 to = target.transform().position() - from;
    float distance = to.magnitude();
    // Also keeps the division below away from a zero length.
    if (distance < 1e-4f) return true;
    RaycastHit hit;
    // The ray ends at the target's position, so meeting nothing on the mask means a clear view.
    if (!World::Current().Get<PhysicsWorld>().Raycast(from, to / distance, distance, lineOfSightMask, hit)) return true;
    // Meeting the target itself (or a part of it) is seeing it.
    GameObject* go = hit.gameObject();
    return go && IsInside(go, target);
}

void RangeSensor::Report(const Binding& binding, const Ref<GameObject>& target) {
    // Saved and restored rather than cleared, because a handler may make another sensor report;
    // once that inner report ends, reporting() names this sensor again.
    RangeSensor* previous = reporting_;
    reporting_ = this;
    binding.Invoke(Arg{target});
    reporting_ = previous;
}

void RangeSensor::Pulse() {
    // A binding that pulses again would report against a half-updated list.
    if (pulsing_) return;
    // Stays set until the last report is done, since the loops below walk gained_ and lost_ while
    // handlers run.
    pulsing_ = true;
    World::Current().Get<PhysicsWorld>().OverlapSphereNonAlloc(transform().position(), sensorRange, overlap_,
                                                               detectsOnLayers);
    // One entry per object, in the order of its first collider: sort by object, keep the
    // first of each run, then restore the overlap's order.
    candidates_.clear();
    for (size_t i = 0; i < overlap_.size(); ++i) {
        GameObject* go = &overlap_[i]->gameObject();
        // Leaves out the sensor's own object and its children, which would otherwise be found by
        // their own colliders.
        if (!IsInside(go, gameObject())) candidates_.emplace_back(go, i);
    }
    // Ties between equal objects are broken by place, so the first entry of each run is the
    // object's earliest collider. Colliders of B, A, B give (B,0), (A,1), (B,2); after both sorts
    // and the removal of duplicates, B at 0 and A at 1 remain. std::less gives pointers a total
    // order, which plain < does not promise.
    auto byObject = [](const auto& a, const auto& b) {
        return std::less<GameObject*>()(a.first, b.first) || (a.first == b.first && a.second < b.second);
    };
    std::sort(candidates_.begin(), candidates_.end(), byObject);
    candidates_.erase(std::unique(candidates_.begin(), candidates_.end(),
                                  [](const auto& a, const auto& b) { return a.first == b.first; }),
                      candidates_.end());
    std::sort(candidates_.begin(), candidates_.end(), [](const auto& a, const auto& b) { return a.second < b.second; });

    found_.clear();
    foundSorted_.clear();
    for (const auto& [go, place] : candidates_) {
        if (!InSight(*go)) continue;
        found_.emplace_back(go);
        foundSorted_.push_back(go);
    }
    std::sort(foundSorted_.begin(), foundSorted_.end(), std::less<GameObject*>());
    // Refs emptied by destruction are left out here; the lost pass below picks them up from
    // detected_ itself.
    detectedSorted_.clear();
    for (const Ref<GameObject>& r : detected_)
        if (r) detectedSorted_.push_back(r.get());
    std::sort(detectedSorted_.begin(), detectedSorted_.end(), std::less<GameObject*>());
    auto in = [](const std::vector<GameObject*>& sorted, GameObject* go) {
        return std::binary_search(sorted.begin(), sorted.end(), go, std::less<GameObject*>());
    };

    // Both lists are completed before the first report, so a handler that changes the scene cannot
    // alter who is reported in this pulse.
    gained_.clear();
    lost_.clear();
    for (const Ref<GameObject>& r : found_)
        if (!in(detectedSorted_, r.get())) gained_.push_back(r);
    // A destroyed object's ref is already empty, so it cannot be mistaken for a newcomer at its address.
    for (const Ref<GameObject>& r : detected_)
        if (!r || !in(foundSorted_, r.get())) lost_.push_back(r);
    // The new list is in place before anyone hears of it.
    detected_.swap(found_);
    // Arrivals are reported before departures. An object destroyed since the last pulse is
    // reported with an empty ref.
    for (const Ref<GameObject>& r : gained_) Report(onDetected, r);
    for (const Ref<GameObject>& r : lost_) Report(onLostDetection, r);
    pulsing_ = false;
}

void RangeSensor::Update() {
    if (pulseEveryFrame) {
        Pulse();
        return;
    }
    if (pulseInterval <= 0) return;
    sinceLastPulse_ += Time::deltaTime();
    // The slack stops float rounding from pushing a due pulse to the next frame.
    if (sinceLastPulse_ + 1e-5f < pulseInterval) return;
    // The overshoot is dropped, not carried over: with an interval of 0.5 and frames of 0.2,
    // pulses fall at 0.6 and 1.2.
    sinceLastPulse_ = 0;
    Pulse();
}

// A sensor enabled again waits a full interval. The detected list is kept, so disabling reports no
// losses and the next pulse compares with the list from before.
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
