/*
 * Switches on player-following in the EnemyAI found by a parent lookup from this object; when the
 * lookup finds none, nothing happens.
 */
#include "shooting/kdr_npc_body.h"

#include "platform/kits/shooter/enemy_ai.h"

namespace sk {

void KDR_NPC_Body::StartFollowingPlayer() {
    if (auto* ai = gameObject().GetComponentInParent<EnemyAI>()) ai->SetFollowPlayer(true);
}

void KDR_NPC_Body::Describe(TypeBuilder<KDR_NPC_Body>& t) {
    t.About("A body part an enemy's sensor can detect; detection sets its enemy hunting the player.");
    t.Op("StartFollowingPlayer", &KDR_NPC_Body::StartFollowingPlayer);
}

}  // namespace sk
