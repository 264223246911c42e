#include "shooting/kdr_sensore.h"

#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "shooting/sensor_interfaces.h"

namespace sk {

void KDR_Sensore::Awake() { Instance() = this; }

void KDR_Sensore::Update() {
    if (!AutoPulseEnabled) return;
    // The timer starts at 0, so the first enabled frame pulses at once; with an interval of 3 the
    // next pulse follows when 3 seconds of frame time are used up.
    if (timer <= 0) {
        Puls();
        timer = AutoPulseInterval;
    } else {
        timer -= Time::deltaTime();
    }
}

void KDR_Sensore::Puls() {
    // Everything marked by the last pulse is reset first, a repeated entry as often as it stands.
    for (const Ref<GameObject>& marked : DetectedObjectsByOuterRadious)
        if (marked)
            if (auto* detected = marked->GetComponent<ISensorDetectedKDR>()) detected->RemovedFromDection();
    DetectedObjectsByOuterRadious.clear();

    PhysicsWorld& physics = world().Get<PhysicsWorld>();
    const Vector3 origin = transform().position();
    const int mask = detectionLayer.value;

    // Both passes query the outer sphere; a found object is listed and told when the first thing
    // on the mask along the line towards it, within the pass's range, is the object itself. Only
    // a detectable object is worth its sight ray: the walls the mask takes in for blocking the
    // sight are found too. The hooks only mark, so the ring pass sees the same finds.
    physics.OverlapSphereNonAlloc(origin, OuterRadious, overlaps_, mask);
    sights_.clear();
    for (Collider* collider : overlaps_) {
        GameObject& target = collider->gameObject();
        auto* detected = target.GetComponent<ISensorDetectedKDR>();
        if (!detected) continue;
        const Vector3 direction = (target.transform().position() - origin).normalized();
        RaycastHit hit;
        const bool first = physics.Raycast(origin, direction, OuterRadious, mask, hit) && hit.gameObject() == &target;
        sights_.push_back({&target, detected, direction, first ? hit.distance : -1});
    }
    for (const Sight& s : sights_) {
        if (s.distance < 0) continue;
        DetectedObjectsByOuterRadious.push_back(s.target);
        s.detected->DectectedBySensor();
    }

    if (!UseRingDetection) return;
    DetectedObjectsByInerRadious.clear();
    // The ring pass only shortens the ray: within a range no longer than the outer one, its first
    // hit is the outer ray's if that lies within the range, and nothing otherwise.
    const bool shorter = InerRadious > 0 && InerRadious <= OuterRadious;
    for (const Sight& s : sights_) {
        bool seen;
        if (shorter) {
            seen = s.distance >= 0 && s.distance <= InerRadious;
        } else {
            RaycastHit hit;
            seen = physics.Raycast(origin, s.direction, InerRadious, mask, hit) && hit.gameObject() == s.target;
        }
        if (!seen) continue;
        DetectedObjectsByOuterRadious.push_back(s.target);
        s.detected->RemovedFromDection();
    }
}

void KDR_Sensore::Describe(TypeBuilder<KDR_Sensore>& t) {
    t.About("The player's sensor: marks the spawn points it sees within a ring around it as available.");
    using S = KDR_Sensore;
    t.Field("OuterRadious", &S::OuterRadious)
        .Doc("Outer radius of detection.", Unit::Metres)
        .Field("InerRadious", &S::InerRadious)
        .Doc("Inner radius; spawn points seen inside it are not available when ring detection is on.", Unit::Metres)
        .Field("detectionLayer", &S::detectionLayer)
        .Doc("Layers that are detected and that block the line of sight.")
        .Field("UseRingDetection", &S::UseRingDetection)
        .Doc("Applies the inner radius.")
        .Field("DetectedObjectsByOuterRadious", &S::DetectedObjectsByOuterRadious)
        .Doc("Objects marked at the last pulse; filled by the game.")
        .Field("DetectedObjectsByInerRadious", &S::DetectedObjectsByInerRadious)
        .Doc("Emptied at every ring pass; filled by nothing.")
        .Field("AutoPulseInterval", &S::AutoPulseInterval)
        .Doc("Time between automatic pulses.", Unit::Seconds)
        .Field("AutoPulseEnabled", &S::AutoPulseEnabled)
        .Doc("Pulses on its own every interval.")
        .Op("Puls", &S::Puls);
}

}  // namespace sk
