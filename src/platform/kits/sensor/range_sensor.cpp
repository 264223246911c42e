/*
 * Compares the objects one sphere overlap finds with those of the pulse before, puts the new list
 * in place, then calls the bindings for the gained objects and after them for the lost ones.
 * detected_ and entries_ run side by side, one index meaning one object in both, so a change to
 * either must keep them in step. The marks link each find to its old index without searching the
 * list. Update only chooses the moment; Pulse may also be called directly.
 */
#include "platform/kits/sensor/range_sensor.h"

#include <algorithm>

#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace sk {

namespace {

bool Contains(const PooledVector<Ref<GameObject>>& list, const GameObject* go) {
    return std::any_of(list.begin(), list.end(), [go](const Ref<GameObject>& r) { return r.get() == go; });
}

// Order counts as well as content, and lists of different length are unequal, because both ends
// are passed.
bool SameFinds(const PooledVector<PhysicsWorld::OverlapFind>& a, const PooledVector<PhysicsWorld::OverlapFind>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x.sequence == y.sequence && x.object == y.object; });
}

// The root counts as inside itself; the walk goes up through the parents until it meets the root
// or runs out.
bool IsInside(const GameObject* go, const GameObject& root) {
    for (Transform* t = &go->transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

}  // namespace

// Without the null test, a null pointer would match the emptied ref of an object destroyed since
// the last pulse.
bool RangeSensor::IsDetected(const GameObject* go) const { return go && Contains(detected_, go); }

bool RangeSensor::InSight(const GameObject& target) const {
    if (!requireLineOfSight || lineOfSightMask == 0) return true;
    Vector3 from = transform().position();
    Vector3 to = target.transform().position() - from;
    float distance = to.magnitude();
    // Too close to give the ray a direction: the division below needs a distance clear of zero.
    if (distance < 1e-4f) return true;
    RaycastHit hit;
    if (!World::Current().Get<PhysicsWorld>().Raycast(from, to / distance, distance, lineOfSightMask, hit)) return true;
    // Meeting the target itself (or a part of it) is seeing it.
    GameObject* go = hit.gameObject();
    return go && IsInside(go, target);
}

// The previous sensor is put back rather than nullptr, so that when a binding of one sensor makes
// another one pulse, the outer report still names its own sensor afterwards.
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
    lastOverlap_.swap(overlap_);
    World::Current().Get<PhysicsWorld>().OverlapSphereFinds(transform().position(), sensorRange, overlap_,
                                                            detectsOnLayers);
    // Without sight tests or children, the list depends on the finds alone.
    const bool plain = (!requireLineOfSight || lineOfSightMask == 0) && transform().childCount() == 0;
    // Both pulses must be plain: a list that came from sight tests or a child check can't be
    // inferred from equal finds.
    if (plain && lastPlain_ && SameFinds(overlap_, lastOverlap_)) {
        pulsing_ = false;
        return;
    }
    lastPlain_ = plain;
    // Old entries and new finds together bound the objects marked. With 3 entries and 10 finds the
    // bound is 13, and the table gets at least 32 places.
    marks_.Begin(entries_.size() + overlap_.size());
    for (size_t i = 0; i < entries_.size(); ++i) marks_[entries_[i].object].previous = static_cast<int32_t>(i);
    // One look per object, in the order of its first collider.
    GameObject& self = gameObject();
    const bool childless = transform().childCount() == 0;
    found_.clear();
    for (const PhysicsWorld::OverlapFind& f : overlap_) {
        PulseMark& mark = marks_[f.object];
        // An object with several colliders can turn up once for each; only the first is looked at,
        // even if that look rejects the object.
        if (mark.looked()) continue;
        mark.Look();
        // The sensor never detects its own object or anything below it; without children one
        // comparison settles that.
        if (childless ? f.object == &self : IsInside(f.object, self)) continue;
        if (!InSight(*f.object)) continue;
        int32_t previous = mark.previous;
        // Another first collider may mean a newcomer where a destroyed object was: its ref,
        // already empty, tells.
        if (previous >= 0 && entries_[static_cast<size_t>(previous)].firstCollider != f.sequence &&
            detected_[static_cast<size_t>(previous)].get() != f.object)
            previous = -1;
        found_.push_back({{f.object, f.sequence}, previous});
    }

    // A steady scene: the same objects in the same order, nothing to report.
    bool same = found_.size() == detected_.size();
    // Equal sizes and every find at its old index leave no room for a gain, a loss or a new order.
    for (size_t i = 0; same && i < found_.size(); ++i) same = found_[i].previous == static_cast<int32_t>(i);
    if (same) {
        // The object is the same but its first collider may differ, so the entries are still
        // refreshed for the next pulse's comparison.
        for (size_t i = 0; i < found_.size(); ++i) entries_[i] = found_[i].entry;
        pulsing_ = false;
        return;
    }

    // With A, B, C detected and C, D, A found, the previous indices are 2, -1, 0. B is then
    // unmarked and goes to lost_, the new list becomes C, D, A, and D is also copied to gained_.
    kept_.assign(detected_.size(), 0);
    for (const Find& f : found_)
        if (f.previous >= 0) kept_[static_cast<size_t>(f.previous)] = 1;
    gained_.clear();
    lost_.clear();
    for (size_t i = 0; i < detected_.size(); ++i)
        if (!kept_[i]) lost_.push_back(std::move(detected_[i]));
    // The refs of objects still in range move to the new list, in the order found.
    next_.clear();
    nextEntries_.clear();
    for (const Find& f : found_) {
        if (f.previous >= 0) {
            next_.push_back(std::move(detected_[static_cast<size_t>(f.previous)]));
        } else {
            next_.emplace_back(f.entry.object);
            gained_.push_back(next_.back());
        }
        nextEntries_.push_back(f.entry);
    }
    // The new list is in place before anyone hears of it.
    detected_.swap(next_);
    entries_.swap(nextEntries_);
    next_.clear();
    // pulsing_ is still true here, so a Pulse called from a binding returns at once and can't
    // alter the lists these loops walk.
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
    // The small slack lets a sum of frame times that rounds just under the interval still count as
    // reaching it.
    if (sinceLastPulse_ + 1e-5f < pulseInterval) return;
    // Time beyond the interval is dropped, not carried over: at 0.2 s a frame, an interval of 0.5
    // pulses every 0.6 s.
    sinceLastPulse_ = 0;
    Pulse();
}

