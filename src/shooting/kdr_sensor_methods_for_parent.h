#pragma once
// Drives a pair of kit range sensors and hands their reports to the objects they detect.
// Template use: on an object with a RangeSensor (taken as RangeSensorOuter at start); author
// RangeSensorIner if there is a second one. Bind the sensors' onDetected / onLostDetection to
// "KDR_SensorMethodsForParent.DectectedBySensor" / ".RemovedFromDection" on this object; the
// detected object is the binding's argument.
#include "platform/engine/behaviour.h"
#include "platform/engine/sequence.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class RangeSensor;

class KDR_SensorMethodsForParent : public Behaviour {
public:
    bool UseRingSensor = false;
    bool StartDetectingInstart = true;
    float PulsIntervalBetweenDetection = 0.1f;  // seconds
    Ref<RangeSensor> RangeSensorOuter;
    Ref<RangeSensor> RangeSensorIner;

    void Start() override;

    // Forwarded to Target's ISensorDetected behaviour, if it has one.
    void DectectedBySensor(GameObject* Target, RangeSensor* sensor);
    void RemovedFromDection(GameObject* Target, RangeSensor* sensor);
    // What bindings call: the sensor is the one whose report is running.
    void DectectedBySensor(GameObject* Target);
    void RemovedFromDection(GameObject* Target);

    static void Describe(TypeBuilder<KDR_SensorMethodsForParent>& t);

private:
    Sequence DetectionLoop();
};

}  // namespace sk
