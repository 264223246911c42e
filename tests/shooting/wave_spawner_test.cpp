/*
 * Runs the enemy spawning system through whole waves and checks when it raises its events.
 * START_SPAWNING begins a wave; AI_SPAWN then follows after each delay, as long as the total, the
 * number alive and the available spawn points allow it, and AI_KILLED lowers the number alive.
 * ALL_AI_SPAWNED and ALL_AI_KILLED mark the two ends. Spawner, sensor and listener work together
 * through the event bus and shared instances, and a frame must pass before the spawn points are
 * known. Later tests cover pausing, disabling, repeated starts and where the level comes from.
 */
#include <set>

#include <nlohmann/json.hpp>

#include "core/kdr_data_container_from_menu.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "shooting/kdr_npc_spawning_system.h"
#include "shooting/kdr_sensore.h"
#include "shooting/kdr_spawnpoint.h"
#include "wave_fixture.h"

namespace sk::test {
namespace {

// Stands in for the level manager's part of "AI_SPAWN": takes a random available spawn point.
class SpawnRecorder : public Behaviour {
public:
    std::vector<std::string> placedAt;

    // Paired with OnDisable, so the bus keeps no handler of a recorder that has been disabled.
    void OnEnable() override { KDR_EventManager::StartListening("AI_SPAWN", this, &SpawnRecorder::Place); }
    void OnDisable() override { KDR_EventManager::StopListening("AI_SPAWN", this, &SpawnRecorder::Place); }
    void Place() {
        // The point is drawn while the event is being handled, since the spawner only announces
        // the enemy and leaves the place to the listener.
        Transform* at = KDR_NPC_Spawning_System::Instance()->GetTRandomSpawnPoint();
        placedAt.push_back(at ? at->gameObject().name : "<none>");
    }
};

class WaveSpawner : public WaveTest {
protected:
    void SetUp() override {
        WaveTest::SetUp();
        w.world.registry().Component<SpawnRecorder>("SpawnRecorder");
    }

    // A spawner with the given level, the player's sensor at the origin, and spawn points.
    KDR_NPC_Spawning_System* Scene(const std::string& level,
                                   const std::vector<std::string>& points = {SpawnPointAt("SP", 40)}) {
        std::string json =
            R"([{"name": "Spawner", "components": [{"type": "KDR_NPC_Spawning_System", "Current_LevelInfo": )" + level +
            R"(}]},
            {"name": "Maker", "components": [{"type": "SpawnRecorder"}]},
            {"name": "Player", "layer": 11, "components": [{"type": "KDR_Sensore", "UseRingDetection": true, "detectionLayer": [9, 10]}]})";
        // The array is still open here, so any number of points, even none, can be appended before
        // the bracket closes it.
        for (auto& p : points) json += ", " + p;
        json += "]";
        w.Build(json);
        w.Frames(1);  // spawn points join the spawner on their first frame
        return w.Get<KDR_NPC_Spawning_System>("/Spawner");
    }
    SpawnRecorder* maker() { return w.Get<SpawnRecorder>("/Maker"); }
};

TEST_F(WaveSpawner, ReleasesOneEnemyPerDelayUntilTheAllowedNumberIsAlive) {
    Scene(WaveLevel(10, 3, 1));
    Raise("START_SPAWNING");
    // Long enough for more than three spawns at one per second; with nobody killed, the cap of
    // three is what stops them.
    w.Seconds(6);
    auto times = TimesOf("AI_SPAWN");
    ASSERT_EQ(times.size(), 3u);
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[0], static_cast<double>(i), 0.02);
    // The scene has already run one frame before the start, so the first spawn comes slightly
    // after 1.0, which the wider tolerance takes in.
    EXPECT_NEAR(times[0], 1.0, 0.05);
    EXPECT_EQ(maker()->placedAt, (std::vector<std::string>{"SP", "SP", "SP"}));  // a spawn keeps its point available
}

