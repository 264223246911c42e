#pragma once
// Pools of inactive copies of object templates, made on the scene's first frame and handed out
// by position. A pool never grows: when every copy is in use a request gets nothing.
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/sequence.h"
#include "platform/reflect/type_registry.h"

namespace sk {

struct ObjectToPool {
    std::vector<Ref<GameObject>> pooledObjects;  // in creation order
    Ref<GameObject> objectToPool;
    int amountToPool = 0;

    static void Describe(TypeBuilder<ObjectToPool>& t);
};

class KDR_ObjectPoolingManager : public Behaviour {
public:
    // The current world's (core's run state).
    static Ref<KDR_ObjectPoolingManager>& instance();

    std::vector<ObjectToPool> objectToPools;  // index = pool id

    void Awake() override { instance() = this; }
    void Start() override;

    // The first inactive copy of the pool, moved to poolPosition and activated; nullptr when the
    // pool is exhausted (or there is no such pool). With disableAfterpool the copy is switched
    // off again DisableAfterTime seconds later, whoever holds it by then.
    GameObject* InstantiatePoolObject(int PoolID, Vector3 poolPosition, bool disableAfterpool, float DisableAfterTime);
    GameObject* InstantiatePoolObject(int PoolID, Vector3 poolPosition);

    static void Describe(TypeBuilder<KDR_ObjectPoolingManager>& t);

private:
    Sequence DisableAfter(Ref<GameObject> pooled, float seconds);
};

}  // namespace sk
