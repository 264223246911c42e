/*
 * Checks the player's sensor, whose pulse clears the marks of the last one, searches the outer
 * radius by line of sight and, with ring detection on, takes the mark back from whatever is also
 * within the inner radius. Objects are told through ISensorDetectedKDR: a spawn point turns the
 * calls into its availability, while MarkCounter counts them so that repeats show. Most tests
 * place objects and call Puls() by hand, since marks hold between pulses; two let time run to
 * cover the automatic pulse. The last ones look at the shared instance and at a spawn point's own
 * state.
 */
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "shooting/kdr_sensore.h"
#include "shooting/kdr_spawnpoint.h"
#include "shooting/sensor_interfaces.h"
#include "wave_fixture.h"

#include <nlohmann/json.hpp>

namespace sk::test {
namespace {

// Counts the sensor's calls, to see repeats the availability flag of a spawn point would hide.
class MarkCounter : public Behaviour, public ISensorDetectedKDR {
public:
    // Counts rather than a flag, because an object marked and taken back in one pulse would
    // otherwise look untouched; here it ends with one of each.
    int detected = 0;
    int removed = 0;
    void DectectedBySensor() override { ++detected; }
    void RemovedFromDection() override { ++removed; }
};

class SensorPulse : public WaveTest {
protected:
    void SetUp() override {
        WaveTest::SetUp();
        w.world.registry().Component<MarkCounter>("MarkCounter");
    }

    // The player stands at the origin, so an object's coordinate on an axis is its distance.
    // Layers 9 and 10 are those of the spawn points and walls, and the extra fields must start
    // with a comma.
    KDR_Sensore* Sensor(bool ring, const std::string& extra = "") {
        w.Build(
            R"({"name": "Player", "layer": 11, "components": [{"type": "KDR_Sensore", "detectionLayer": [9, 10], "UseRingDetection": )" +
            std::string(ring ? "true" : "false") + extra + "}]}");
        return w.Get<KDR_Sensore>("/Player");
    }
    KDR_Spawnpoint* Point(const std::string& name) { return w.Get<KDR_Spawnpoint>("/" + name); }
    void Move(const std::string& name, Vector3 to) {
        w.world.FindByPath("/" + name)->transform().set_position(to);
        // The tests call Puls() right after a move, with no frame in between, so the physics world
        // has to be told of the new position first.
        w.world.Get<PhysicsWorld>().SyncTransforms();
    }
};

TEST_F(SensorPulse, MarksTheSpawnPointsSeenInsideTheRing) {
    struct Case {
        bool ring;
        float distance;
        bool available;
    };
    // With the ring, 20 is too near, 40 fits and 60 is too far; without it the near limit falls
    // away. One spawn point serves all the cases, so a pulse also has to undo the mark left by the
    // case before.
    const Case cases[] = {
        {true, 20, false}, {true, 40, true},  {true, 60, false},  {false, 20, true},
        {false, 40, true}, {false, 49, true}, {false, 60, false},
    };
    auto* sensor = Sensor(false);
    w.Build(SpawnPointAt("SP", 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ring ? "ring " : "no ring ") + std::to_string(c.distance));
        sensor->UseRingDetection = c.ring;
        Move("SP", {c.distance, 0, 0});
        sensor->Puls();
        EXPECT_EQ(Point("SP")->IsPawnPointAvailable(), c.available);
    }
}

TEST_F(SensorPulse, AWallOnADetectionLayerHidesTheSpawnPointBehindIt) {
    struct Case {
        int wallLayer;
        bool available;
    };
    // The wall spans x = 34.5 to 35.5, between the player and the point at 40. On layer 10 it
    // stops the ray; layer 12 is not a detection layer, so the ray goes through.
    for (const Case c : {Case{kWallLayer, false}, Case{kOtherLayer, true}}) {
        SCOPED_TRACE(c.wallLayer);
        TestWorld local;
        local.Build(
            R"([{"name": "Player", "components": [{"type": "KDR_Sensore", "detectionLayer": [9, 10], "UseRingDetection": true}]},
            {"name": "Wall", "layer": )" +
            std::to_string(c.wallLayer) +
            R"(, "position": [35, 0, 0], "components": [{"type": "BoxCollider", "size": [1, 10, 10]}]}, )" +
            SpawnPointAt("SP", 40) + "]");
        local.Get<KDR_Sensore>("/Player")->Puls();
        auto* sensor = local.Get<KDR_Sensore>("/Player");
        EXPECT_EQ(local.Get<KDR_Spawnpoint>("/SP")->IsPawnPointAvailable(), c.available);
        // A wall without the interface is never marked, whatever it blocks.
        for (auto& marked : sensor->DetectedObjectsByOuterRadious) EXPECT_NE(marked->name, "Wall");
    }
}

TEST_F(SensorPulse, APointOutOfRangeAtTheNextPulseIsNoLongerAvailable) {
    auto* sensor = Sensor(true);
    w.Build(SpawnPointAt("SP", 40));
    sensor->Puls();
    ASSERT_TRUE(Point("SP")->IsPawnPointAvailable());
    Move("SP", {70, 0, 0});
    EXPECT_TRUE(Point("SP")->IsPawnPointAvailable());  // kept between pulses
    sensor->Puls();
    EXPECT_FALSE(Point("SP")->IsPawnPointAvailable());
    EXPECT_TRUE(sensor->DetectedObjectsByOuterRadious.empty());
}

TEST_F(SensorPulse, ARingPulseListsAnInnerObjectTwiceAndTheNextPulseResetsItTwice) {
    auto* sensor = Sensor(true);
    w.Build(
        R"([{"name": "Inner", "layer": 9, "position": [0, 0, 20], "components": [{"type": "SphereCollider"}, {"type": "MarkCounter"}]},
        {"name": "Ring", "layer": 9, "position": [0, 0, -40], "components": [{"type": "SphereCollider"}, {"type": "MarkCounter"}]}])");
    sensor->Puls();
    auto* inner = w.Get<MarkCounter>("/Inner");
    auto* ring = w.Get<MarkCounter>("/Ring");
    // The outer pass adds Inner and Ring, then the inner pass adds Inner to the same list again
    // while taking its mark back. That makes three entries and leaves the inner list empty.
    ASSERT_EQ(sensor->DetectedObjectsByOuterRadious.size(), 3u);
    EXPECT_EQ(sensor->DetectedObjectsByOuterRadious[0]->name, "Inner");
    EXPECT_EQ(sensor->DetectedObjectsByOuterRadious[1]->name, "Ring");
    EXPECT_EQ(sensor->DetectedObjectsByOuterRadious[2]->name, "Inner");
    EXPECT_TRUE(sensor->DetectedObjectsByInerRadious.empty());
    EXPECT_EQ(inner->detected, 1);
    EXPECT_EQ(inner->removed, 1);
    EXPECT_EQ(ring->removed, 0);

