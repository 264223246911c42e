#include "platform/kits/shooter/enemy_attack.h"

#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/kits/shooter/player_controller.h"

namespace sk {

bool EnemyAttack::Shoot(PlayerController& player) {
    // Many enemies shoot every second: build the line only when someone records it.
    if (Trace& trace = World::Current().trace(); trace.enabled())
        trace.Emit("enemy", {{"op", "shot"}, {"object", gameObject().path()}});
    // Only a less than perfect shooter draws, so accurate enemies leave the run's random stream alone.
    bool hits = accuracy >= 1 || Random::Range(0.0f, 1.0f) < accuracy;
    if (hits) player.ApplyDamage(damagePerShot);
    return hits;
}

void EnemyAttack::Describe(TypeBuilder<EnemyAttack>& t) {
    t.Field("damagePerShot", &EnemyAttack::damagePerShot)
        .Field("shotInterval", &EnemyAttack::shotInterval)
        .Field("accuracy", &EnemyAttack::accuracy);
}

}  // namespace sk
