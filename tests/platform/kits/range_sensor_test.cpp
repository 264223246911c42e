#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kit_probe.h"
#include "platform/kits/sensor/range_sensor.h"
#include "platform/physics/physics_world.h"
#include "test_world.h"

namespace sk::test {
namespace {

// A sensor at the origin finding layer 9 within 5 m. A (layer 9) is in range with two colliders,
// B is in range on another layer, C (layer 9) is out of range.
constexpr const char* kScene = R"({"objects": [
  {"name": "Probe", "components": [{"type": "KitProbe"}]},
  {"name": "Sensor", "components": [{"type": "RangeSensor", "sensorRange": 5, "detectsOnLayers": 512,
    "onDetected": [{"target": "/Probe", "op": "KitProbe.Found"}],
    "onLostDetection": [{"target": "/Probe", "op": "KitProbe.Lost"}]}]},
  {"name": "A", "layer": 9, "position": [2, 0, 0], "components": [
    {"type": "SphereCollider", "radius": 0.5}, {"type": "BoxCollider"}]},
  {"name": "B", "layer": 10, "position": [0, 0, 3], "components": [{"type": "SphereCollider"}]},
  {"name": "C", "layer": 9, "position": [9, 0, 0], "components": [{"type": "SphereCollider"}]}
]})";

class RangeSensorTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterKitProbe(w.world.registry());
        w.Build(kScene);
        sensor = w.Get<RangeSensor>("/Sensor");
        probe = w.Get<KitProbe>("/Probe");
    }
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        for (auto& c : probe->calls) out.push_back(c.op + "(" + c.object + ")");
        return out;
    }
    std::vector<std::string> Detected() const {
        std::vector<std::string> out;
        for (auto& r : sensor->DetectedObjects()) out.push_back(r ? r->name : "<dead>");
        return out;
    }
    void MoveTo(const std::string& path, Vector3 p) {
        w.world.FindByPath(path)->transform().set_position(p);
        w.world.Get<PhysicsWorld>().SyncTransforms();
    }

    TestWorld w;
    RangeSensor* sensor = nullptr;
    KitProbe* probe = nullptr;
};

TEST_F(RangeSensorTest, ReportsEachObjectOnceAsItComesAndGoes) {
    sensor->Pulse();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Found(A)"})) << "two colliders, one report; B's layer is not sensed";
    sensor->Pulse();
    EXPECT_EQ(probe->calls.size(), 1u) << "no second report while it stays";

    MoveTo("/C", {0, 0, -3});
    sensor->Pulse();
    EXPECT_EQ(Detected(), (std::vector<std::string>{"A", "C"}));
    MoveTo("/A", {20, 0, 0});
    sensor->Pulse();
    EXPECT_EQ(Detected(), (std::vector<std::string>{"C"}));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Found(A)", "Found(C)", "Lost(A)"}));
}

TEST_F(RangeSensorTest, ADestroyedOrDeactivatedObjectIsLost) {
    MoveTo("/C", {0, 0, -3});
    sensor->Pulse();
    w.world.Destroy(w.world.FindByPath("/A"));
    w.world.FindByPath("/C")->SetActive(false);
    sensor->Pulse();
    EXPECT_TRUE(Detected().empty());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Found(A)", "Found(C)", "Lost()", "Lost(C)"}))
        << "the destroyed object is reported with no object";
}

TEST_F(RangeSensorTest, TheReportingSensorIsKnownOnlyInsideItsBindings) {
    EXPECT_EQ(RangeSensor::reporting(), nullptr);
    sensor->Pulse();
    MoveTo("/A", {20, 0, 0});
    sensor->Pulse();
    ASSERT_EQ(probe->calls.size(), 2u);
    for (auto& c : probe->calls) EXPECT_EQ(c.reporter, sensor) << c.op;
    EXPECT_EQ(RangeSensor::reporting(), nullptr);
}

TEST_F(RangeSensorTest, PulsesOnItsOwnEveryIntervalOrEveryFrame) {
    sensor->pulseInterval = 0.5f;
    w.Frames(29);
    EXPECT_TRUE(probe->calls.empty());
    w.Frames(2);
    ASSERT_EQ(probe->calls.size(), 1u);
    EXPECT_EQ(probe->calls[0].frame, 30);

    sensor->pulseInterval = 0;
    sensor->pulseEveryFrame = true;
    MoveTo("/C", {0, 0, -3});
    w.Frames(1);
    EXPECT_EQ(Calls().back(), "Found(C)");
}

TEST_F(RangeSensorTest, AWallOnTheLineOfSightMaskHidesAnObjectInRange) {
    w.Build(R"({"name": "Wall", "layer": 8, "position": [1, 0, 0], "components": [
        {"type": "BoxCollider", "size": [0.2, 4, 4]}]})");
    sensor->requireLineOfSight = true;
    sensor->lineOfSightMask = 256;
    sensor->Pulse();
    EXPECT_TRUE(Detected().empty());
    sensor->requireLineOfSight = false;
    sensor->Pulse();
    EXPECT_EQ(Detected(), (std::vector<std::string>{"A"}));
}

TEST_F(RangeSensorTest, ABindingThatPulsesAgainDoesNotReportTwice) {
    sensor->onDetected.Add(w.world.FindByPath("/Sensor"), "RangeSensor.Pulse");
    sensor->Pulse();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Found(A)"}));
}

}  // namespace
}  // namespace sk::test
