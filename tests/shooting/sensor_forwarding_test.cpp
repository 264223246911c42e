/*
 * Checks how a range sensor's findings reach the objects it finds. The sensor's detected and lost
 * events are bound to a forwarding component, which passes them on to targets that have the
 * ISensorDetected interface; a probe with that interface records what arrives. The tests follow
 * the pulse rhythm, the flag that tells the outer sensor from the inner one, the start switch and
 * a target without the interface, and end with an enemy body. Reports come only at pulses, so the
 * time a test waits decides what it can see.
 */
#include "platform/engine/world.h"
#include "platform/kits/sensor/range_sensor.h"
#include "platform/kits/shooter/enemy_ai.h"
#include "platform/physics/physics_world.h"
#include "shooting/kdr_sensor_methods_for_parent.h"
#include "shooting/sensor_interfaces.h"
#include "wave_fixture.h"

#include <nlohmann/json.hpp>

namespace sk::test {
namespace {

// Writes down every report it is handed: which call, which target, which sensor, and the ring flag.
class ReportProbe : public Behaviour, public ISensorDetected {
public:
    // The flag is stored during the call, because it is global and is lowered again after the
    // outer sensor's pulse; read once the frames have run, it would be false for both sensors.
    struct Report {
        std::string call, target;
        RangeSensor* sensor;
        bool externalRing;
    };
    std::vector<Report> reports;
    void DectectedBySensor(GameObject* Target, RangeSensor* sensor) override {
        reports.push_back({"detected", Target->name, sensor, KDR_Constants::DetectedByExternalRingSensor()});
    }
    void RemovedFromDection(GameObject* Target, RangeSensor* sensor) override {
        reports.push_back({"removed", Target->name, sensor, KDR_Constants::DetectedByExternalRingSensor()});
    }
};

class SensorForwarding : public WaveTest {
protected:
    void SetUp() override {
        WaveTest::SetUp();
        // The type has to be registered before any scene JSON names it, so this comes ahead of the
        // Probe() calls in the tests.
        w.world.registry().Component<ReportProbe>("ReportProbe");
    }

