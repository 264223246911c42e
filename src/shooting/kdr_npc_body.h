#pragma once
// A body part an enemy's sensor can detect; detection turns on its enemy's hunt for the player.
// Template use: on the enemy's body object (the one with the collider on the layer the enemies'
// RangeSensors detect), inside the hierarchy of the object carrying EnemyAI.
#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class KDR_NPC_Body : public Behaviour {
public:
    void StartFollowingPlayer();

    static void Describe(TypeBuilder<KDR_NPC_Body>& t);
};

}  // namespace sk
