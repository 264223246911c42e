#pragma once
// Where the shooter kit calls back into the game: plain functions the game's managers set in
// OnEnable and clear in OnDisable. An empty hook is simply not called.
#include <functional>

#include "platform/engine/math.h"
#include "platform/engine/service.h"

namespace sk {

class ShooterHooks : public Service {
public:
    using Service::Service;

    std::function<void()> playerDamaged;     // every hit the player takes
    std::function<void()> playerDied;        // once, at death
    std::function<void()> playerLowHealth;   // a hit below 30 hit points, when the player revives when low
    std::function<void(Vector3)> headShot;   // a kill by a head part, with the hit point
    std::function<bool()> autoShoot;         // asked every frame by the active weapon
    std::function<void(bool)> enemyInSight;  // every frame: whether the aim ray meets a target
    std::function<void(bool)> enemyDamaged;  // a player's shot hurt a living character; true for a melee weapon

    // The hooks of the current world.
    static ShooterHooks& Current();

    // Each calls a copy, so a hook that clears itself (a manager disabled by its own callback)
    // finishes safely.
    void PlayerDamaged();
    void PlayerDied();
    void PlayerLowHealth();
    void HeadShot(Vector3 point);
    bool AutoShoot();
    void EnemyInSight(bool inSight);
    void EnemyDamaged(bool melee);
};

}  // namespace sk
