#pragma once
// An enemy's hit points, death, drop and body removal.
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/reflect/binding.h"
#include "platform/reflect/type_registry.h"

namespace sk {

// An enemy's hit points. At death it calls its die binding once, stops the enemy's AI,
// drops its item (a template, placed where it fell, dropChance times in a hundred) and
// removes the body after removeBodyDelay seconds (never, when negative).
class CharacterDamage : public Behaviour {
public:
    float hitPoints = 100;
    Binding onDie;
    float removeBodyDelay = 2;
    Ref<GameObject> dropItem;
    int dropChance = 100;  // percent

    void ApplyDamage(float amount);
    bool dead() const { return dead_; }

    static void Describe(TypeBuilder<CharacterDamage>& t);

private:
    bool dead_ = false;
};

}  // namespace sk