// A sensor enabled again waits a full interval; its detected list is left as it was, with no loss
// reported.
void RangeSensor::OnDisable() { sinceLastPulse_ = 0; }

void RangeSensor::Describe(TypeBuilder<RangeSensor>& t) {
    t.About("Finds objects within a radius on chosen layers and reports each as it comes and goes.");
    t.Field("sensorRange", &RangeSensor::sensorRange)
        .Doc("Radius searched.", Unit::Metres)
        .Field("detectsOnLayers", &RangeSensor::detectsOnLayers)
        .Doc("Layers of the objects found.")
        .Field("requireLineOfSight", &RangeSensor::requireLineOfSight)
        .Doc("Only objects in plain sight are found.")
        .Field("lineOfSightMask", &RangeSensor::lineOfSightMask)
        .Doc("Layers that block the line of sight.")
        .Field("onDetected", &RangeSensor::onDetected)
        .Doc("Calls made with each object that comes into range.")
        .Field("onLostDetection", &RangeSensor::onLostDetection)
        .Doc("Calls made with each object that leaves the range or is destroyed.")
        .Field("pulseEveryFrame", &RangeSensor::pulseEveryFrame)
        .Doc("Searches every frame.")
        .Field("pulseInterval", &RangeSensor::pulseInterval)
        .Doc("Time between automatic searches; 0 searches only when asked.", Unit::Seconds)
        .Op("Pulse", &RangeSensor::Pulse);
}

}  // namespace sk
