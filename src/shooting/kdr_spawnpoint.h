#pragma once
// A place where an enemy of the wave may appear. It is available while the proximity sensor's last
// pulse saw it; it joins the spawner's list on its first frame, so the spawner must exist first.
// Scene use: an object with this behaviour and a small solid (not trigger) SphereCollider on one of
// the sensor's detection layers, so the sensor's overlap query and ray find it; keep that layer out
// of the movers' wall masks so nobody bumps into it.
#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"
#include "platform/reflect/type_registry.h"
#include "shooting/sensor_interfaces.h"

namespace sk {

class KDR_Spawnpoint : public Behaviour, public ISensorDetectedKDR {
public:
    bool UnderplayerView = false;
    float ReleaseCheckpointAfterDelay = 3;  // seconds
    float arrowSize = 1;
    Color arrowColor{1, 0, 0};
    float lineWidth = 0.1f;

    void Start() override;

    void DectectedBySensor() override;
    void RemovedFromDection() override;
    bool IsPawnPointAvailable() const;

    void SpawnPointisUsedRecentlely();
    void ChageStatusOfRecentUse();
    bool checkPointIsUsedRecenely() const { return CheckPointIsUsedRecenely; }

    static void Describe(TypeBuilder<KDR_Spawnpoint>& t);

private:
    bool CheckPointIsUsedRecenely = false;
};

}  // namespace sk
