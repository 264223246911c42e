#include "platform/kits/shooter/enemy_attack.h"

#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/kits/shooter/player_controller.h"

namespace sk {

bool EnemyAttack::Shoot(PlayerController& player) {
    // Many enemies shoot every second: build the line only when someone records it.
    if (Observations& seen = World::Current().observations(); seen.Wants<observed::EnemyShot>())
        seen.Publish(observed::EnemyShot{gameObject().path()});
    // Only a less than perfect shooter draws, so accurate enemies leave the run's random stream alone.
    bool hits = accuracy >= 1 || Random::Range(0.0f, 1.0f) < accuracy;
    if (hits) player.ApplyDamage(damagePerShot);
    return hits;
}

void EnemyAttack::Describe(TypeBuilder<EnemyAttack>& t) {
    t.About("How hard and how well an enemy shoots.");
    t.Field("damagePerShot", &EnemyAttack::damagePerShot)
        .Doc("Damage of one hit on the player.", Unit::HitPoints)
        .Field("shotInterval", &EnemyAttack::shotInterval)
        .Doc("Time between two shots.", Unit::Seconds)
        .Field("accuracy", &EnemyAttack::accuracy)
        .Doc("Chance that a shot hits, 0 to 1; 1 always hits.")
        .Check([](const EnemyAttack& a, ReadContext& ctx) {
            if (!(a.accuracy >= 0 && a.accuracy <= 1)) ctx.FieldError("accuracy", "a chance from 0 to 1");
            if (a.damagePerShot < 0) ctx.FieldError("damagePerShot", "cannot be negative");
            if (!(a.shotInterval >= 0)) ctx.FieldError("shotInterval", "cannot be negative");
        });
}

}  // namespace sk