    // The reset comes before the new search: Ring, listed once, loses its mark and gains it again
    // within this one call, hence one removal and two detections.
    sensor->Puls();
    EXPECT_EQ(inner->removed, 1 + 2 + 1);  // twice for the two entries, once more by this ring pass
    EXPECT_EQ(ring->removed, 1);
    EXPECT_EQ(ring->detected, 2);
}

// An inner radius beyond the outer one reaches what the outer ray stops short of: a long box
// found by the outer sphere at 49.3 whose face, towards its centre, lies 55 away.
TEST_F(SensorPulse, AnInnerRadiusBeyondTheOuterOneCastsItsOwnLongerRay) {
    auto* sensor = Sensor(true, R"(, "OuterRadious": 50, "InerRadious": 60)");
    // The ray aims at the box's centre and meets the face x = 49.3 at z = 49.3 * 24.6 / 49.8 =
    // 24.35, which is sqrt(49.3² + 24.35²) = 55 from the origin: past the outer 50, within the
    // inner 60.
    w.Build(
        R"({"name": "Long", "layer": 9, "position": [49.8, 0, 24.6], "components": [{"type": "BoxCollider", "size": [1, 1, 200]}, {"type": "MarkCounter"}]})");
    sensor->Puls();
    auto* counter = w.Get<MarkCounter>("/Long");
    // The outer ray ends before the face, so the box is never marked; the inner ray hits it, which
    // brings a removal without a detection and the single list entry.
    EXPECT_EQ(counter->detected, 0);
    EXPECT_EQ(counter->removed, 1);
    ASSERT_EQ(sensor->DetectedObjectsByOuterRadious.size(), 1u);
    EXPECT_EQ(sensor->DetectedObjectsByOuterRadious[0]->name, "Long");
}

