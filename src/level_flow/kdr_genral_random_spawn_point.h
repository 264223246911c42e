#pragma once
// A candidate start point of the driving scene; the AI-car start-point sensor colours its guide
// green while it suits a computer-driven car and red when it does not.
#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace sk {

class GameObject;
template <class T>
class TypeBuilder;

class KDR_Genral_RandomSpawnPoint : public Behaviour {
public:
    Color GizmosColor = Color::white();
    float GizmosSize = 0.25f;
    Ref<GameObject> Arrow;

    void Start() override;

    static void Describe(TypeBuilder<KDR_Genral_RandomSpawnPoint>& t);
};

}  // namespace sk
