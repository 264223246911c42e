#pragma once
// The autoplay bot behind the wheel: while a driving level's HUD is up it follows the path
// arrows to the next way point, swerves onto coins just ahead, brakes for the corner at the
// next way point and backs off a wall it got stuck against. It works the car's inputs only.
#include "platform/engine/math.h"
#include "platform/engine/world.h"

namespace sk {

class CarController;
class KDR_CashCoin;
class Screen;

class AutoplayDriver {
public:
    // True when a car was there to drive (the rest of the bot then leaves the player alone).
    bool Drive(World& world);

private:
    bool HeadsUpShown(World& world);
    bool NextTargets(Vector3 carPos, Vector3& target, Vector3& after, bool& hasAfter) const;
    bool CoinAhead(World& world, const CarController& car, Vector3 target, Vector3& coin);

    CachedFind<CarController> cars_;
    CachedFind<KDR_CashCoin> coins_;
    Screen* headsUp_ = nullptr;
    unsigned long long headsUpVersion_ = ~0ull;
    double stuckSince_ = -1;
    double reverseUntil_ = -1;
    float reverseSteer_ = 0;
};

}  // namespace sk
