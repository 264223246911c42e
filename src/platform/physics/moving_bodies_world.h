#pragma once
// Bullet's dynamics world with its per-step loops over every collision object narrowed to the
// objects that can move.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace sk {

// Each step Bullet walks every collision object five times only to pass the resting ones by:
// to save kinematic bodies' poses, to refresh active objects' bounds, and three times to number
// the bodies for its islands and store the islands found. Here those walks visit the world's
// non-static rigid bodies instead, in the order of the full walk (the broadphase tree and the
// islands' numbering depend on it), so a level's thousands of static colliders cost nothing
// per step. This holds while every collision object is a rigid body and static ones stay
// asleep, which is how the physics service adds them (a static body's bounds are refreshed
// when the service moves it). What the full walks wrote to a static object (island -1, no
// solver body, no hit) is what a new object holds and nothing else writes.
class MovingBodiesWorld : public btDiscreteDynamicsWorld {
public:
    MovingBodiesWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                      btCollisionConfiguration* config);
    void updateAabbs() override;
    // The non-static rigid bodies in the order of the world's collision objects.
    const std::vector<btRigidBody*>& MovingInWorldOrder();

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    std::vector<btRigidBody*> moving_;  // scratch of MovingInWorldOrder
};

}  // namespace sk