    // A scanner whose own sensor reaches 10 units, with a second, separate sensor as its inner one.
    void Scanner(const std::string& fields = "") {
        // Both sensors report to the component on /Scanner, so only the sensor argument and the
        // ring flag tell which of them found a target.
        const std::string bindings =
            R"("onDetected": [{"target": "/Scanner", "op": "KDR_SensorMethodsForParent.DectectedBySensor"}],
            "onLostDetection": [{"target": "/Scanner", "op": "KDR_SensorMethodsForParent.RemovedFromDection"}])";
        // 16384 is 1 << 14, so the sensors look at layer 14, the one Probe() uses. They stand 100
        // units apart and reach 10 each, so no probe is in range of both.
        w.Build(
            R"([{"name": "Scanner", "components": [{"type": "RangeSensor", "sensorRange": 10, "detectsOnLayers": 16384, )" +
            bindings + R"(}, {"type": "KDR_SensorMethodsForParent", "RangeSensorIner": "/InnerScanner:RangeSensor")" +
            fields + R"(}]},
            {"name": "InnerScanner", "position": [100, 0, 0], "components": [{"type": "RangeSensor", "sensorRange": 10, "detectsOnLayers": 16384, )" +
            bindings + "}]}]");
    }
    ReportProbe* Probe(const std::string& name, Vector3 at) {
        w.Build(R"({"name": ")" + name + R"(", "layer": 14, "position": [)" + std::to_string(at.x) + ", " +
                std::to_string(at.y) + ", " + std::to_string(at.z) +
                R"(], "components": [{"type": "SphereCollider"}, {"type": "ReportProbe"}]})");
        return w.Get<ReportProbe>("/" + name);
    }
    void Move(const std::string& path, Vector3 to) {
        w.world.FindByPath(path)->transform().set_position(to);
        // Pushes the new position to the physics world at once, so the next pulse cannot still
        // find the collider at its old place.
        w.world.Get<PhysicsWorld>().SyncTransforms();
    }
};

TEST_F(SensorForwarding, PulsesAQuarterSecondInAndThenEveryOneAndAQuarterSeconds) {
    Scanner();
    auto* probe = Probe("Probe", {5, 0, 0});
    // The first pulse, due at 0.25, falls between the checks at 0.2 and 0.3.
    w.Seconds(0.2);
    EXPECT_TRUE(probe->reports.empty());
    w.Seconds(0.1);
    ASSERT_EQ(probe->reports.size(), 1u);
    EXPECT_EQ(probe->reports[0].call, "detected");
    EXPECT_EQ(probe->reports[0].target, "Probe");
    EXPECT_EQ(probe->reports[0].sensor, w.Get<RangeSensor>("/Scanner"));

    // The probe leaves the range at t = 0.3, but the loss is noticed only by the pulse at 0.25 +
    // 1.25 = 1.5.
    Move("/Probe", {50, 0, 0});
    w.Seconds(1.1);  // t = 1.4: the next pulse is due at 1.5
    EXPECT_EQ(probe->reports.size(), 1u);
    w.Seconds(0.2);
    ASSERT_EQ(probe->reports.size(), 2u);
    EXPECT_EQ(probe->reports[1].call, "removed");
}

TEST_F(SensorForwarding, TheRingFlagIsRaisedOnlyWhileTheOuterSensorPulses) {
    Scanner();
    auto* outer = Probe("Outer", {5, 0, 0});
    // Three units from the inner sensor and 103 from the outer one, so only the inner one can
    // report it.
    auto* inner = Probe("Inner", {103, 0, 0});
    w.Seconds(0.3);
    ASSERT_EQ(outer->reports.size(), 1u);
    ASSERT_EQ(inner->reports.size(), 1u);
    EXPECT_TRUE(outer->reports[0].externalRing);
    EXPECT_FALSE(inner->reports[0].externalRing);
    EXPECT_EQ(inner->reports[0].sensor, w.Get<RangeSensor>("/InnerScanner"));
    EXPECT_FALSE(KDR_Constants::DetectedByExternalRingSensor());
}

TEST_F(SensorForwarding, DetectsNothingWhenNotToldToStart) {
    Scanner(R"(, "StartDetectingInstart": false)");
    auto* probe = Probe("Probe", {5, 0, 0});
    // Long enough for the pulses at 0.25, 1.5 and 2.75, had detection been started.
    w.Seconds(3);
    EXPECT_TRUE(probe->reports.empty());
}

TEST_F(SensorForwarding, ATargetWithoutTheInterfaceIsIgnored) {
    Scanner();
    w.Build(R"({"name": "Crate", "layer": 14, "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]})");
    auto* probe = Probe("Probe", {5, 0, 0});
    w.Seconds(0.3);
    // The sensor itself does hold the crate; the forwarding passes over it and still delivers the
    // probe's report.
    EXPECT_TRUE(w.Get<RangeSensor>("/Scanner")->IsDetected(w.world.FindByPath("/Crate")));
    EXPECT_EQ(probe->reports.size(), 1u);
}

TEST_F(SensorForwarding, AnEnemyBodyFoundThroughTheForwarderStartsHunting) {
    Scanner();
    // The grunt stands 4 units away, within the reach of 10, so the first pulse is enough to set
    // it hunting.
    w.Build(R"({"name": "Grunt", "layer": 14, "position": [4, 0, 0], "components": [
        {"type": "SphereCollider"}, {"type": "KDR_NPC_AI"}, {"type": "KDR_NPC_Body"}, {"type": "EnemyAI"}]})");
    w.Seconds(0.3);
    EXPECT_TRUE(w.Get<EnemyAI>("/Grunt")->followPlayer);
}

}  // namespace
}  // namespace sk::test
