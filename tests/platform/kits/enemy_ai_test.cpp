/*
 * Puts an enemy on a square route or behind a wall and checks when it patrols, hunts, runs and
 * shoots. The fixture's helpers build the route scene, record the order of waypoints and pull the
 * frames of shots out of the trace. Fields such as speeds, ranges and accuracy are changed after
 * the build but before the first frame, so that the enemy starts with them. A frame is 0.02 s, so
 * 50 frames make one second and distances can be worked out from speed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/kits/shooter/enemy_ai.h"
#include "platform/kits/shooter/enemy_attack.h"
#include "platform/kits/shooter/player_controller.h"
#include "platform/kits/shooter/waypoint_group.h"
#include "test_world.h"

namespace sk::test {
namespace {

// Every frame one fixed step, so frames count fixed steps.
class EnemyTest : public ::testing::Test {
protected:
    TestWorld w{WorldConfig{.frameDuration = 0.02}};

    // A square route (0,0,0) (4,0,0) (4,0,4) (0,0,4) and an enemy standing on its first corner.
    void BuildPatrol(int firstWaypoint, const std::string& extra = "") {
        // The extra text lands in the objects list right after the enemy, so it must begin with a
        // comma when not empty.
        w.Build(R"({"objects": [
          {"name": "Route", "components": [{"type": "WaypointGroup"}], "children": [
            {"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [4, 0, 0]},
            {"name": "C", "position": [4, 0, 4]}, {"name": "D", "position": [0, 0, 4]}]},
          {"name": "Enemy", "components": [
            {"type": "EnemyAI", "waypointGroup": "/Route", "walkSpeed": 2, "firstWaypoint": )" +
                std::to_string(firstWaypoint) + R"(}, {"type": "EnemyAttack"}]})" + extra + "]}");
        // Only this helper sets body; a test that builds another scene has to fetch ai itself and
        // cannot use body.
        ai = w.Get<EnemyAI>("/Enemy");
        body = &w.world.FindByPath("/Enemy")->transform();
    }
    // Waypoints in the order the enemy heads for them, over n frames.
    std::vector<int> Visits(int frames) {
        // Begins with the waypoint already being headed for and adds one only when it changes, so
        // a long walk to one point counts once.
        std::vector<int> order{ai->currentWaypoint()};
        for (int i = 0; i < frames; ++i) {
            w.Frames(1);
            if (ai->currentWaypoint() != order.back()) order.push_back(ai->currentWaypoint());
        }
        return order;
    }
    std::vector<long long> EnemyShotFrames() const {
        std::vector<long long> out;
        for (auto& l : w.Trace("enemy"))
            if (l["op"] == "shot") out.push_back(l["f"].get<long long>());
        return out;
    }

    EnemyAI* ai = nullptr;
    Transform* body = nullptr;
};

TEST_F(EnemyTest, PatrolVisitsTheWaypointsInOrderFromTheFirstAndLoops) {
    BuildPatrol(2);
    w.Frames(1);  // the route is taken up at Start, so a spawner can still set it
    // From A to C is a diagonal (~5.7 m), then 4 m sides at 2 m/s.
    EXPECT_EQ(Visits(600), (std::vector<int>{2, 3, 0, 1, 2, 3}));
    EXPECT_FALSE(ai->hunting());
}

TEST_F(EnemyTest, PatrolWalksAtWalkSpeedTowardsTheCurrentPoint) {
    BuildPatrol(1);
    // One second at 2 m/s covers 2 of the 4 m to B, along +x, which is a yaw of 90.
    w.Frames(50);
    EXPECT_NEAR(body->position().x, 2, 1e-3);
    EXPECT_NEAR(body->position().z, 0, 1e-4);
    EXPECT_NEAR(body->eulerAngles().y, 90, 1) << "turned to face its way";
}

TEST_F(EnemyTest, ARouteHandedOutAfterStartIsWalkedFromItsFirstPoint) {
    BuildPatrol(0);
    // Keep the route before clearing the reference, to hand the same one back later.
    auto* route = ai->waypointGroup.get();
    ai->waypointGroup = nullptr;
    w.Frames(5);  // started with no route: stands
    EXPECT_EQ(body->position(), (Vector3{0, 0, 0}));
    ai->waypointGroup = route;
    ai->firstWaypoint = 3;
    w.Frames(1);
    EXPECT_EQ(ai->currentWaypoint(), 3);
    EXPECT_GT(body->position().z, 0) << "heading for D at (0, 0, 4)";
}

TEST_F(EnemyTest, FirstWaypointWrapsAroundTheRoute) {
    BuildPatrol(5);
    w.Frames(1);
    // 5 on a route of four points wraps to 5 - 4 = 1.
    EXPECT_EQ(ai->currentWaypoint(), 1);
}

// Goes into BuildPatrol as its extra text, hence the leading comma.
constexpr const char* kPlayerAt20 = R"(,{"name": "Player", "layer": 11, "position": [0, 1, 20], "components": [
    {"type": "PlayerInput", "driven": true}, {"type": "PlayerController"}]})";

TEST_F(EnemyTest, APlayerWithinListenRangeIsHuntedDownAndShotAtEachInterval) {
    BuildPatrol(1, kPlayerAt20);
    ai->runSpeed = 4;
    auto* player = w.Get<PlayerController>("/Player");
    w.Frames(1);
    EXPECT_TRUE(ai->hunting());
    // 20 m away, shoot range 15: a little over a second of running at 4 m/s, 0.08 m a step.
    w.Frames(90);
    float distance = Vector3::Distance(body->position(), player->transform().position());
    EXPECT_LE(distance, 15);
    // A step is 4 m/s times 0.02 s = 0.08 m. The enemy stops on the first step that brings it
    // within 15 m, so it can be at most one step inside.
    EXPECT_GT(distance, 15 - 0.081f);
    EXPECT_NEAR(body->position().x, 0, 1e-3) << "straight at the player, not along the route";
    w.Frames(200);
    auto shots = EnemyShotFrames();
    ASSERT_GE(shots.size(), 3u);
    // The interval is counted in frames: 50 of 0.02 s each.
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_EQ(shots[i] - shots[i - 1], 50) << "one second apart";
    // Each shot hits and costs one hit point, so the loss equals the number of shots.
    EXPECT_EQ(player->hitPoints, 100 - static_cast<float>(shots.size()));
    EXPECT_EQ(w.Trace("enemy")[0]["object"], "/Enemy");
}

TEST_F(EnemyTest, APlayerOutOfEveryRangeIsLeftAloneUnlessFollowed) {
    BuildPatrol(1, R"(,{"name": "Player", "position": [0, 1, 100], "components": [{"type": "PlayerController"}]})");
    w.Frames(100);
    EXPECT_FALSE(ai->hunting());
    EXPECT_TRUE(EnemyShotFrames().empty());
    // Following overrides the ranges: the player is still 100 m away.
    ai->SetFollowPlayer(true);
    w.Frames(1);
    EXPECT_TRUE(ai->hunting());
}

TEST_F(EnemyTest, AnInaccurateEnemyShootsButMisses) {
    BuildPatrol(1, kPlayerAt20);
    w.world.FindByPath("/Enemy")->GetComponent<EnemyAttack>()->accuracy = 0;
    w.Frames(400);
    EXPECT_GE(EnemyShotFrames().size(), 3u);
    // Shots are traced even when they miss, so the full hit points are what shows the miss.
    EXPECT_EQ(w.Get<PlayerController>("/Player")->hitPoints, 100);
}

TEST_F(EnemyTest, ADeadPlayerIsNoLongerHuntedOrShot) {
    BuildPatrol(1, kPlayerAt20);
    // The player dies before the first frame, so the enemy never meets a living one. It then stays
    // on its corner and does not take up its route either.
    w.Get<PlayerController>("/Player")->ApplyDamage(1000);
    Vector3 before = body->position();
    w.Frames(200);
    EXPECT_EQ(body->position(), before);
    EXPECT_TRUE(EnemyShotFrames().empty());
}

// A player 10 m in front of the enemy with a wall (layer 8) between them.
constexpr const char* kBehindWall = R"({"objects": [
  {"name": "Enemy", "components": [
    {"type": "EnemyAI", "listenRange": 5, "attackRange": 30, "shootRange": 15, "sightMask": 256, "wallMask": 256},
    {"type": "EnemyAttack"}]},
  {"name": "Wall", "layer": 8, "position": [0, 1, 5], "components": [{"type": "BoxCollider", "size": [10, 4, 1]}]},
  {"name": "Player", "layer": 11, "position": [0, 1, 10], "components": [{"type": "PlayerController"}]}
]})";

TEST_F(EnemyTest, AWallBlocksSightSoTheEnemyNeitherHuntsNorShoots) {
    // Both masks are 256, which is 1 << 8, the wall's layer. The player is 10 m off: beyond the
    // listen range of 5, within the attack range of 30, so only the blocked sight prevents the
    // hunt.
    w.Build(kBehindWall);
    ai = w.Get<EnemyAI>("/Enemy");
    w.Frames(200);
    EXPECT_FALSE(ai->hunting()) << "out of hearing and out of sight";
    EXPECT_TRUE(EnemyShotFrames().empty());

    // Following needs no sight, so the hunt begins; shooting still does.
    ai->SetFollowPlayer(true);
    w.Frames(200);
    EXPECT_TRUE(ai->hunting());
    EXPECT_TRUE(EnemyShotFrames().empty()) << "within shoot range but never in sight";

    w.world.Destroy(w.world.FindByPath("/Wall"));
    w.Frames(2);
    // Two frames are far fewer than the 50 between shots, so there is exactly one.
    EXPECT_EQ(EnemyShotFrames().size(), 1u) << "fires at once when the view clears";
}

TEST_F(EnemyTest, ASeenPlayerWithinAttackRangeIsHuntedAndWallsStopTheRun) {
    w.Build(kBehindWall);
    ai = w.Get<EnemyAI>("/Enemy");
    // With a shoot range of 2 the enemy has to keep running, and the wall is the only thing that
    // can stop it at z 4. The hunt itself comes from following, as the wall hides the player.
    ai->shootRange = 2;
    ai->SetFollowPlayer(true);
    w.Frames(300);
    Vector3 p = w.world.FindByPath("/Enemy")->transform().position();
    EXPECT_NEAR(p.z, 4, 1e-3) << "stops its radius short of the wall's face at z 4.5";
}

TEST(WaypointGroup, ListedPointsWinOverChildren) {
    TestWorld w;
    w.Build(R"({"objects": [
      {"name": "P", "position": [7, 0, 0]},
      {"name": "Route", "components": [{"type": "WaypointGroup", "waypoints": ["/P"]}], "children": [
        {"name": "A", "position": [1, 0, 0]}]},
      {"name": "Empty", "position": [3, 0, 3], "components": [{"type": "WaypointGroup"}]}]})");
    auto* route = w.Get<WaypointGroup>("/Route");
    EXPECT_EQ(route->Count(), 1);
    // The listed point P at x 7 is used and the child A at x 1 is not even counted.
    EXPECT_EQ(route->PointAt(0).x, 7);
    auto* empty = w.Get<WaypointGroup>("/Empty");
    EXPECT_EQ(empty->Count(), 0);
    // A group with no points answers with its own position, so a caller gets a usable place even
    // when Count is 0.
    EXPECT_EQ(empty->PointAt(0), (Vector3{3, 0, 3}));
}

}  // namespace
}  // namespace sk::test
