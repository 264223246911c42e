/*
 * Finds the current world's hooks and runs the callback that is set for an event, so a caller can
 * report it without checking whether anyone listens.
 */
#include "platform/kits/shooter/shooter_hooks.h"

#include "platform/engine/world.h"

namespace sk {

ShooterHooks& ShooterHooks::Current() { return World::Current().Get<ShooterHooks>(); }

void ShooterHooks::PlayerDamaged() {
    if (auto f = playerDamaged) f();
}
void ShooterHooks::PlayerDied() {
    if (auto f = playerDied) f();
}
void ShooterHooks::PlayerLowHealth() {
    if (auto f = playerLowHealth) f();
}
void ShooterHooks::HeadShot(Vector3 point) {
    if (auto f = headShot) f(point);
}
bool ShooterHooks::AutoShoot() {
    if (auto f = autoShoot) return f();
    // With no hook set the answer is no, leaving fire to the trigger and the input.
    return false;
}
void ShooterHooks::EnemyInSight(bool inSight) {
    if (auto f = enemyInSight) f(inSight);
}
void ShooterHooks::EnemyDamaged(bool melee) {
    if (auto f = enemyDamaged) f(melee);
}

}  // namespace sk
