#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "kit_probe.h"
#include "platform/kits/sensor/range_sensor.h"
#include "platform/engine/random.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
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
        // The scene names KitProbe, so the type has to be known before the build.
        RegisterKitProbe(w.world.registry());
        w.Build(kScene);
        sensor = w.Get<RangeSensor>("/Sensor");
        probe = w.Get<KitProbe>("/Probe");
    }
    // Writes each call as text such as Found(A). A call without an object gives empty brackets.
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
        // Pulse is called by hand with no frame in between, so the new position is passed on to
        // physics here.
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
    // C at z -3 is now within 5 m. It comes after A, which was detected first.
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
    // A's object no longer exists, so its loss arrives with a null argument and an empty name. C
    // is only inactive and can still be named.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Found(A)", "Found(C)", "Lost()", "Lost(C)"}))
        << "the destroyed object is reported with no object";
}

TEST_F(RangeSensorTest, TheReportingSensorIsKnownOnlyInsideItsBindings) {
    EXPECT_EQ(RangeSensor::reporting(), nullptr);
    sensor->Pulse();
    MoveTo("/A", {20, 0, 0});
    sensor->Pulse();
    ASSERT_EQ(probe->calls.size(), 2u);
    // Both the found and the lost call must see the sensor, and the checks outside the pulses must
    // see null.
    for (auto& c : probe->calls) EXPECT_EQ(c.reporter, sensor) << c.op;
    EXPECT_EQ(RangeSensor::reporting(), nullptr);
}

TEST_F(RangeSensorTest, PulsesOnItsOwnEveryIntervalOrEveryFrame) {
    sensor->pulseInterval = 0.5f;
    // Half a second is 30 frames, so 29 frames give no pulse. The sensor also does not pulse at
    // once on starting.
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

// The second build adds the wall to the running scene, so the sensor and A are still there. The
// wall spans x 0.9 to 1.1, between the sensor at 0 and A at 2, and mask 256 is its layer 8.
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

// A pulse whose finds equal the last pulse's repeats its list, unless something besides the finds
// changed the outcome: a sight test switched on, or the finds becoming part of the sensor.
TEST_F(RangeSensorTest, TheSameFindsAgainKeepTheListOnlyWhileSightAndChildrenStayOut) {
    sensor->Pulse();
    sensor->Pulse();  // the same finds: the list is repeated
    EXPECT_EQ(Detected(), (std::vector<std::string>{"A"}));

    // A wall appears on a mask the overlap does not sense: the finds stay the same.
    w.Build(R"({"name": "Wall", "layer": 8, "position": [1, 0, 0], "components": [
        {"type": "BoxCollider", "size": [0.2, 4, 4]}]})");
    sensor->requireLineOfSight = true;
    sensor->lineOfSightMask = 256;
    sensor->Pulse();
    EXPECT_TRUE(Detected().empty()) << "the sight test runs though the finds did not change";
    sensor->requireLineOfSight = false;
    sensor->Pulse();
    sensor->Pulse();
    EXPECT_EQ(Detected(), (std::vector<std::string>{"A"}));

    // A becomes a part of the sensor where it stands: same finds, but a sensor never senses itself.
    w.world.FindByPath("/A")->transform().SetParent(&sensor->transform());
    w.world.Get<PhysicsWorld>().SyncTransforms();
    sensor->Pulse();
    EXPECT_TRUE(Detected().empty());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Found(A)", "Lost(A)", "Found(A)", "Lost(A)"}));
}

TEST_F(RangeSensorTest, ABindingThatPulsesAgainDoesNotReportTwice) {
    // Added after the probe's binding, this pulses the sensor again from inside its own report. A
    // must already be marked as detected by then, or the inner pulse would report it a second
    // time.
    sensor->onDetected.Add(w.world.FindByPath("/Sensor"), "RangeSensor.Pulse");
    sensor->Pulse();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Found(A)"}));
}