TEST_F(WaveSpawner, TheSpawnDelayIsExactInFrames) {
    // 1.85 s at 60 fps is 111 frames; with a spawn point in view nothing else holds a spawn.
    Scene(WaveLevel(3, 3, 1.85f));
    Raise("START_SPAWNING");
    // Raising the event runs no frame, so this is the frame of the start, from which the spawns
    // are counted.
    const long long start = w.world.frame();
    w.Seconds(6);
    std::vector<long long> frames;
    for (auto& e : w.Trace("event"))
        if (e["name"] == "AI_SPAWN") frames.push_back(e["f"].get<long long>() - start);
    // Each wait begins at the spawn before it, so an error would add up: one frame lost per spawn
    // would read 112, 224, 336.
    EXPECT_EQ(frames, (std::vector<long long>{111, 222, 333}));
}

TEST_F(WaveSpawner, ReleasesTheFourthEnemyOneDelayAfterAKill) {
    Scene(WaveLevel(10, 3, 1.5f));
    Raise("START_SPAWNING");
    // The spawns come at about 1.5, 3 and 4.5 s, and the cap then holds the fourth back for the
    // rest of the time.
    w.Seconds(6);
    ASSERT_EQ(w.CountEvent("AI_SPAWN"), 3);
    const double killedAt = w.world.time();
    Raise("AI_KILLED");
    // Time spent waiting at the cap does not count towards the delay: nothing has come 1.4 s after
    // the kill, and one enemy by 1.6 s.
    w.Seconds(1.4);
    EXPECT_EQ(w.CountEvent("AI_SPAWN"), 3);
    w.Seconds(0.2);
    ASSERT_EQ(w.CountEvent("AI_SPAWN"), 4);
    EXPECT_NEAR(TimesOf("AI_SPAWN").back() - killedAt, 1.5, 0.02);
}

TEST_F(WaveSpawner, RaisesAllKilledOnceWhenTheLastEnemyOfAFullySpawnedWaveDies) {
    auto* spawner = Scene(WaveLevel(3, 2, 0.5f));
    Raise("START_SPAWNING");
    // Spawns at 0.5 and 1.0 s fill the cap of two and leave one of the three still to come.
    w.Seconds(2);
    ASSERT_EQ(w.CountEvent("AI_SPAWN"), 2);
    EXPECT_EQ(w.CountEvent("ALL_AI_SPAWNED"), 0);
    Raise("AI_KILLED");
    Raise("AI_KILLED");  // none alive, but one still to come
    EXPECT_EQ(w.CountEvent("ALL_AI_KILLED"), 0);
    w.Seconds(1);
    EXPECT_EQ(w.CountEvent("AI_SPAWN"), 3);
    EXPECT_EQ(w.CountEvent("ALL_AI_SPAWNED"), 1);
    Raise("AI_KILLED");
    // Checked with no frame in between: the event is raised while the last death is being handled.
    EXPECT_EQ(w.CountEvent("ALL_AI_KILLED"), 1);
    EXPECT_EQ(spawner->activeAI(), 0);
    EXPECT_EQ(spawner->totalAISpawned(), 3);
    // A finished wave stays quiet, so the counts must not move in the time that follows.
    w.Seconds(3);
    EXPECT_EQ(w.CountEvent("AI_SPAWN"), 3);
    EXPECT_EQ(w.CountEvent("ALL_AI_SPAWNED"), 1);
    EXPECT_EQ(w.CountEvent("ALL_AI_KILLED"), 1);
}

