#include "shooting/kdr_sensore.h"

#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "shooting/sensor_interfaces.h"

namespace sk {

void KDR_Sensore::Awake() { Instance = this; }

void KDR_Sensore::Update() {
    if (!AutoPulseEnabled) return;
    if (timer <= 0) {
        Puls();
        timer = AutoPulseInterval;
    } else {
        timer -= Time::deltaTime();
    }
}

namespace {

// Whether the first thing on the mask along the line from origin towards target's position, within
// range, is target itself.
bool Sees(PhysicsWorld& physics, Vector3 origin, GameObject& target, float range, int mask) {
    Vector3 direction = (target.transform().position() - origin).normalized();
    RaycastHit hit;
    return physics.Raycast(origin, direction, range, mask, hit) && hit.gameObject() == &target;
}

}  // namespace

void KDR_Sensore::Puls() {
    // Everything marked by the last pulse is reset first, a repeated entry as often as it stands.
    for (const Ref<GameObject>& marked : DetectedObjectsByOuterRadious)
        if (marked)
            if (auto* detected = marked->GetComponent<ISensorDetectedKDR>()) detected->RemovedFromDection();
    DetectedObjectsByOuterRadious.clear();

    PhysicsWorld& physics = World::Current().Get<PhysicsWorld>();
    const Vector3 origin = transform().position();
    const int mask = detectionLayer.value;

    // Both passes query the outer sphere; a found object is listed and told when it can be seen
    // within range. Only a detectable object is worth its sight ray: the walls the mask takes in
    // for blocking the sight are found too.
    auto sweep = [&](float range, auto tell) {
        physics.OverlapSphereNonAlloc(origin, OuterRadious, overlaps_, mask);
        for (Collider* collider : overlaps_) {
            GameObject& target = collider->gameObject();
            auto* detected = target.GetComponent<ISensorDetectedKDR>();
            if (!detected || !Sees(physics, origin, target, range, mask)) continue;
            DetectedObjectsByOuterRadious.push_back(&target);
            tell(*detected);
        }
    };
    sweep(OuterRadious, [](ISensorDetectedKDR& d) { d.DectectedBySensor(); });

    if (!UseRingDetection) return;
    DetectedObjectsByInerRadious.clear();
    // The ring pass only shortens the ray.
    sweep(InerRadious, [](ISensorDetectedKDR& d) { d.RemovedFromDection(); });
}

void KDR_Sensore::Describe(TypeBuilder<KDR_Sensore>& t) {
    using S = KDR_Sensore;
    t.Field("OuterRadious", &S::OuterRadious)
        .Field("InerRadious", &S::InerRadious)
        .Field("detectionLayer", &S::detectionLayer)
        .Field("UseRingDetection", &S::UseRingDetection)
        .Field("DetectedObjectsByOuterRadious", &S::DetectedObjectsByOuterRadious)
        .Field("DetectedObjectsByInerRadious", &S::DetectedObjectsByInerRadious)
        .Field("AutoPulseInterval", &S::AutoPulseInterval)
        .Field("AutoPulseEnabled", &S::AutoPulseEnabled)
        .Op("Puls", &S::Puls);
}

}  // namespace sk
