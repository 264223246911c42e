/*
 * Drives a four-wheeled car, built from JSON text, over flat ground and checks how it rests,
 * accelerates, brakes, steers, slides and reports itself in the trace. Wheel and Track write the
 * scene text, CarWorld builds it and keeps the controller, and the tests set throttle, brake and
 * steer before letting simulated seconds pass. Controls keep their value until they are set again.
 * Results of the physics are checked as ranges, but two equal runs must give the same trace text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/content.h"
#include "platform/kits/car/car_controller.h"
#include "platform/physics/rigidbody.h"
#include "test_world.h"

namespace sk::test {
namespace {

// Positions are relative to the car. The front flag decides both roles: front wheels steer and
// rear wheels drive, so no wheel does both.
std::string Wheel(const char* name, float x, float z, bool front) {
    std::ostringstream s;
    s << R"({"name": ")" << name << R"(", "layer": 8, "position": [)" << x << ", -0.3, " << z
      << R"(], "components": [{"type": "CarWheel", "radius": 0.4, "steered": )" << (front ? "true" : "false")
      << R"(, "driven": )" << (front ? "false" : "true") << "}]}";
    return s.str();
}

// A flat ground 400 m square, an optional wall across the road, and a car resting above z = 0.
std::string Track(bool wall, const std::string& carFields = "") {
    // The ground box is 1 m thick with its centre at y -0.5, which puts its top at y 0.
    std::string s =
        R"([{"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},)";
    if (wall)
        s +=
            R"({"name": "Wall", "position": [0, 1, 40], "components": [{"type": "BoxCollider", "size": [20, 3, 1]}]},)";
    // The wheel references are paths, so they must match the names handed to Wheel below. The text
    // in carFields goes in right after the wheel list and has to start with a comma unless it is
    // empty.
    s += R"({"name": "Car", "layer": 8, "position": [0, 1.0, 0], "components": [
        {"type": "Rigidbody", "mass": 1000},
        {"type": "BoxCollider", "size": [1.8, 0.8, 4.2]},
        {"type": "CarController", "wheels": ["/Car/FL:CarWheel", "/Car/FR:CarWheel", "/Car/RL:CarWheel", "/Car/RR:CarWheel"])" +
         carFields + R"(}],
        "children": [)" +
         Wheel("FL", -0.8f, 1.4f, true) + "," + Wheel("FR", 0.8f, 1.4f, true) + "," + Wheel("RL", -0.8f, -1.4f, false) +
         "," + Wheel("RR", 0.8f, -1.4f, false) + "]}]";
    return s;
}

// Capture is switched on before the scene is built, so that no car line is missed. The controller
// belongs to the world; the pointer is good only as long as w lives.
struct CarWorld {
    explicit CarWorld(bool wall = false) {
        w.world.trace().SetCapture(true);
        w.Build(Track(wall));
        car = w.Get<CarController>("/Car");
    }
    Vector3 pos() { return car->transform().position(); }
    TestWorld w;
    CarController* car = nullptr;
};

TEST(CarController, RestsOnItsSuspensionAndDrivesBrakesAndTurnsThroughBulletsVehicleModel) {
    CarWorld c;
    // Time to drop from the starting height of 1.0 and settle, so that the speed checked next is
    // that of a car at rest.
    c.w.Seconds(2);
    EXPECT_EQ(c.car->wheelsOnGround(), 4);
    EXPECT_NEAR(c.car->speed(), 0, 0.05);
    // Chassis bottom (y - 0.4) rides above the ground on the wheels, not on its box.
    EXPECT_GT(c.pos().y - 0.4f, 0.05f);
    EXPECT_LT(c.pos().y, 1.0f);

    c.car->SetThrottle(1);
    c.w.Seconds(5);
    EXPECT_GT(c.car->speed(), 10);
    EXPECT_GT(c.pos().z, 25);
    EXPECT_NEAR(c.pos().x, 0, 0.5);

    // Release the throttle before braking, so that only the brake acts on the car.
    c.car->SetThrottle(0);
    c.car->SetBrake(1);
    c.w.Seconds(4);
    EXPECT_NEAR(c.car->speed(), 0, 0.2);
    const float stoppedAt = c.pos().z;
    c.w.Seconds(1);
    EXPECT_NEAR(c.pos().z, stoppedAt, 0.05);  // the brake holds it
    c.car->SetBrake(0);
    c.car->SetThrottle(-1);  // backs up
    c.w.Seconds(2);
    // Speed is signed along the car's nose: backing up reads as negative.
    EXPECT_LT(c.car->speed(), -2);
    EXPECT_LT(c.pos().z, stoppedAt - 2);

    // Steering right (+1) bends the path towards +x; left towards -x.
    for (float steer : {1.0f, -1.0f}) {
        // A new world for each direction, so both start at x 0. Multiplying x by steer folds the
        // two cases into one check: x -3 with steer -1 counts as 3.
        CarWorld t;
        t.w.Seconds(1);
        t.car->SetThrottle(0.6f);
        t.car->SetSteer(steer);
        t.w.Seconds(3);
        EXPECT_GT(t.pos().x * steer, 2) << steer;
    }
}

TEST(CarController, StopsAgainstAWallAndSlidesWhenItTurnsTooFast) {
    CarWorld c(true);
    c.w.Seconds(1);
    c.car->SetThrottle(1);
    c.w.Seconds(8);
    // Blocked by the wall at z = 40 (its face at 39.5, the car's nose 2.1 ahead of its centre).
    EXPECT_LT(c.pos().z, 39.5f - 2.0f);
    // The throttle is still fully open here, so the car pushes against the wall and the tolerance
    // is wide.
    EXPECT_NEAR(c.car->speed(), 0, 1.5);

    CarWorld fast;
    fast.w.Seconds(1);
    fast.car->SetThrottle(1);
    fast.w.Seconds(7);
    // The slide needs speed; if the car is too slow the rest of the test would prove nothing, so
    // stop here.
    ASSERT_GT(fast.car->speed(), 17);
    fast.car->SetSteer(1);
    bool slid = false;
    // Step frame by frame for at most two seconds, since a slide may be too short to be seen at
    // the end of a longer run.
    for (int i = 0; i < 120 && !slid; ++i) {
        fast.w.Frames(1);
        slid = fast.car->sliding();
    }
    EXPECT_TRUE(slid);
    // Car lines are written twice a second, so 0.6 s is sure to span at least one.
    fast.w.Seconds(0.6);
    bool traced = false;
    for (auto& l : fast.w.Trace("car")) traced = traced || l.value("sliding", false);
    EXPECT_TRUE(traced);
}

TEST(CarController, TracesSpeedAndPositionTwiceASecondTheSameOnEveryRun) {
    auto run = [] {
        CarWorld c;
        c.car->SetThrottle(1);
        c.car->SetSteer(0.3f);
        c.w.Seconds(6);
        std::string out;
        for (auto& l : c.w.Trace("car")) out += l.dump() + "\n";
        return std::make_pair(out, c.w.Trace("car").size());
    };
    auto [a, n] = run();
    EXPECT_EQ(a, run().first);
    // Six seconds at two lines each make 12; one more is allowed for a line at either end of the
    // run.
    EXPECT_GE(n, 12u);
    EXPECT_LE(n, 13u);
}

TEST(CarController, KeysHoldForAMomentAndAxesDriveScripts) {
    CarWorld c;
    c.w.Seconds(1);
    c.w.world.input().QueueKey("W");
    c.w.Frames(2);
    // The throttle stays on after the key's single frame, then falls back to 0 by itself within
    // half a second.
    EXPECT_EQ(c.car->throttleInput(), 1);
    c.w.Seconds(0.5);
    EXPECT_EQ(c.car->throttleInput(), 0);
    c.w.world.input().SetAxis("Steer", -0.5f);
    c.w.world.input().SetAxis("Throttle", 0.25f);
    c.w.Frames(1);
    EXPECT_FLOAT_EQ(c.car->steerInput(), -0.5f);
    EXPECT_FLOAT_EQ(c.car->throttleInput(), 0.25f);
}

TEST(CarController, ACarWithoutWheelsOrBodyIsNamedInContentErrors) {
    TestWorld w;
    try {
        w.content().BuildFromText(
            R"({"name": "Car", "layer": 8, "components": [{"type": "CarController", "wheels": []}]})", "car.json");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        // All issues are joined before searching, so their order is free, but one failed build has
        // to report both the empty wheel list and the absent Rigidbody.
        std::string all;
        for (auto& i : e.issues()) all += i.Format() + "\n";
        EXPECT_NE(all.find("car.json"), std::string::npos) << all;
        EXPECT_NE(all.find("CarController"), std::string::npos) << all;
        EXPECT_NE(all.find("wheels"), std::string::npos) << all;
        EXPECT_NE(all.find("Rigidbody"), std::string::npos) << all;
    }
}

}  // namespace
}  // namespace sk::test
