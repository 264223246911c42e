#pragma once
// An obstacle by the road: the vehicle hitting it is reported to the manager, shaken out as a
// haptic and highlighted; it then cools down for 3 seconds, however often it is hit meanwhile.
#include "platform/engine/behaviour.h"

namespace sk {

template <class T>
class TypeBuilder;

class KDR_General_Obstacal_Prop : public Behaviour {
public:
    static constexpr float kCoolDownSeconds = 3;

    void OnCollisionEnter(Collision& collision) override;
    void ReenableCollisionAfterDelay();

    bool coolingDown() const { return CollisioDoneRecentely; }

    static void Describe(TypeBuilder<KDR_General_Obstacal_Prop>& t);

private:
    bool CollisioDoneRecentely = false;
};

}  // namespace sk