// One world per case, so each case starts from an empty scene and bus.
TEST(WaveSpawnerEdges, DegenerateWaves) {
    struct Case {
        const char* name;
        int total, allowed;
        int spawned, allSpawned;
    };
    // A total of 0 counts as fully spawned at the start. A cap of 0 never lets an enemy out, so
    // the total of 5 is never reached and the end is never announced.
    const Case cases[] = {
        {"nothing to spawn ends the run at once", 0, 3, 0, 1},
        {"no enemy allowed at a time waits for ever", 5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld local;
        local.Build(R"({"name": "Events", "components": [{"type": "KDR_EventManager"}]})");
        local.Build(R"([{"name": "Spawner", "components": [{"type": "KDR_NPC_Spawning_System", "Current_LevelInfo": )" +
                    WaveLevel(c.total, c.allowed, 0.1f) + R"(}]},
            {"name": "Player", "components": [{"type": "KDR_Sensore", "detectionLayer": [9]}]}, )" +
                    SpawnPointAt("SP", 10) + "]");
        // Gives the spawn point the frame on which it joins the spawner, before the wave starts.
        local.Frames(1);
        KDR_EventManager::TriggerEvent("START_SPAWNING");
        EXPECT_EQ(local.CountEvent("ALL_AI_SPAWNED"), c.allSpawned);  // at once, or never
        local.Seconds(5);
        EXPECT_EQ(local.CountEvent("AI_SPAWN"), c.spawned);
        EXPECT_EQ(local.CountEvent("ALL_AI_SPAWNED"), c.allSpawned);
        EXPECT_EQ(local.CountEvent("ALL_AI_KILLED"), 0);
    }
}

TEST_F(WaveSpawner, WaitsForASpawnPointUntilAPulseMarksOneAvailable) {
    // Neither point is in the ring: 60 is past the outer radius and 20 lies inside the inner one.
    Scene(WaveLevel(2, 2, 0.5f), {SpawnPointAt("Far", 60), SpawnPointAt("Near", 0, 20)});
    Raise("START_SPAWNING");
    // Six times the spawn delay, so by now only the lack of an available point holds the enemies
    // back.
    w.Seconds(3);
    EXPECT_EQ(w.CountEvent("AI_SPAWN"), 0);
    // The far point comes into the ring; availability changes only at a pulse.
    GameObject* far = w.world.FindByPath("/Far");
    far->transform().set_position({45, 0, 0});
    w.world.Get<PhysicsWorld>().SyncTransforms();
    w.Seconds(1);
    EXPECT_EQ(w.CountEvent("AI_SPAWN"), 0);
    KDR_Sensore::Instance()->Puls();
    // The delay ran out long ago, so the spawn follows within one frame of the pulse instead of
    // after another 0.5 s.
    w.Frames(1);
    EXPECT_EQ(w.CountEvent("AI_SPAWN"), 1);
    EXPECT_EQ(maker()->placedAt, (std::vector<std::string>{"Far"}));
}

TEST_F(WaveSpawner, OffersOnlyAvailablePointsInSceneOrderAndDrawsAmongAllOfThem) {
    auto* spawner =
        Scene(WaveLevel(1, 1, 1), {SpawnPointAt("A", 40), SpawnPointAt("Hidden", 0, -10), SpawnPointAt("B", 0, 35)});
    // Hidden is only 10 from the player, inside the inner radius, while A at 40 and B at 35 are in
    // the ring. The list keeps the order in which the points were built.
    KDR_Sensore::Instance()->Puls();
    EXPECT_TRUE(spawner->isSpawnPointAwialable());
    ASSERT_EQ(spawner->AvailableSpawnPoints.size(), 2u);
    EXPECT_EQ(spawner->AvailableSpawnPoints[0]->gameObject().name, "A");
    EXPECT_EQ(spawner->AvailableSpawnPoints[1]->gameObject().name, "B");
    std::set<std::string> drawn;
    // With an even draw, the chance that fifty tries miss one of the two points is 2 * 0.5^50, so
    // practically nil.
    for (int i = 0; i < 50; ++i) drawn.insert(spawner->GetTRandomSpawnPoint()->gameObject().name);
    EXPECT_EQ(drawn, (std::set<std::string>{"A", "B"}));
    // The refresh refills the same list rather than growing it.
    spawner->UpdateTheListOfvailableSpawnPoints();
    EXPECT_EQ(spawner->AvailableSpawnPoints.size(), 2u);
}

TEST_F(WaveSpawner, AnEmptyRefreshOffersNoSpawnPoint) {
    auto* spawner = Scene(WaveLevel(1, 1, 1), {SpawnPointAt("Far", 80)});
    KDR_Sensore::Instance()->Puls();
    EXPECT_FALSE(spawner->isSpawnPointAwialable());
    // An empty list gives null rather than some unavailable point, so a caller has to check, as
    // SpawnRecorder::Place does.
    EXPECT_EQ(spawner->GetTRandomSpawnPoint(), nullptr);
}

