#pragma once
// A body part of an enemy that passes scaled hits on and reports head shots.
#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class CharacterDamage;

// A body part of an enemy: passes hits on to its character, scaled; a killing hit on the head
// is reported to the game as a head shot.
class LocationDamage : public Behaviour {
public:
    Ref<CharacterDamage> character;  // found in the parents when not set
    float damageMultiplier = 1;
    bool isHead = false;

    void ApplyDamage(float amount, Vector3 point);
    // The character a hit on this part hurts, found in the parents when not set.
    CharacterDamage* target();

    void Awake() override;

    static void Describe(TypeBuilder<LocationDamage>& t);
};

}  // namespace sk
