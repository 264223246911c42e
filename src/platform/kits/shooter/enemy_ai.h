#pragma once
// An enemy's AI: patrol, hearing, sight, following and shooting.
#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class PlayerController;
class WaypointGroup;

// An enemy's mind: patrols its waypoint group until it hears the player (within listenRange),
// sees it (within attackRange with nothing on sightMask in between) or is told to follow; then
// runs at the player until within shootRange and shoots through its EnemyAttack while in sight.
class EnemyAI : public Behaviour {
public:
    Ref<WaypointGroup> waypointGroup;
    int firstWaypoint = 0;
    float shootRange = 15;
    float attackRange = 30;
    float listenRange = 30;
    bool followPlayer = false;
    float walkSpeed = 2;
    float runSpeed = 4;
    LayerMask sightMask = 0;
    LayerMask wallMask = 0;
    float eyeHeight = 1;          // sight rays start this far above the enemy's origin
    float turnSpeed = 360;        // degrees per second
    float reachDistance = 0.25f;  // a waypoint closer than this is reached
    float radius = 0.5f;          // how close the body comes to a wall

    void SetFollowPlayer(bool follow) { followPlayer = follow; }

    bool hunting() const { return hunting_; }
    // The waypoint being walked to.
    int currentWaypoint() const { return waypoint_; }
    // Whether a ray towards the player on sightMask is clear.
    bool CanSee(const PlayerController& player) const;

    void Start() override;
    void FixedUpdate() override;

    static void Describe(TypeBuilder<EnemyAI>& t);

private:
    PlayerController* FindPlayer();
    void TakeRoute();
    void Patrol(float dt);
    void Hunt(PlayerController& player, float distance, bool inSight, float dt);
    void MoveTowards(Vector3 target, float speed, float dt);
    void TurnTowards(Vector3 target, float dt);

    Ref<PlayerController> player_;
    // The route the walk was started on; a new group or first point set later restarts it.
    Ref<WaypointGroup> route_;
    int routeFirst_ = 0;
    bool routeTaken_ = false;
    int waypoint_ = 0;
    bool hunting_ = false;
    float shotTimer_ = 0;
};

}  // namespace sk
