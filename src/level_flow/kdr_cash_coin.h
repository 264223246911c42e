#pragma once
// A coin on the road: the vehicle driving through it adds its worth to the level's coins once;
// the coin is switched off and never comes back during the level.
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"

namespace sk {

class FeedbackPlayer;
template <class T>
class TypeBuilder;

class KDR_CashCoin : public Behaviour {
public:
    Ref<FeedbackPlayer> CoinPickUpFeedBack;
    int AmmountToAdd = 0;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeBuilder<KDR_CashCoin>& t);
};

}  // namespace sk
