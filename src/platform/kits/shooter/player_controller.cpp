/*
 * Keeps the player's hit points, turns and walks the body from the input's axes, and records its
 * position at intervals. Damage and healing change hitPoints and publish a record; damage then
 * calls the game's hooks, which may call back into this object. Once dead_ is set, damage, healing
 * and movement stop, while Update goes on tracing.
 */
#include "platform/kits/shooter/player_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/kits/shooter/ground_move.h"
#include "platform/kits/shooter/player_input.h"
#include "platform/kits/shooter/shooter_hooks.h"

namespace sk {

void PlayerController::ApplyDamage(float amount) {
    if (dead_) return;
    // A negative hit would heal through the back door.
    amount = std::max(0.0f, amount);
    hitPoints = std::max(0.0f, hitPoints - amount);
    // Enemies hit every second: build the line only when someone records it.
    World::Current().observations().Publish(observed::PlayerDamaged{amount, hitPoints});
    // With reviveWhenLow, a hit of 10 at 35 leaves 25 and calls PlayerDamaged, then
    // PlayerLowHealth. A hit that leaves 0 skips the low report and goes on to PlayerDied.
    ShooterHooks& hooks = ShooterHooks::Current();
    hooks.PlayerDamaged();
    // A callback may already have killed or revived the player; judge by the state now.
    if (reviveWhenLow && !dead_ && hitPoints > 0 && hitPoints < kLowHealth) hooks.PlayerLowHealth();
    if (!dead_ && hitPoints <= 0) {
        // Set before the hook runs, so damage or healing from inside PlayerDied returns at once
        // and the death is reported once.
        dead_ = true;
        hooks.PlayerDied();
    }
}

void PlayerController::HealPlayer(float amount) {
    if (dead_) return;
    amount = std::max(0.0f, amount);
    hitPoints = std::min(maximumHitPoints, hitPoints + amount);
    // The record carries the amount asked for, not the amount gained: healing 30 at 90 of 100
    // publishes 30 and 100.
    World::Current().observations().Publish(observed::PlayerHealed{amount, hitPoints});
}

PlayerInput* PlayerController::input() const { return gameObject().GetComponent<PlayerInput>(); }

void PlayerController::OnEnable() {
    // Makes the first Update after enabling due at once, however long the object was off.
    if (World* w = gameObject().world()) nextTrace_ = w->time();
}

void PlayerController::Update() {
    World& w = *gameObject().world();
    const double now = w.time();
    if (traceInterval <= 0 || now + 1e-9 < nextTrace_) return;
    // Counted from this frame, not from the missed due time, so a long frame causes no burst of
    // records. It moves on even when nobody listens.
    nextTrace_ = now + traceInterval;
    Observations& seen = w.observations();
    // A record of its own: readers of the player's shots and hits need not step over these.
    if (!seen.Wants<observed::PlayerMoved>()) return;
    const Vector3 p = transform().position();
    // Yaw in degrees from +z towards +x, the way the map's north-up view reads it.
    const Vector3 f = transform().forward();
    const auto round2 = [](double v) { return std::round(v * 100.0) / 100.0; };
    // Facing +x gives 90; facing -x gives -90, which becomes 270. Rounding comes before the wrap,
    // so -0.004 ends as 0 and not as 360.
    double yaw = round2(std::atan2(f.x, f.z) * 57.29577951308232);
    if (yaw < 0) yaw += 360;
    seen.Publish(observed::PlayerMoved{gameObject().path(), {round2(p.x), round2(p.y), round2(p.z)}, yaw, hitPoints});
}

void PlayerController::FixedUpdate() {
    if (dead_) return;
    PlayerInput* in = input();
    if (!in) return;
    float dt = Time::deltaTime();
    if (in->lookX != 0) transform().Rotate({0, in->lookX * lookSpeed * dt, 0});
    // Read after the turn above, so the step follows the new facing. Flat drops the tilt, so
    // looking up or down neither lifts nor slows the walk.
    Vector3 forward = Flat(transform().forward());
    Vector3 right = Flat(transform().right());
    Vector3 move = forward * in->moveY + right * in->moveX;
    // Diagonals are no faster than straight moves.
    if (move.sqrMagnitude() > 1) move = move.normalized();
    if (move.sqrMagnitude() < 1e-8f) return;
    Vector3 from = transform().position();
    transform().set_position(BlockedMove(from, move * (moveSpeed * dt), radius, wallMask));
}

void PlayerController::Describe(TypeBuilder<PlayerController>& t) {
    t.About("The player's body: hit points, damage, healing and ground movement.");
    t.Field("hitPoints", &PlayerController::hitPoints)
        .Doc("Hit points at the start.", Unit::HitPoints)
        .Field("maximumHitPoints", &PlayerController::maximumHitPoints)
        .Doc("Most hit points healing can give.", Unit::HitPoints)
        .Field("moveSpeed", &PlayerController::moveSpeed)
        .Doc("Walking speed at full move axis.", Unit::MetresPerSecond)
        .Field("wallMask", &PlayerController::wallMask)
        .Doc("Layers the body cannot walk through.")
        .Field("reviveWhenLow", &PlayerController::reviveWhenLow)
        .Doc("Tells the game when the player is hit while low on hit points, so it may offer a revive.")
        .Field("lookSpeed", &PlayerController::lookSpeed)
        .Doc("Turning speed at full look axis.", Unit::DegreesPerSecond)
        .Field("radius", &PlayerController::radius)
        .Doc("How close the body comes to a wall.", Unit::Metres)
        .Field("traceInterval", &PlayerController::traceInterval)
        .Doc("Time between the trace's lines of the player's position; 0 writes none.", Unit::Seconds)
        .Op("ApplyDamage", &PlayerController::ApplyDamage)
        .Op("HealPlayer", &PlayerController::HealPlayer);
}

}  // namespace sk
