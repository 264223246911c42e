/*
 * Routes a hit on one body part to the character that owns it, scaled for that part, and reports a
 * kill made through a head part. Awake and target() both look the character up in the parents, so
 * a hit that comes before Awake can still find it.
 */
#include "platform/kits/shooter/location_damage.h"

#include "platform/kits/shooter/character_damage.h"
#include "platform/kits/shooter/shooter_hooks.h"
#include "platform/engine/world.h"

namespace sk {

void LocationDamage::Awake() {
    if (!character) character = gameObject().GetComponentInParent<CharacterDamage>();
}

CharacterDamage* LocationDamage::target() {
    if (!character) character = gameObject().GetComponentInParent<CharacterDamage>();
    return character.get();
}

void LocationDamage::ApplyDamage(float amount, Vector3 point) {
    CharacterDamage* target = this->target();
    // A character already dead takes nothing more, so later hits on its head report no second head
    // shot.
    if (!target || target->dead()) return;
    // With damageMultiplier 2, a hit of 25 passes on 50.
    target->ApplyDamage(amount * damageMultiplier);
    // The target was alive above, so being dead here means it died during this hit.
    if (!isHead || !target->dead()) return;
    if (Observations& seen = World::Current().observations(); seen.Wants<observed::HeadShot>())
        seen.Publish(observed::HeadShot{target->gameObject().path()});
    ShooterHooks::Current().HeadShot(point);
}

void LocationDamage::Describe(TypeBuilder<LocationDamage>& t) {
    t.About("A body part of an enemy: passes hits on to its character, scaled.");
    t.Field("character", &LocationDamage::character)
        .Doc("The enemy's hit points; found in the parents when not set.")
        .Field("damageMultiplier", &LocationDamage::damageMultiplier)
        .Doc("Multiplier of the damage of a hit on this part.")
        // Below 0 a hit would heal.
        .Range(0, 1000, "times the weapon's damage a hit on the part takes")
        .Field("isHead", &LocationDamage::isHead)
        .Doc("A killing hit here is a head shot.");
}

}  // namespace sk
