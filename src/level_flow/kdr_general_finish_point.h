#pragma once
// The finish: two pillar boxes the vehicle drives through. It counts only when the vehicle
// enters the second box while still inside the first, that is, in the first box's direction.
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"

namespace sk {

class FeedbackPlayer;
class GameObject;
template <class T>
class TypeBuilder;

class KDR_General_FinishPoint : public Behaviour {
public:
    Ref<GameObject> StopPoint;
    Ref<FeedbackPlayer> FinishPointFeedBacks;
    bool FirststPillerEndered = false;
    bool SecondPillerEnered = false;

    void FirstPillerEnder();
    void FirstPillerExit();
    void SecondPillerEnder();

    static void Describe(TypeBuilder<KDR_General_FinishPoint>& t);
};

// One pillar box of the finish, a child of the finish point with a trigger volume.
class KDR_FininshPoint_Piller : public Behaviour {
public:
    bool IsFirstBox = false;
    bool IsSecondBox = false;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(TypeBuilder<KDR_FininshPoint_Piller>& t);

private:
    KDR_General_FinishPoint* Finish() const;
};

}  // namespace sk
