#pragma once
// Keeps the manager's list of start points that suit computer-driven cars: the ones its range
// sensor detects, at least 50 units away; pulses the sensor twice a second.
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/engine/sequence.h"

namespace sk {

class GameObject;
class RangeSensor;
template <class T>
class TypeBuilder;

class KDR_AISpawnPoinSensor : public Behaviour {
public:
    static constexpr float kTooCloseDistance = 50;
    static constexpr float kPulseSeconds = 0.5f;

    void Start() override;
    // Bound to the range sensor's detection and lost-detection reports.
    void DectectedBySensor(GameObject* Target);
    void RemovedFromDection(GameObject* Target);

    static void Describe(TypeBuilder<KDR_AISpawnPoinSensor>& t);

private:
    Sequence PulseLoop();
    Ref<RangeSensor> AISpawnPoinSensor;
};

}  // namespace sk