TEST_F(WaveSpawner, WritesTheDebugLinesOfEachSpawnAndDeath) {
    Scene(WaveLevel(1, 1, 0.5f));
    Raise("START_SPAWNING");
    w.Seconds(1);
    Raise("AI_KILLED");
    // The whole log is compared in order, so a further line from anywhere in the world fails the
    // test, and the spellings have to match the spawner's output letter for letter.
    EXPECT_EQ(LogTexts(),
              (std::vector<std::string>{"AI Spawning Syarted", "Active AI 1", "Total spawned 1", "AI Spawned 1",
                                        "AI Killed and Active Now 0", "Total spawned 1", "All the enemies killed"}));
}

TEST_F(WaveSpawner, WritesNoDebugLinesWhenTurnedOff) {
    auto* spawner = Scene(WaveLevel(1, 1, 0.5f));
    // Set before the start, so that not even the first line is written. The events are still
    // raised; the switch affects the log alone.
    spawner->DebugSpawningAndKilling = false;
    Raise("START_SPAWNING");
    w.Seconds(1);
    Raise("AI_KILLED");
    EXPECT_EQ(w.CountEvent("ALL_AI_KILLED"), 1);
    EXPECT_TRUE(LogTexts().empty());
}

TEST_F(WaveSpawner, APausedGameHoldsTheSpawnDelay) {
    Scene(WaveLevel(5, 3, 1));
    Raise("START_SPAWNING");
    w.Seconds(0.5);
    // Frames go on while scaled time stands still, and only scaled time counts: 0.5 s before the
    // pause and 0.6 s after it make 1.1, just past the delay of 1.
    w.world.SetTimeScale(0);
    w.Seconds(5);
    EXPECT_EQ(w.CountEvent("AI_SPAWN"), 0);
    w.world.SetTimeScale(1);
    w.Seconds(0.6);
    EXPECT_EQ(w.CountEvent("AI_SPAWN"), 1);
}

TEST_F(WaveSpawner, DisablingTheSpawnerStopsTheRunAndTheCounting) {
    auto* spawner = Scene(WaveLevel(5, 3, 1));
    Raise("START_SPAWNING");
    w.Seconds(1.5);
    ASSERT_EQ(w.CountEvent("AI_SPAWN"), 1);
    spawner->set_enabled(false);
    w.Seconds(5);
    EXPECT_EQ(w.CountEvent("AI_SPAWN"), 1);
    // A disabled spawner no longer hears the event, so its count stays at the one enemy it had
    // released.
    Raise("AI_KILLED");
    EXPECT_EQ(spawner->activeAI(), 1);
}

TEST_F(WaveSpawner, ASecondStartRunsNoSecondWave) {
    auto* spawner = Scene(WaveLevel(4, 2, 1));
    Raise("START_SPAWNING");
    Raise("START_SPAWNING");  // at once, as a start button pressed twice would
    // Two runs side by side would have raised two spawns by now; a single one gives one after the
    // delay of 1 s.
    w.Seconds(1.5);
    EXPECT_EQ(w.CountEvent("AI_SPAWN"), 1);
    Raise("START_SPAWNING");  // and again while the wave runs
    w.Seconds(5);
    // The cap holds: two alive, never more.
    EXPECT_EQ(w.CountEvent("AI_SPAWN"), 2);
    EXPECT_EQ(spawner->activeAI(), 2);
    // And the total: four in all, then the wave is spawned once.
    for (int i = 0; i < 4; ++i) {
        // The first two kills each make room for one of the two enemies still owed, and the last
        // two empty the field. The 1.5 s wait outlasts the delay of 1, so a replacement arrives
        // before the next kill.
        Raise("AI_KILLED");
        w.Seconds(1.5);
    }
    // A start is refused even after the wave is over, so the total stays at four and no second
    // ALL_AI_SPAWNED follows.
    Raise("START_SPAWNING");
    w.Seconds(3);
    EXPECT_EQ(w.CountEvent("AI_SPAWN"), 4);
    EXPECT_EQ(spawner->totalAISpawned(), 4);
    EXPECT_EQ(w.CountEvent("ALL_AI_SPAWNED"), 1);
    int started = 0;
    for (const std::string& line : LogTexts()) started += line == "AI Spawning Syarted";
    // Of the four starts only the first writes the start line; a refused one leaves a warning
    // instead.
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(w.Logged("START_SPAWNING again"));
}

