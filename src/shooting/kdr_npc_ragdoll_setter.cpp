/*
 * Walks the colliders below an enemy's object, records them, and makes sure each one's object has
 * a LocationDamage pointing at the enemy's CharacterDamage.
 */
#include "shooting/kdr_npc_ragdoll_setter.h"

#include "platform/kits/shooter/character_damage.h"
#include "platform/kits/shooter/location_damage.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"

namespace sk {

void KDR_NPC_RagdollSetter::SetUpTheRagdoll() {
    // The kit's hit-location parts pass hits to the enemy's damage holder, so that is what they
    // are pointed at.
    CharacterDamage* character = gameObject().GetComponentInParent<CharacterDamage>();
    // Emptied first, so running the setup again does not list a collider twice.
    AllColliders.clear();
    for (Collider* collider : gameObject().GetComponentsInChildren<Collider>(true)) {
        AllColliders.emplace_back(collider);
        GameObject& part = collider->gameObject();
        LocationDamage* location = part.GetComponent<LocationDamage>();
        // An existing part is reused, so a second run, or two colliders on one object, adds no
        // second LocationDamage.
        if (!location) location = part.AddComponent<LocationDamage>();
        location->character = character;
    }
}

void KDR_NPC_RagdollSetter::Describe(TypeBuilder<KDR_NPC_RagdollSetter>& t) {
    t.About("Sets up an enemy's ragdoll colliders.");
    t.Field("MaxamoRig", &KDR_NPC_RagdollSetter::MaxamoRig)
        .Doc("Kept for content; the game does not read it.")
        .Op("SetUpTheRagdoll", &KDR_NPC_RagdollSetter::SetUpTheRagdoll);
}

}  // namespace sk
