/*
 * Makes the copies of each pool once in Start and then lends them out by switching them on. A
 * copy's active state is the only record of its use: whoever switches it off, the holder or the
 * timer of DisableAfter, gives it back.
 */
#include "core/kdr_object_pooling_manager.h"

#include <algorithm>

#include "platform/engine/world.h"

namespace sk {

void ObjectToPool::Describe(TypeBuilder<ObjectToPool>& t) {
    t.About("One pool of copies of an object, made at the scene's start.");
    t.Field("pooledObjects", &ObjectToPool::pooledObjects)
        .Doc("The copies, in the order they were made.")
        .Field("objectToPool", &ObjectToPool::objectToPool)
        .Doc("What is copied.")
        .Templates()
        .Field("amountToPool", &ObjectToPool::amountToPool)
        .Doc("How many copies the pool holds; the pool never grows.")
        .Range(0, 1000, "each is a copy made when the scene starts");
}

void KDR_ObjectPoolingManager::Describe(TypeBuilder<KDR_ObjectPoolingManager>& t) {
    t.About("Pools of copies made at the scene's start, handed out and taken back.");
    t.Field("objectToPools", &KDR_ObjectPoolingManager::objectToPools).Doc("The pools, by pool id.");
}

void KDR_ObjectPoolingManager::Start() {
    World& world = this->world();
    for (ObjectToPool& pool : objectToPools) {
        pool.pooledObjects.clear();
        GameObject* original = pool.objectToPool.get();
        if (!original) continue;  // nothing to copy: the pool stays empty
        // A negative amount would become a huge size in the cast, so it counts as 0; the loop
        // below then makes nothing either.
        pool.pooledObjects.reserve(static_cast<size_t>(std::max(pool.amountToPool, 0)));
        for (int i = 0; i < pool.amountToPool; ++i) {
            const Transform& t = original->transform();
            GameObject* copy = world.Instantiate(*original, t.position(), t.rotation());
            copy->SetActive(false);
            pool.pooledObjects.emplace_back(copy);
        }
    }
}

GameObject* KDR_ObjectPoolingManager::InstantiatePoolObject(int PoolID, Vector3 poolPosition, bool disableAfterpool,
                                                            float DisableAfterTime) {
    GameObject* go = InstantiatePoolObject(PoolID, poolPosition);
    // An exhausted pool gives no copy and starts no timer.
    if (go && disableAfterpool) StartSequence(DisableAfter(Ref<GameObject>(go), DisableAfterTime));
    return go;
}

GameObject* KDR_ObjectPoolingManager::InstantiatePoolObject(int PoolID, Vector3 poolPosition) {
    if (PoolID < 0 || static_cast<size_t>(PoolID) >= objectToPools.size()) return nullptr;
    ObjectToPool& pool = objectToPools[static_cast<size_t>(PoolID)];
    // The smaller of the two bounds holds: if amountToPool is set to 3 after 5 copies were made,
    // only the first 3 are lent.
    const size_t count = std::min(pool.pooledObjects.size(), static_cast<size_t>(std::max(pool.amountToPool, 0)));
    for (size_t i = 0; i < count; ++i) {
        GameObject* go = pool.pooledObjects[i].get();
        // A copy someone destroyed is gone for good; the others still serve.
        if (!go || go->activeInHierarchy()) continue;
        // Moved while still inactive, so code that runs on activation sees the new position.
        // Rotation and other state stay as the last user left them.
        go->transform().set_position(poolPosition);
        go->SetActive(true);
        return go;
    }
    return nullptr;
}

// Does not check for a new holder: a copy lent for 5 s, given back at 2 s and lent again at 3 s
// goes off at 5 s.
Sequence KDR_ObjectPoolingManager::DisableAfter(Ref<GameObject> pooled, float seconds) {
    co_await WaitSeconds(seconds);
    if (pooled) pooled->SetActive(false);
}

}  // namespace sk