TEST_F(WaveSpawner, TakesTheCurrentLevelFromTheDataContainer) {
    // Levels are counted from one, so 2 picks the second entry. Its total of 7 differs from the
    // first entry's 1 and the spawner's own 3, which shows where the level came from.
    KDR_Constants::CurrentlySelectedLevel() = 2;
    w.Build(
        R"({"name": "Container", "components": [{"type": "KDR_DataContainerFromMenu", "modeDatas": [{}], "modeBaseLevelInfos": [
        {"LevelInfo": [)" +
        WaveLevel(1, 1, 1) + ", " + WaveLevel(7, 1, 1) + R"(]}]}]})");
    auto* spawner = Scene(WaveLevel(3, 1, 1));
    ASSERT_TRUE(spawner->Current_LevelInfo);
    EXPECT_EQ(spawner->Current_LevelInfo->SigleWaveSettings.TotalNumberOfEnemiesToSpawn, 7);
}

TEST(WaveSpawnerEdges, KeepsTheAuthoredLevelWithoutAContainerOrWhenTheGlobalsPointNowhere) {
    for (bool withContainer : {false, true}) {
        SCOPED_TRACE(withContainer ? "container without level 9" : "no container");
        TestWorld local;
        // Level 9 lies past the end of a container with a single level, and without a container
        // level 1 has nowhere to be looked up. Either way the authored total of 3 must remain.
        KDR_Constants::CurrentlySelectedLevel() = withContainer ? 9 : 1;
        if (withContainer)
            local.Build(
                R"({"name": "Container", "components": [{"type": "KDR_DataContainerFromMenu", "modeDatas": [{}], "modeBaseLevelInfos": [
                {"LevelInfo": [)" +
                WaveLevel(1, 1, 1) + R"(]}]}]})");
        local.Build(R"({"name": "Spawner", "components": [{"type": "KDR_NPC_Spawning_System", "Current_LevelInfo": )" +
                    WaveLevel(3, 1, 1) + "}]}");
        // No frame has been run here, so the level is already settled once the scene is built.
        auto* spawner = local.Get<KDR_NPC_Spawning_System>("/Spawner");
        ASSERT_TRUE(spawner->Current_LevelInfo);
        EXPECT_EQ(spawner->Current_LevelInfo->SigleWaveSettings.TotalNumberOfEnemiesToSpawn, 3);
    }
}

TEST_F(WaveSpawner, WithoutAnyLevelTheStartIsRefusedWithAWarning) {
    // Neither an authored level nor a container exists, so there are no wave numbers to run with;
    // the start logs a warning and raises no spawn.
    w.Build(R"({"name": "Spawner", "components": [{"type": "KDR_NPC_Spawning_System"}]})");
    Raise("START_SPAWNING");
    w.Seconds(3);
    EXPECT_EQ(w.CountEvent("AI_SPAWN"), 0);
    EXPECT_TRUE(w.Logged("no level info"));
}

TEST_F(WaveSpawner, SpawnPointsMadeBeforeTheSpawnerAreNeverOffered) {
    w.Build(SpawnPointAt("Early", 40));
    // Early has its first frame, when points join, while there is no spawner in the world. Late
    // has its own beside the spawner, so it alone is listed.
    w.Frames(1);
    auto* spawner = Scene(WaveLevel(1, 1, 1), {SpawnPointAt("Late", 40)});
    ASSERT_EQ(spawner->AllSpawnPoints.size(), 1u);
    EXPECT_EQ(spawner->AllSpawnPoints[0]->gameObject().name, "Late");
}

}  // namespace
}  // namespace sk::test
