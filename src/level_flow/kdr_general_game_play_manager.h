#pragma once
// The driving level's manager: the last checkpoint passed, the candidate start points, the
// finish reached; it passes coins and the time-up on to the HUD, and obstacle touches to the
// HUD's touch count.
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"

namespace sk {

class GameObject;
class KDR_General_FinishPoint;
template <class T>
class TypeBuilder;

class KDR_General_GamePlayManager : public Behaviour {
public:
    static Ref<KDR_General_GamePlayManager>& instance();  // the current world's (LevelFlowRunState)

    Ref<GameObject> CheckPoint;
    std::vector<Ref<GameObject>> RandomStartPointForOpenWorld;
    std::vector<Ref<GameObject>> RandomStartPointForAICars;
    Ref<KDR_General_FinishPoint> _DatofFinishaPoint;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void TimesUp();
    void CoinCashPickedUp(int Ammount);
    void FinishPointReach(KDR_General_FinishPoint* DatofFinishaPoint);
    // Counts the touch on the HUD, which fails the level once the allowed touches are used up.
    void TouchWithProp();

    // Obstacle touches reported during this level.
    int TouchesSoFar() const { return touches_; }

    static void Describe(TypeBuilder<KDR_General_GamePlayManager>& t);

private:
    int touches_ = 0;
};

}  // namespace sk
