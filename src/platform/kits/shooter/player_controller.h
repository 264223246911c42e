#pragma once
// The player's body: hit points, damage, healing and ground movement.
#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class PlayerInput;

// The player's body: hit points, damage and healing, and a simple ground movement driven by its
// PlayerInput. Moves are straight lines along the facing, stopped or slid along walls. The
// position and facing are traced every traceInterval seconds, as the car's are.
class PlayerController : public Behaviour {
public:
    // A hit that leaves fewer hit points than this reports low health (when reviveWhenLow).
    static constexpr float kLowHealth = 30;

    float hitPoints = 100;
    float maximumHitPoints = 100;
    float moveSpeed = 5;
    LayerMask wallMask = 0;
    bool reviveWhenLow = false;
    float lookSpeed = 180;       // degrees of yaw per second at full look axis
    float radius = 0.5f;         // how close the body comes to a wall
    float traceInterval = 0.5f;  // seconds between the trace's position lines; 0: none

    void ApplyDamage(float amount);
    void HealPlayer(float amount);
    bool dead() const { return dead_; }

    PlayerInput* input() const;

    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;

    static void Describe(TypeBuilder<PlayerController>& t);

private:
    bool dead_ = false;
    double nextTrace_ = 0;
};

}  // namespace sk
