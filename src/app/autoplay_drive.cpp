#include "app/autoplay_drive.h"

#include <algorithm>
#include <cmath>

#include "guidance/kdr_arrow_manager.h"
#include "guidance/kdr_arrow_renderer.h"
#include "level_flow/kdr_cash_coin.h"
#include "platform/kits/car/car_controller.h"
#include "platform/screens/screen.h"
#include "platform/screens/screen_manager.h"

namespace sk {

namespace {

constexpr float kTopSpeed = 24;     // m/s on a straight
constexpr float kBrakeRate = 5.5f;  // m/s² the bot plans its braking with
constexpr float kCoinCone = 28;     // degrees either side of the way to the target
constexpr float kCoinReach = 22;    // metres

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// Degrees to turn from heading `from` to `to` on the ground, positive to the right.
float SignedAngle(Vector3 from, Vector3 to) {
    const float cross = from.z * to.x - from.x * to.z;
    const float dot = from.x * to.x + from.z * to.z;
    return std::atan2(cross, dot) * kRad2Deg;
}

// How fast a corner of that many degrees is taken.
float CornerSpeed(float turnDegrees) {
    const float t = std::clamp(std::fabs(turnDegrees) / 90.0f, 0.0f, 1.0f);
    return kTopSpeed + (8.0f - kTopSpeed) * t;
}

}  // namespace

bool AutoplayDriver::HeadsUpShown(World& world) {
    ScreenManager& screens = world.Get<ScreenManager>();
    if (headsUpVersion_ != screens.screensVersion()) {
        headsUpVersion_ = screens.screensVersion();
        headsUp_ = screens.Find("GamePlay", "HeadsUp");
    }
    return headsUp_ && headsUp_->gameObject().activeSelf();
}

bool AutoplayDriver::NextTargets(Vector3 carPos, Vector3& target, Vector3& after, bool& hasAfter) const {
    KDR_ArrowManager* path = KDR_ArrowManager::insance().get();
    if (!path) return false;
    // Where the arrows from the car lead, and the way point after it for the corner.
    KDR_ArrowRenderer* active = path->ActiveArrowRendere.get();
    if (!active || !active->endpos || !active->gameObject().activeInHierarchy()) return false;
    target = active->endpos->transform().position();
    const int next = active->rendereindex + 2;
    hasAfter = next < static_cast<int>(path->AllRenderesOnGround.size()) &&
               path->AllRenderesOnGround[static_cast<size_t>(next)];
    if (hasAfter) after = path->AllRenderesOnGround[static_cast<size_t>(next)]->transform().position();
    (void)carPos;
    return true;
}

bool AutoplayDriver::CoinAhead(World& world, const CarController& car, Vector3 target, Vector3& coin) {
    const Vector3 pos = car.transform().position();
    const Vector3 toTarget = Flat(target - pos);
    float best = kCoinReach;
    bool found = false;
    for (KDR_CashCoin* c : coins_.Get(world, true)) {
        if (!c->gameObject().activeInHierarchy()) continue;
        const Vector3 d = Flat(c->transform().position() - pos);
        const float dist = d.magnitude();
        if (dist > best || dist < 1.0f) continue;
        if (std::fabs(SignedAngle(toTarget, d)) > kCoinCone) continue;
        best = dist;
        coin = c->transform().position();
        found = true;
    }
    return found;
}

bool AutoplayDriver::Drive(World& world) {
    // Looked up with the inactive ones too, so that coins and segments switching off cost no search.
    CarController* found = nullptr;
    for (CarController* c : cars_.Get(world, true))
        if (c->isActiveAndEnabled()) {
            found = c;
            break;
        }
    if (!found) return false;
    CarController& car = *found;
    const double now = world.time();
    if (!HeadsUpShown(world)) {
        car.ReleaseAll();
        stuckSince_ = -1;
        return true;
    }
    const Vector3 pos = car.transform().position();
    const Vector3 forward = Flat(car.transform().forward());
    Vector3 target = pos + forward * 20.0f, after;
    bool hasAfter = false;
    const bool onPath = NextTargets(pos, target, after, hasAfter);

    // Backing off after getting stuck against something.
    if (now < reverseUntil_) {
        car.SetBrake(0);
        car.SetThrottle(-0.7f);
        car.SetSteer(reverseSteer_);
        return true;
    }
    Vector3 aim = target;
    Vector3 coin;
    if (onPath && CoinAhead(world, car, target, coin)) aim = coin;
    const float heading = SignedAngle(forward, Flat(aim - pos));
    car.SetSteer(std::clamp(heading / 25.0f, -1.0f, 1.0f));

    // The speed to arrive at the corner with, and to be at now to make it by braking.
    const float dist = Flat(target - pos).magnitude();
    float cornerSpeed = kTopSpeed;
    if (onPath && hasAfter) cornerSpeed = CornerSpeed(SignedAngle(Flat(target - pos), Flat(after - target)));
    if (!onPath) cornerSpeed = 12;
    float want = std::sqrt(cornerSpeed * cornerSpeed + 2 * kBrakeRate * std::max(dist - 8.0f, 0.0f));
    want = std::min(want, kTopSpeed);
    if (std::fabs(heading) > 35) want = std::min(want, 9.0f);
    const float speed = car.speed();
    if (speed < want - 0.5f) {
        car.SetBrake(0);
        car.SetThrottle(std::clamp((want - speed) / 4.0f, 0.3f, 1.0f));
    } else if (speed > want + 1.5f) {
        car.SetThrottle(0);
        car.SetBrake(std::clamp((speed - want) / 6.0f, 0.2f, 1.0f));
    } else {
        car.SetThrottle(0.25f);
        car.SetBrake(0);
    }

    // Pressing on at a standstill for two seconds: stuck, back off for a moment.
    if (std::fabs(speed) < 0.3f) {
        if (stuckSince_ < 0) stuckSince_ = now;
        if (now - stuckSince_ > 2.0) {
            reverseUntil_ = now + 1.5;
            reverseSteer_ = heading > 0 ? -1.0f : 1.0f;
            stuckSince_ = -1;
        }
    } else {
        stuckSince_ = -1;
    }
    return true;
}

}  // namespace sk
