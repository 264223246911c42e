#pragma once
// A checkpoint of the road: the vehicle passing through its trigger volume makes it the
// manager's last checkpoint, every time.
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"

namespace sk {

class FeedbackPlayer;
template <class T>
class TypeBuilder;

class KDR_General_CheckPoint : public Behaviour {
public:
    bool isFirstCheckPoint = false;
    Ref<FeedbackPlayer> CheckPoint;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeBuilder<KDR_General_CheckPoint>& t);
};

}  // namespace sk
