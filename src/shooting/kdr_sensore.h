#pragma once
// The proximity sensor on the player: a pulse marks the spawn points it can see within a ring
// around it (inside the outer radius, outside the inner one with ring detection) and resets the
// ones it marked before. The wave spawner pulses it before every spawn.
// Scene use: on the player object; detectionLayer lists the layers of spawn points and of the
// walls that hide them.
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/layer_mask.h"
#include "platform/engine/object.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class Collider;
class ISensorDetectedKDR;

class KDR_Sensore : public Behaviour {
public:
    static Ref<KDR_Sensore>& Instance();  // the current world's (ShootingRunState)

    float OuterRadious = 50;
    float InerRadious = 30;
    LayerMask detectionLayer;
    bool UseRingDetection = false;
    // An object seen inside the inner radius stands here twice after a ring pulse, so the next
    // pulse resets it twice; that is how the game has always counted it.
    std::vector<Ref<GameObject>> DetectedObjectsByOuterRadious;
    std::vector<Ref<GameObject>> DetectedObjectsByInerRadious;
    float AutoPulseInterval = 3;  // seconds
    bool AutoPulseEnabled = false;

    void Awake() override;
    void Update() override;

    void Puls();

    float timerLeft() const { return timer; }

    static void Describe(TypeBuilder<KDR_Sensore>& t);

private:
    float timer = 0;
    // A detectable find and its outer sight ray: the distance of its first hit, -1 unless that
    // hit is the find itself.
    struct Sight {
        GameObject* target;
        ISensorDetectedKDR* detected;
        Vector3 direction;
        float distance;
    };
    std::vector<Collider*> overlaps_;  // reused by every pulse
    std::vector<Sight> sights_;
};

}  // namespace sk
