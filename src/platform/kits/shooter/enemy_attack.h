#pragma once
// How hard and how well an enemy shoots.
#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class PlayerController;

// How an enemy shoots: its AI decides when, this decides how hard and how well.
class EnemyAttack : public Behaviour {
public:
    float damagePerShot = 1;
    float shotInterval = 1;  // seconds between shots
    float accuracy = 1;      // chance of a hit; 1 always hits

    // Traces the shot and damages the player when it hits; returns whether it hit.
    bool Shoot(PlayerController& player);

    static void Describe(TypeBuilder<EnemyAttack>& t);
};

}  // namespace sk
