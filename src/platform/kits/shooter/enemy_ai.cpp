/*
 * Runs an enemy one fixed step at a time: FixedUpdate refills the shot timer, finds the player,
 * and then either hunts or patrols. Both ways of moving share TurnTowards and MoveTowards, which
 * work on the ground plane and leave the walls to BlockedMove. The shot timer and the current
 * waypoint carry over from step to step; Start fills the timer and takes the route, and Patrol
 * takes the route again when its group or first index changes.
 */
#include "platform/kits/shooter/enemy_ai.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/kits/shooter/enemy_attack.h"
#include "platform/kits/shooter/ground_move.h"
#include "platform/kits/shooter/player_controller.h"
#include "platform/kits/shooter/waypoint_group.h"
#include "platform/physics/physics_world.h"

namespace sk {

namespace {

// Fixed steps are 0.02 s in float: fifty of them must make a whole second.
constexpr float kTimeSlack = 1e-4f;

}  // namespace

void EnemyAI::TakeRoute() {
    int n = waypointGroup ? waypointGroup->Count() : 0;
    // The second modulo wraps negative indices, for which C++ gives a remainder of zero or below:
    // with 4 points, -1 becomes 3, and 6 becomes 2. An empty or absent route gives 0 without
    // dividing.
    waypoint_ = n > 0 ? ((firstWaypoint % n) + n) % n : 0;
    // The group and index used are remembered so that Patrol can notice when either has been
    // changed.
    route_ = waypointGroup;
    routeFirst_ = firstWaypoint;
    routeTaken_ = true;
}

void EnemyAI::Start() {
    TakeRoute();
    // The first shot goes off as soon as the player is in range and in sight.
    if (auto* attack = gameObject().GetComponent<EnemyAttack>()) shotTimer_ = attack->shotInterval;
}

PlayerController* EnemyAI::FindPlayer() {
    // The scene is searched only while the ref is empty, so a player that appears later is still
    // found, at the cost of a search in every step until then.
    if (!player_) player_ = World::Current().FindObjectOfType<PlayerController>();
    return player_.get();
}

bool EnemyAI::CanSee(const PlayerController& player) const {
    Vector3 eye = transform().position() + Vector3::up() * eyeHeight;
    Vector3 to = player.transform().position() - eye;
    float distance = to.magnitude();
    // With no layer to block it, sight is always clear; at almost no distance the ray would have
    // no direction.
    if (distance < 1e-4f || sightMask == 0) return true;
    RaycastHit hit;
    if (!World::Current().Get<PhysicsWorld>().Raycast(eye, to / distance, distance, sightMask, hit)) return true;
    // Meeting the player's own body is seeing it.
    GameObject* go = hit.gameObject();
    // The collider hit may sit on a child of the player, so the controller is looked for upwards.
    // Anything that leads to no controller, or to another one, blocks the view.
    return go && go->GetComponentInParent<PlayerController>() == &player;
}

void EnemyAI::TurnTowards(Vector3 target, float dt) {
    Vector3 dir = Flat(target - transform().position());
    // A target straight above or below gives no heading, so the enemy keeps the one it has.
    if (dir.sqrMagnitude() < 1e-8f) return;
    // The arguments are x then z, so 0 degrees faces along +z and a target along +x gives 90.
    float want = std::atan2(dir.x, dir.z) * kRad2Deg;
    float have = transform().rotation().eulerY();
    // Takes the short way round: wanting 170 while at -170 gives 340, which becomes -20.
    float delta = std::remainder(want - have, 360.0f);
    float step = turnSpeed * dt;
    float turn = std::clamp(delta, -step, step);
    // Pitch and roll are set to zero, so the enemy stays upright whatever tilt it had.
    transform().set_rotation(Quaternion::Euler(0, have + turn, 0));
}

void EnemyAI::MoveTowards(Vector3 target, float speed, float dt) {
    Vector3 pos = transform().position();
    // The target is brought to the enemy's own height, so a waypoint or player higher up never
    // lifts it.
    Vector3 flatTarget{target.x, pos.y, target.z};
    Vector3 next = Vector3::MoveTowards(pos, flatTarget, speed * dt);
    transform().set_position(BlockedMove(pos, next - pos, radius, wallMask));
}

void EnemyAI::Patrol(float dt) {
    // A spawner may hand out the route some frames after Start.
    if (!routeTaken_ || route_.get() != waypointGroup.get() || routeFirst_ != firstWaypoint) TakeRoute();
    // Returning here also keeps the modulo below from dividing by zero.
    if (!waypointGroup || waypointGroup->Count() == 0) return;
    Vector3 target = waypointGroup->PointAt(waypoint_);
    Vector3 pos = transform().position();
    Vector3 gap = Vector3{target.x, pos.y, target.z} - pos;
    if (gap.magnitude() <= reachDistance) {
        // After the last point comes the first again; a route of one point keeps index 0. The new
        // target is used in this same step, so the enemy doesn't pause at a waypoint.
        waypoint_ = (waypoint_ + 1) % waypointGroup->Count();
        target = waypointGroup->PointAt(waypoint_);
    }
    TurnTowards(target, dt);
    MoveTowards(target, walkSpeed, dt);
}

void EnemyAI::Hunt(PlayerController& player, float distance, bool inSight, float dt) {
    Vector3 target = player.transform().position();
    TurnTowards(target, dt);
    // Beyond shooting range it only runs, even with a shot ready; within range it stands, turns
    // and may shoot.
    if (distance > shootRange) {
        MoveTowards(target, runSpeed, dt);
        return;
    }
    EnemyAttack* attack = gameObject().GetComponent<EnemyAttack>();
    if (!attack || !inSight) return;
    if (shotTimer_ + kTimeSlack < attack->shotInterval) return;
    // The slack can let a shot go a hair before the interval is full, which would leave the timer
    // just below zero; max holds it at 0.
    shotTimer_ = std::max(0.0f, shotTimer_ - attack->shotInterval);
    attack->Shoot(player);
}

void EnemyAI::FixedUpdate() {
    float dt = Time::deltaTime();
    // The gun cools down whatever the enemy does, but never stores more than one shot.
    if (auto* attack = gameObject().GetComponent<EnemyAttack>())
        shotTimer_ = std::min(shotTimer_ + dt, std::max(attack->shotInterval, 0.0f));

    PlayerController* player = FindPlayer();
    // With the player dead the enemy stands still: it neither hunts nor returns to its patrol.
    if (player && player->dead()) {
        hunting_ = false;
        return;
    }
    // Stays 0 when there is no player, which does no harm because the player is tested before the
    // distance is used.
    float distance = 0;
    if (player) distance = Vector3::Distance(transform().position(), player->transform().position());
    // The sight test costs a ray: it is made only when the choice to hunt or a shot depends on it.
    bool sightKnown = false, inSight = false;
    // Remembers its first answer, so one step casts at most one sight ray; it may be called only
    // when there is a player, whom it dereferences.
    auto sees = [&] {
        if (!sightKnown) {
            inSight = CanSee(*player);
            sightKnown = true;
        }
        return inSight;
    };
    // The cheap tests come first. With listenRange 5 and attackRange 20, a player at 4 is heard
    // without a ray, one at 12 needs the ray, and one at 25 is ignored unless followPlayer is set.
    hunting_ = player && (followPlayer || distance <= listenRange || (distance <= attackRange && sees()));
    // Hunt reads the sight only within shooting range.
    if (hunting_) Hunt(*player, distance, distance <= shootRange && sees(), dt);
    else Patrol(dt);
}

void EnemyAI::Describe(TypeBuilder<EnemyAI>& t) {
    t.About("An enemy's mind: patrols, hears or sees the player, runs at it and shoots.");
    t.Field("waypointGroup", &EnemyAI::waypointGroup)
        .Doc("Patrol route walked until the player is noticed.")
        .Field("firstWaypoint", &EnemyAI::firstWaypoint)
        .Doc("Index of the route's point walked to first.")
        .Field("shootRange", &EnemyAI::shootRange)
        .Doc("Distance from the player within which the enemy stops to shoot.", Unit::Metres)
        .Field("attackRange", &EnemyAI::attackRange)
        .Doc("Distance within which the enemy sees the player, when nothing blocks its sight.", Unit::Metres)
        .Field("listenRange", &EnemyAI::listenRange)
        .Doc("Distance within which the enemy hears the player.", Unit::Metres)
        .Field("followPlayer", &EnemyAI::followPlayer)
        .Doc("Runs at the player from the start instead of patrolling.")
        .Field("walkSpeed", &EnemyAI::walkSpeed)
        .Doc("Speed while patrolling.", Unit::MetresPerSecond)
        .Field("runSpeed", &EnemyAI::runSpeed)
        .Doc("Speed while running at the player.", Unit::MetresPerSecond)
        .Field("sightMask", &EnemyAI::sightMask)
        .Doc("Layers that block the enemy's sight.")
        .Field("wallMask", &EnemyAI::wallMask)
        .Doc("Layers the enemy cannot walk through.")
        .Field("eyeHeight", &EnemyAI::eyeHeight)
        .Doc("Height of the enemy's eyes above its origin, where sight rays start.", Unit::Metres)
        .Field("turnSpeed", &EnemyAI::turnSpeed)
        .Doc("Turning speed.", Unit::DegreesPerSecond)
        .Field("reachDistance", &EnemyAI::reachDistance)
        .Doc("Distance at which a waypoint counts as reached.", Unit::Metres)
        .Field("radius", &EnemyAI::radius)
        .Doc("How close the body comes to a wall.", Unit::Metres)
        .Check([](const EnemyAI& a, ReadContext& ctx) {
            // TakeRoute would wrap a negative index, but in authored data it is reported as an
            // error.
            if (a.firstWaypoint < 0) ctx.FieldError("firstWaypoint", "a waypoint index cannot be negative");
            // Written as a negated range so that NaN, which fails every comparison, is reported
            // too.
            if (!(a.radius >= 0 && a.radius <= kMaxWorldCoordinate)) ctx.FieldError("radius", "a size from 0 up");
        })
        .Op("SetFollowPlayer", &EnemyAI::SetFollowPlayer);
}

}  // namespace sk
