#include "platform/physics/moving_bodies_world.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <new>

namespace sk {

namespace {

// Bullet's island numbering, over the moving bodies alone: a static or kinematic object never
// joins an island, and the numbers and each island's list of array places come out the same.
class MovingBodiesIslands : public btSimulationIslandManager {
public:
    explicit MovingBodiesIslands(MovingBodiesWorld& world) : world_(world) {}

    void updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) override {
        int index = 0;
        for (btRigidBody* b : world_.MovingInWorldOrder()) {
            if (!b->isStaticOrKinematicObject()) b->setIslandTag(index++);
            b->setCompanionId(-1);
            b->setHitFraction(btScalar(1));
        }
        initUnionFind(index);
        findUnions(dispatcher, colWorld);
    }

    void storeIslandActivationState(btCollisionWorld*) override {
        int index = 0;
        for (btRigidBody* b : world_.MovingInWorldOrder()) {
            if (!b->isStaticOrKinematicObject()) {
                b->setIslandTag(getUnionFind().find(index));
                getUnionFind().getElement(index).m_sz = b->getWorldArrayIndex();
                b->setCompanionId(-1);
                ++index;
            } else {
                b->setIslandTag(-1);
                b->setCompanionId(-2);
            }
        }
    }

private:
    MovingBodiesWorld& world_;
};

}  // namespace

MovingBodiesWorld::MovingBodiesWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                     btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    // The base made its own island manager and frees whichever it holds as it made it.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(MovingBodiesIslands), 16)) MovingBodiesIslands(*this);
}

const std::vector<btRigidBody*>& MovingBodiesWorld::MovingInWorldOrder() {
    moving_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) moving_.push_back(m_nonStaticRigidBodies[i]);
    std::sort(moving_.begin(), moving_.end(), [](const btRigidBody* a, const btRigidBody* b) {
        return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
    return moving_;
}

void MovingBodiesWorld::updateAabbs() {
    if (m_forceUpdateAllAabbs) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    for (btRigidBody* b : MovingInWorldOrder())
        if (b->isActive()) updateSingleAabb(b);
}

void MovingBodiesWorld::saveKinematicState(btScalar timeStep) {
    // Each body saves its own pose: the order does not matter.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* b = m_nonStaticRigidBodies[i];
        if (b->getActivationState() != ISLAND_SLEEPING && b->isKinematicObject()) b->saveKinematicState(timeStep);
    }
}

}  // namespace sk
