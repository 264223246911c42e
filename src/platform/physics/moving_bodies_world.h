#pragma once
// Bullet's dynamics world with its per-step loops over every collision object narrowed to the
// objects that can move.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace sk {

// Each step Bullet walks every collision object twice only to pass the resting ones by: once to
// save kinematic bodies' poses and once to refresh active objects' bounds. Here both walk the
// world's non-static rigid bodies instead, the bounds in the order of the full walk (Bullet's
// broadphase tree depends on it), so a level's thousands of static colliders cost nothing per
// step. This holds while every collision object is a rigid body and static ones stay asleep,
// which is how the physics service adds them: a static body's bounds are refreshed when the
// service moves it.
class MovingBodiesWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    std::vector<btRigidBody*> active_;  // scratch: the active bodies in the world's order
};

}  // namespace sk
