#pragma once
// Prepares an enemy template for hit-location damage: every collider of the hierarchy gets a
// LocationDamage that passes hits to the enemy. Not used while the game runs; call
// SetUpTheRagdoll once on a template's root (an object with CharacterDamage on it or above it).
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class Collider;

class KDR_NPC_RagdollSetter : public Behaviour {
public:
    Ref<GameObject> MaxamoRig;

    void SetUpTheRagdoll();

    const std::vector<Ref<Collider>>& allColliders() const { return AllColliders; }

    static void Describe(TypeBuilder<KDR_NPC_RagdollSetter>& t);

private:
    std::vector<Ref<Collider>> AllColliders;
};

}  // namespace sk