TEST_F(SensorPulse, ObjectsOnOtherLayersAreNeitherSeenNorBlocking) {
    auto* sensor = Sensor(false);
    // The stranger has a spawn point component, so it would turn available if it were seen, and at
    // 30 with radius 2 it covers the line to the point at 40.
    w.Build(
        R"([{"name": "Stranger", "layer": 12, "position": [30, 0, 0], "components": [{"type": "SphereCollider", "radius": 2}, {"type": "KDR_Spawnpoint"}]}, )" +
        SpawnPointAt("SP", 40) + "]");
    sensor->Puls();
    EXPECT_FALSE(Point("Stranger")->IsPawnPointAvailable());
    EXPECT_TRUE(Point("SP")->IsPawnPointAvailable());
}

TEST_F(SensorPulse, ADestroyedMarkedObjectIsSkippedAtTheNextPulse) {
    auto* sensor = Sensor(false);
    w.Build(SpawnPointAt("SP", 40));
    sensor->Puls();
    // The sensor's list still has an entry for the point when it is destroyed, and the next reset
    // has to pass over that entry instead of calling into the object.
    w.world.Destroy(w.world.FindByPath("/SP"));
    w.Frames(1);
    sensor->Puls();
    EXPECT_TRUE(sensor->DetectedObjectsByOuterRadious.empty());
}

TEST_F(SensorPulse, AutoPulseRunsOnTheFirstFrameAndThenOncePerInterval) {
    Sensor(false, R"(, "AutoPulseEnabled": true, "AutoPulseInterval": 1)");
    w.Build(
        R"({"name": "Counter", "layer": 9, "position": [0, 0, 10], "components": [{"type": "SphereCollider"}, {"type": "MarkCounter"}]})");
    auto* counter = w.Get<MarkCounter>("/Counter");
    // The first pulse comes with the first frame and the others about a second apart: none in the
    // next 0.9 s, the second by 1.1 s, and those near 2 and 3 s make four by 3.1 s.
    w.Frames(1);
    EXPECT_EQ(counter->detected, 1);
    w.Seconds(0.9);
    EXPECT_EQ(counter->detected, 1);
    w.Seconds(0.2);
    EXPECT_EQ(counter->detected, 2);
    w.Seconds(2);
    EXPECT_EQ(counter->detected, 4);
}

TEST_F(SensorPulse, AutoPulseIsOffByDefault) {
    Sensor(false);
    w.Build(
        R"({"name": "Counter", "layer": 9, "position": [0, 0, 10], "components": [{"type": "SphereCollider"}, {"type": "MarkCounter"}]})");
    w.Seconds(5);
    EXPECT_EQ(w.Get<MarkCounter>("/Counter")->detected, 0);
}

TEST_F(SensorPulse, TheSensorIsTheInstanceOnceCreated) {
    auto* sensor = Sensor(false);
    // The test has run no frame yet, so the instance is available as soon as the scene is built.
    EXPECT_EQ(KDR_Sensore::Instance().get(), sensor);
}

TEST_F(SensorPulse, ASpawnPointsRecentUseMarkLastsItsReleaseDelay) {
    w.Build(R"({"name": "SP", "components": [{"type": "KDR_Spawnpoint", "ReleaseCheckpointAfterDelay": 2}]})");
    auto* point = Point("SP");
    point->SpawnPointisUsedRecentlely();
    EXPECT_TRUE(point->checkPointIsUsedRecenely());
    w.Seconds(1.9);
    EXPECT_TRUE(point->checkPointIsUsedRecenely());
    w.Seconds(0.2);
    EXPECT_FALSE(point->checkPointIsUsedRecenely());
    EXPECT_FALSE(point->IsPawnPointAvailable());  // the mark plays no part in availability
}

TEST_F(SensorPulse, ASpawnPointKeepsItsAuthoredAvailabilityUntilAPulseReachesIt) {
    auto* sensor = Sensor(false);
    // At 80 the point is out of reach. A pulse resets only what an earlier one listed, so the
    // authored value survives until the sensor has once found the point.
    w.Build(
        R"({"name": "SP", "layer": 9, "position": [0, 0, 80], "components": [{"type": "SphereCollider"}, {"type": "KDR_Spawnpoint", "UnderplayerView": true}]})");
    sensor->Puls();
    EXPECT_TRUE(Point("SP")->IsPawnPointAvailable());
}

}  // namespace
}  // namespace sk::test
