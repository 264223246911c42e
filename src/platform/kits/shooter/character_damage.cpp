/*
 * Takes hits off a character's hit points and, when they reach zero, runs its death once: AI off,
 * body removal scheduled, item dropped, then the die binding. The order matters, since the binding
 * may destroy the object the earlier steps use. Describe also checks the authored data, including
 * the hit parts below the character, whose multipliers can make it impossible to kill.
 */
#include "platform/kits/shooter/character_damage.h"

#include <algorithm>
#include <string>

#include "platform/engine/world.h"
#include "platform/kits/shooter/enemy_ai.h"
#include "platform/kits/shooter/location_damage.h"

namespace sk {

void CharacterDamage::ApplyDamage(float amount) {
    // A zero or negative amount is ignored, so this can't heal, and hits on a dead character
    // change nothing.
    if (dead_ || amount <= 0) return;
    // A hit of 45 on 30 points leaves 0, not -15.
    hitPoints = std::max(0.0f, hitPoints - amount);
    if (hitPoints > 0) return;
    // Set before any consequence, so that damage dealt again from within the die binding returns
    // at the top and can't start a second death.
    dead_ = true;
    // Walked in place, not collected into a new list (those added meanwhile are not asked).
    const ComponentList& components = gameObject().components();
    for (size_t i = 0, n = components.size(); i < n; ++i)
        if (!components[i]->destroyed())
            if (auto* ai = components[i]->As<EnemyAI>()) ai->set_enabled(false);
    // A delay of 0 also goes through the scheduler; only a negative one leaves the body.
    if (removeBodyDelay >= 0) {
        GameObject* body = &gameObject();
        ScheduleCall([body] { World::Current().Destroy(body); }, removeBodyDelay);
    }
    // An empty dropItem ends the test before the random draw, so such a death takes no number from
    // the world's generator.
    if (GameObject* item = dropItem.get(); item && World::Current().random().Range(0, 100) < dropChance)
        World::Current().Instantiate(*item, transform().position(), Quaternion::identity());
    // Last: the binding may do anything, including destroying this object.
    onDie.Invoke();
}

void CharacterDamage::Describe(TypeBuilder<CharacterDamage>& t) {
    t.About("An enemy's hit points and what happens at its death.");
    t.Field("hitPoints", &CharacterDamage::hitPoints)
        .Doc("Hit points at the start.", Unit::HitPoints)
        .Field("onDie", &CharacterDamage::onDie)
        .Doc("Calls made once when the enemy dies.")
        .Field("removeBodyDelay", &CharacterDamage::removeBodyDelay)
        .Doc("Time from death until the body is removed; negative keeps it.", Unit::Seconds)
        .Field("dropItem", &CharacterDamage::dropItem)
        .Doc("Template of the item left where the enemy fell; none leaves nothing.")
        .Templates()
        .Field("dropChance", &CharacterDamage::dropChance)
        .Doc("Chance that the item is left at a death.", Unit::Percent)
        .Check([](const CharacterDamage& d, ReadContext& ctx) {
            if (d.dropChance < 0 || d.dropChance > 100)
                ctx.FieldError("dropChance", "a chance in percent, from 0 to 100, not " + std::to_string(d.dropChance));
            // A hit on a part is the part's multiplier times the damage: with every part at 0
            // nothing can kill the character, with some, hits there are lost.
            int parts = 0, numb = 0;
            std::string numbNames;
            for (LocationDamage* part : d.gameObject().GetComponentsInChildren<LocationDamage>(true)) {
                // A part linked to another character is skipped; one without a link counts as this
                // character's.
                if (part->character && part->character.get() != &d) continue;
                ++parts;
                // numb++ yields 0 for the first name, so the comma comes only before later ones.
                if (part->damageMultiplier == 0) numbNames += (numb++ ? ", " : "") + part->gameObject().path();
            }
            // With 3 parts, all at 0 is an error and 1 or 2 at 0 a warning; a character with no
            // parts passes both tests.
            if (parts > 0 && numb == parts)
                ctx.FieldError("hitPoints", "every part it is hit on (" + numbNames +
                                                ") has a damageMultiplier of 0: nothing can ever kill it");
            else if (numb > 0)
                ctx.WarningNamingField("hitPoints", std::to_string(numb) + " of its " + std::to_string(parts) +
                                                        " hit parts (" + numbNames +
                                                        ") have a damageMultiplier of 0: hits there do nothing");
        })
        .Op("ApplyDamage", &CharacterDamage::ApplyDamage);
}

}  // namespace sk
