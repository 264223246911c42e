#pragma once
// The range sensor: objects coming into and leaving a radius on chosen layers.
#include <cstdint>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/kits/sensor/pulse_marks.h"
#include "platform/physics/physics_world.h"
#include "platform/reflect/binding.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class Collider;

// Finds objects within a radius on chosen layers, one sphere overlap per pulse, and reports
// each object once as it comes into range and once as it leaves (or is destroyed).
class RangeSensor : public Behaviour {
public:
    float sensorRange = 10;
    LayerMask detectsOnLayers = -1;
    bool requireLineOfSight = false;
    LayerMask lineOfSightMask = 0;  // what blocks the line of sight
    Binding onDetected;             // called with the object found as its argument
    Binding onLostDetection;        // called with the object lost as its argument
    bool pulseEveryFrame = false;
    float pulseInterval = 0;  // seconds between automatic pulses; 0 pulses only when asked

    // The objects in range as of the last pulse, in the order they were found.
    std::vector<Ref<GameObject>> DetectedObjects() const { return {detected_.begin(), detected_.end()}; }
    const PooledVector<Ref<GameObject>>& detected() const { return detected_; }
    bool IsDetected(const GameObject* go) const;

    void Pulse();

    // The sensor whose binding is running, so an operation that takes the target alone can
    // still learn which sensor found it; nullptr outside a report.
    static RangeSensor* reporting() { return reporting_; }

    void Update() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<RangeSensor>& t);

private:
    bool InSight(const GameObject& target) const;
    void Report(const Binding& binding, const Ref<GameObject>& target);

    friend void RegisterKitTypes(TypeRegistry& r);  // declares reporting_ as run state
    static inline RangeSensor* reporting_ = nullptr;

    PooledVector<Ref<GameObject>> detected_;
    // Beside each detected object, its address and the sequence of its first collider in range:
    // a sequence is never reused, so meeting that collider again is meeting that object again,
    // with no need to reach its ref to tell it from a newcomer at a dead object's address.
    struct Entry {
        GameObject* object;
        uint64_t firstCollider;
    };
    PooledVector<Entry> entries_;
    // Reused every pulse so a steady scene allocates nothing. The last pulse's finds are kept:
    // when it ran without sight tests on a sensor without children, finds equal to them give
    // the same list again without any look-up.
    PooledVector<PhysicsWorld::OverlapFind> overlap_, lastOverlap_;
    bool lastPlain_ = false;
    PulseMarks marks_;
    struct Find {
        Entry entry;
        int32_t previous;  // its place in detected_, -1 when it is new
    };
    PooledVector<Find> found_;
    PooledVector<uint8_t> kept_;
    PooledVector<Ref<GameObject>> next_;
    PooledVector<Entry> nextEntries_;
    PooledVector<Ref<GameObject>> gained_;
    PooledVector<Ref<GameObject>> lost_;
    float sinceLastPulse_ = 0;
    bool pulsing_ = false;
};

}  // namespace sk
