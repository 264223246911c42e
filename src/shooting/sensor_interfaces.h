#pragma once
// The interfaces through which sensors tell objects they were detected, plus three interfaces the
// game declares for later use (nothing implements or calls them yet).
#include "platform/engine/math.h"

namespace sk {

class GameObject;
class RangeSensor;

// Objects the proximity sensor marks (spawn points).
class ISensorDetectedKDR {
public:
    virtual ~ISensorDetectedKDR() = default;
    virtual void DectectedBySensor() = 0;
    virtual void RemovedFromDection() = 0;
};

// Objects a kit range sensor reports; Target is the detected object, sensor the one reporting it.
class ISensorDetected {
public:
    virtual ~ISensorDetected() = default;
    virtual void DectectedBySensor(GameObject* Target, RangeSensor* sensor) = 0;
    virtual void RemovedFromDection(GameObject* Target, RangeSensor* sensor) = 0;
};

class IJumpingBlock {
public:
    virtual ~IJumpingBlock() = default;
    virtual void JumpComplete(Vector3 blockPostion) = 0;
};

class IMagnetDetected {
public:
    virtual ~IMagnetDetected() = default;
    virtual void DetectedByMagnet(GameObject* Target, RangeSensor* sensor) = 0;
};

class IHeathManager {
public:
    virtual ~IHeathManager() = default;
    virtual void ApplyDamage(int DamageAmmount) = 0;
    virtual void AddHeath(int HeathToAdd) = 0;
};

}  // namespace sk
