#include "platform/physics/moving_bodies_world.h"

#include <algorithm>

namespace sk {

void MovingBodiesWorld::updateAabbs() {
    if (m_forceUpdateAllAabbs) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    active_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (btRigidBody* b = m_nonStaticRigidBodies[i]; b->isActive()) active_.push_back(b);
    std::sort(active_.begin(), active_.end(), [](const btRigidBody* a, const btRigidBody* b) {
        return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
    for (btRigidBody* b : active_) updateSingleAabb(b);
}

void MovingBodiesWorld::saveKinematicState(btScalar timeStep) {
    // Each body saves its own pose: the order does not matter.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* b = m_nonStaticRigidBodies[i];
        if (b->getActivationState() != ISLAND_SLEEPING && b->isKinematicObject()) b->saveKinematicState(timeStep);
    }
}

}  // namespace sk