// A crowd that moves, dies, sleeps, wakes and grows between pulses: every pulse's list and
// reports must match a plain reference that tests each collider and compares whole lists.
TEST(RangeSensorCrowdTest, FoundAndLostMatchAPlainReferenceOverManyPulses) {
    TestWorld w;
    RegisterKitProbe(w.world.registry());
    World& world = w.world;
    GameObject* probeObject = world.CreateObject("Probe");
    auto* probe = probeObject->AddComponent<KitProbe>();
    GameObject* sensorObject = world.CreateObject("Sensor");
    auto* sensor = sensorObject->AddComponent<RangeSensor>();
    sensor->sensorRange = 15;
    sensor->detectsOnLayers = 1 << 9;
    sensor->onDetected.Add(probeObject, "KitProbe.Found");
    sensor->onLostDetection.Add(probeObject, "KitProbe.Lost");
    // The sensor's own object and a part of it, always in range, never reported; the part goes
    // halfway through.
    sensorObject->layer = 9;
    sensorObject->AddComponent<SphereCollider>();
    GameObject* own = world.CreateObject("Own", &sensorObject->transform());
    own->layer = 9;
    own->AddComponent<SphereCollider>();

    RandomGenerator rng(2024);
    std::vector<Ref<GameObject>> crowd;
    int serial = 0;
    auto place = [&](GameObject* go) {
        go->transform().set_position({rng.Range(-40.0f, 40.0f), 0, rng.Range(-40.0f, 40.0f)});
    };
    auto spawn = [&](bool near) {
        GameObject* go = world.CreateObject("T" + std::to_string(serial++));
        go->layer = near || rng.Value() < 0.8f ? 9 : 10;
        place(go);
        if (near) go->transform().set_position(sensorObject->transform().position() + Vector3{1, 0, 1});
        go->AddComponent<SphereCollider>()->radius = rng.Range(0.2f, 2.0f);
        // Some have a second, larger collider: it may bring the object in range first, which
        // changes its place in the list; some of those are triggers, which are never sensed.
        if (rng.Value() < 0.3f) {
            auto* outer = go->AddComponent<SphereCollider>();
            outer->radius = rng.Range(2.0f, 6.0f);
            outer->isTrigger = rng.Value() < 0.3f;
        }
        crowd.emplace_back(go);
    };
    for (int i = 0; i < 1500; ++i) spawn(false);

    // Objects with a solid collider on a sensed layer within reach, by their first such collider.
    auto expected = [&] {
        const Vector3 at = sensorObject->transform().position();
        std::vector<std::pair<uint64_t, GameObject*>> keyed;
        for (const Ref<GameObject>& r : crowd) {
            GameObject* go = r.get();
            if (!go || !go->activeInHierarchy() || go->layer != 9) continue;
            uint64_t first = UINT64_MAX;
            for (SphereCollider* c : go->GetComponents<SphereCollider>()) {
                float reach = sensor->sensorRange + c->radius;
                if (c->isActiveAndEnabled() && !c->isTrigger &&
                    (go->transform().position() - at).sqrMagnitude() <= reach * reach)
                    first = std::min(first, c->sequence());
            }
            if (first != UINT64_MAX) keyed.emplace_back(first, go);
        }
        std::sort(keyed.begin(), keyed.end());
        std::vector<GameObject*> out;
        for (auto& [seq, go] : keyed) out.push_back(go);
        return out;
    };
    auto nameOf = [](GameObject* go) { return go ? go->name : std::string(); };

    std::vector<Ref<GameObject>> before;
    int reports = 0;
    size_t largest = 0;
    for (int pulse = 0; pulse < 40; ++pulse) {
        if (pulse > 0) {
            for (const Ref<GameObject>& r : crowd) {
                GameObject* go = r.get();
                if (!go) continue;
                float roll = rng.Value();
                if (roll < 0.10f) place(go);
                else if (roll < 0.13f) world.Destroy(go);
                else if (roll < 0.16f) go->SetActive(!go->activeSelf());
                else if (roll < 0.18f) go->GetComponents<SphereCollider>().back()->radius = rng.Range(0.2f, 6.0f);
            }
            for (int i = 0; i < 30; ++i) spawn(false);
            if (pulse % 5 == 0) place(sensorObject);
            if (pulse == 20) world.Destroy(own);
            w.Frames(1);  // destroyed objects go
            // A few objects the sensor holds die, and newcomers in range are likely to get
            // their memory: a newcomer at a detected object's address is still new.
            int killed = 0;
            for (const Ref<GameObject>& r : sensor->detected())
                if (r && killed < 3 && rng.Value() < 0.2f) {
                    world.Destroy(r.get());
                    ++killed;
                }
            w.Frames(1);
            for (int i = 0; i < killed; ++i) spawn(true);
            world.Get<PhysicsWorld>().SyncTransforms();
        }
        std::vector<GameObject*> want = expected();
        std::vector<std::string> wantCalls;
        for (GameObject* go : want)
            if (std::none_of(before.begin(), before.end(), [go](const Ref<GameObject>& r) { return r.get() == go; }))
                wantCalls.push_back("Found(" + go->name + ")");
        for (const Ref<GameObject>& r : before)
            if (!r || std::find(want.begin(), want.end(), r.get()) == want.end())
                wantCalls.push_back("Lost(" + nameOf(r.get()) + ")");

        probe->calls.clear();
        sensor->Pulse();
        std::vector<GameObject*> got;
        for (const Ref<GameObject>& r : sensor->detected()) got.push_back(r.get());
        ASSERT_EQ(got, want) << "pulse " << pulse;
        std::vector<std::string> gotCalls;
        for (auto& c : probe->calls) gotCalls.push_back(c.op + "(" + c.object + ")");
        ASSERT_EQ(gotCalls, wantCalls) << "pulse " << pulse;

        reports += static_cast<int>(wantCalls.size());
        before.assign(sensor->detected().begin(), sensor->detected().end());
        largest = std::max(largest, before.size());
    }
    EXPECT_GT(largest, 50u) << "the sensor must hold a crowd to prove anything";
    EXPECT_GT(reports, 500);
}

}  // namespace
}  // namespace sk::test
