/*
 * Pulses an outer and an inner range sensor in turn from a sequence, and passes detection reports
 * on to the detected object's ISensorDetected. The sequence only triggers pulses; reports come
 * back through the one-argument methods, which add the reporting sensor and call the two-argument
 * ones.
 */
#include "shooting/kdr_sensor_methods_for_parent.h"

#include "core/kdr_constants.h"
#include "platform/kits/sensor/range_sensor.h"
#include "shooting/sensor_interfaces.h"

namespace sk {

void KDR_SensorMethodsForParent::Start() {
    // The object's own sensor is the outer one; an authored one stays when the object has none,
    // so a sensor on another object can still be driven.
    if (auto* own = gameObject().GetComponent<RangeSensor>()) RangeSensorOuter = own;
    if (StartDetectingInstart) StartSequence(DetectionLoop());
}

// One round takes 0.25 + 1 = 1.25 seconds plus frame rounding, and both sensors pulse in the same
// step of it.
Sequence KDR_SensorMethodsForParent::DetectionLoop() {
    // Clearing the flag lets the current round finish and then ends the sequence. Setting it again
    // later does not restart it, since only Start launches the loop.
    while (StartDetectingInstart) {
        co_await WaitSeconds(0.25f);
        // True only while the outer sensor pulses, so code running inside that call can tell the
        // two rings apart.
        KDR_Constants::DetectedByExternalRingSensor() = true;
        if (RangeSensorOuter) RangeSensorOuter->Pulse();
        KDR_Constants::DetectedByExternalRingSensor() = false;
        if (RangeSensorIner) RangeSensorIner->Pulse();
        co_await WaitSeconds(1);
    }
}

void KDR_SensorMethodsForParent::DectectedBySensor(GameObject* Target, RangeSensor* sensor) {
    if (!Target) return;
    if (auto* detected = Target->GetComponent<ISensorDetected>()) detected->DectectedBySensor(Target, sensor);
}

void KDR_SensorMethodsForParent::RemovedFromDection(GameObject* Target, RangeSensor* sensor) {
    if (!Target) return;
    if (auto* detected = Target->GetComponent<ISensorDetected>()) detected->RemovedFromDection(Target, sensor);
}

void KDR_SensorMethodsForParent::DectectedBySensor(GameObject* Target) {
    // The reporting sensor is looked up at call time, so this belongs inside a sensor's report.
    DectectedBySensor(Target, RangeSensor::reporting());
}

void KDR_SensorMethodsForParent::RemovedFromDection(GameObject* Target) {
    RemovedFromDection(Target, RangeSensor::reporting());
}

void KDR_SensorMethodsForParent::Describe(TypeBuilder<KDR_SensorMethodsForParent>& t) {
    t.About("Pulses a pair of kit range sensors in a loop.");
    using M = KDR_SensorMethodsForParent;
    using TargetOp = void (M::*)(GameObject*);
    // The casts at the end choose the one-argument overloads; the bare names would be ambiguous.
    t.Field("UseRingSensor", &M::UseRingSensor)
        .Doc("Kept for content; the game does not read it.")
        .Field("StartDetectingInstart", &M::StartDetectingInstart)
        .Doc("Starts the pulse loop on the first frame.")
        .Field("PulsIntervalBetweenDetection", &M::PulsIntervalBetweenDetection)
        .Doc("Kept for content; the game does not read it.", Unit::Seconds)
        .Field("RangeSensorOuter", &M::RangeSensorOuter)
        .Doc("The outer range sensor; set to the object's own sensor on the first frame.")
        .Field("RangeSensorIner", &M::RangeSensorIner)
        .Doc("The inner range sensor.")
        .Op("DectectedBySensor", static_cast<TargetOp>(&M::DectectedBySensor))
        .Op("RemovedFromDection", static_cast<TargetOp>(&M::RemovedFromDection));
}

}  // namespace sk
