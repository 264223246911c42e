/*
 * Exercises the shooter kit's player: health and its hooks, then walking, turning and input. The
 * health tests call ApplyDamage and HealPlayer directly, without stepping a frame, and compare hit
 * points, the order of hook calls and the lines traced as "player". The movement tests write to a
 * driven PlayerInput, step 0.02 s frames and read the transform, so a value written to the input
 * shows in the frames that follow. Position lines have a trace channel of their own, which keeps
 * them out of the counts made on "player".
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/kits/shooter/player_controller.h"
#include "platform/kits/shooter/player_input.h"
#include "platform/kits/shooter/shooter_hooks.h"
#include "test_world.h"

namespace sk::test {
namespace {

// Records the order in which the player hooks are called.
struct HookLog {
    std::vector<std::string> calls;
    // The hooks capture this, so the log must stay where it was built and must outlive the last
    // hook call.
    explicit HookLog(World& world) {
        auto& hooks = world.Get<ShooterHooks>();
        hooks.playerDamaged = [this] { calls.push_back("damaged"); };
        hooks.playerLowHealth = [this] { calls.push_back("low"); };
        hooks.playerDied = [this] { calls.push_back("died"); };
    }
};

PlayerController* BuildPlayer(TestWorld& w, bool reviveWhenLow) {
    // The input is driven so that engine axes do not overwrite it. The revive flag is spliced in
    // as a JSON literal, which is why the text is cut in two.
    w.Build(std::string(R"({"name": "Player", "layer": 11, "position": [0, 1, 0], "components": [
        {"type": "PlayerInput", "driven": true},
        {"type": "PlayerController", "reviveWhenLow": )") +
            (reviveWhenLow ? "true" : "false") + "}]}");
    return w.Get<PlayerController>("/Player");
}

TEST(PlayerController, HitsReportDamageLowHealthOnlyWhenRevivingAndDeathOnce) {
    for (bool revive : {false, true}) {
        SCOPED_TRACE(revive ? "reviveWhenLow" : "no revive");
        TestWorld w;
        HookLog log(w.world);
        PlayerController* p = BuildPlayer(w, revive);

        p->ApplyDamage(60);  // 40 left: not low
        p->ApplyDamage(20);  // 20 left: low
        p->ApplyDamage(50);  // would be -30: stops at 0 and dies
        p->ApplyDamage(10);  // dead: ignored
        EXPECT_EQ(p->hitPoints, 0);
        EXPECT_TRUE(p->dead());
        // The killing hit goes from 20 straight to 0 and reports damage, then death, with no
        // second low report.
        std::vector<std::string> expected =
            revive ? std::vector<std::string>{"damaged", "damaged", "low", "damaged", "died"}
                   : std::vector<std::string>{"damaged", "damaged", "damaged", "died"};
        EXPECT_EQ(log.calls, expected);

        auto lines = w.Trace("player");
        // Hits of 60, 20 and 50 leave a line each; the hit on the dead player leaves none.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0]["op"], "damage");
        EXPECT_EQ(lines[0]["amount"], 60);
        EXPECT_EQ(lines[0]["hitPoints"], 40);
        EXPECT_EQ(lines[2]["hitPoints"], 0);
    }
}

TEST(PlayerController, HealStopsAtTheMaximumAndIsTraced) {
    TestWorld w;
    PlayerController* p = BuildPlayer(w, false);
    p->ApplyDamage(30);
    // 100 - 30 + 10 = 80; the next heal would give 580 and is cut to 100.
    p->HealPlayer(10);
    EXPECT_EQ(p->hitPoints, 80);
    p->HealPlayer(500);
    EXPECT_EQ(p->hitPoints, 100);
    auto lines = w.Trace("player");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2]["op"], "heal");
    EXPECT_EQ(lines[2]["hitPoints"], 100);
}

TEST(PlayerController, ADeadPlayerIsNotHealedBackToLife) {
    TestWorld w;
    HookLog log(w.world);
    PlayerController* p = BuildPlayer(w, true);
    // One hit takes the player from 100 past zero. Although reviveWhenLow is set, a hit that kills
    // is not also reported as low.
    p->ApplyDamage(150);
    ASSERT_TRUE(p->dead());
    p->HealPlayer(50);
    EXPECT_EQ(p->hitPoints, 0);
    EXPECT_TRUE(p->dead());
    // Still dead to later hits: nothing is reported a second time.
    p->ApplyDamage(10);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"damaged", "died"}));
    auto lines = w.Trace("player");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["op"], "damage");
}

TEST(PlayerController, NegativeDamageDoesNotHeal) {
    TestWorld w;
    PlayerController* p = BuildPlayer(w, false);
    p->ApplyDamage(50);
    p->ApplyDamage(-40);
    EXPECT_EQ(p->hitPoints, 50);
}

TEST(PlayerController, AHookThatClearsItselfWhileCalledIsSafe) {
    TestWorld w;
    auto& hooks = w.world.Get<ShooterHooks>();
    int damaged = 0;
    // The hook empties itself in mid-call, so the controller must cope with the stored callable
    // going away while it runs, and the second hit must cope with an empty hook.
    hooks.playerDamaged = [&] {
        ++damaged;
        hooks.playerDamaged = nullptr;  // a manager disabling itself from its own callback
    };
    PlayerController* p = BuildPlayer(w, false);
    p->ApplyDamage(1);
    p->ApplyDamage(1);
    EXPECT_EQ(damaged, 1);
}

class PlayerMovement : public ::testing::Test {
protected:
    // The player faces +z; a wall on layer 8 spans z 4..5.
    void SetUp() override {
        // wallMask 256 is 1 << 8, the wall's layer; the mask has to match for the wall to stop the
        // player.
        w.Build(R"({"objects": [
          {"name": "Player", "layer": 11, "position": [0, 1, 0], "components": [
            {"type": "PlayerInput", "driven": true},
            {"type": "PlayerController", "moveSpeed": 5, "wallMask": 256, "radius": 0.5}]},
          {"name": "Wall", "layer": 8, "position": [0, 1, 4.5], "components": [
            {"type": "BoxCollider", "size": [20, 4, 1]}]}
        ]})");
        input = w.Get<PlayerInput>("/Player");
        body = &w.world.FindByPath("/Player")->transform();
    }
    // At 0.02 s a frame and 5 m/s one step is 0.1 m, the unit behind the distances expected below.
    TestWorld w{WorldConfig{.frameDuration = 0.02}};
    PlayerInput* input = nullptr;
    Transform* body = nullptr;
};

TEST_F(PlayerMovement, TracesItsPositionFacingAndHealthEveryTraceInterval) {
    // Facing east (+x) and walking: a line in the first frame, then one each half second.
    body->set_rotation(Quaternion::Euler(0, 90, 0));
    input->moveY = 1;
    // The first line comes at 0.02 s, so the third is due near 1.02 s and one second flat could
    // miss it.
    w.Seconds(1.01);
    const auto lines = w.Trace("player_position");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR(lines[0]["t"].get<double>(), 0.02, 1e-9);
    EXPECT_NEAR(lines[1]["t"].get<double>() - lines[0]["t"].get<double>(), 0.5, 0.021);
    EXPECT_EQ(lines[2]["object"], "/Player");
    EXPECT_EQ(lines[2]["yaw"], 90.0);
    EXPECT_NEAR(lines[2]["position"][0].get<double>(), 5.0, 0.11) << "1 s at 5 m/s along +x";
    // Exact equality works because the rounding to centimetres swallows the tiny sideways drift
    // that a quarter turn in floats can leave.
    EXPECT_EQ(lines[2]["position"][2], 0.0);
    EXPECT_EQ(lines[2]["hitPoints"], 100.0);
    // Positions are rounded to centimetres, so traces stay short and the same on every machine.
    const double x = lines[1]["position"][0].get<double>();
    EXPECT_DOUBLE_EQ(x, std::round(x * 100) / 100);
    // None of them is a player line: readers of shots and hits do not see them.
    EXPECT_TRUE(w.Trace("player").empty());
}

TEST_F(PlayerMovement, ATraceIntervalOfZeroTracesNoPosition) {
    // Zero switches the position trace off; it does not mean a line in every frame.
    w.Get<PlayerController>("/Player")->traceInterval = 0;
    w.Seconds(1);
    EXPECT_TRUE(w.Trace("player_position").empty());
}

TEST_F(PlayerMovement, WalksAlongItsFacingAndStopsShortOfAWall) {
    input->moveY = 1;
    w.Frames(25);  // half a second at 5 m/s
    EXPECT_NEAR(body->position().z, 2.5f, 1e-3);
    EXPECT_NEAR(body->position().x, 0, 1e-4);
    // 50 more frames would carry the player 5 m on, to z 7.5; the wall holds it at 4 - 0.5 = 3.5.
    w.Frames(50);
    EXPECT_NEAR(body->position().z, 3.5f, 1e-3) << "stops its radius short of the wall's face at z 4";
}

TEST_F(PlayerMovement, SlidesAlongAWallWhenMovingIntoItAtAnAngle) {
    body->set_position({0, 1, 3.5f});
    input->moveY = 1;
    input->moveX = 1;
    w.Frames(10);
    EXPECT_NEAR(body->position().z, 3.5f, 1e-3);
    // Ten frames are 1 m of path; split evenly between both axes that still leaves about 0.7 m
    // sideways, well above the bound.
    EXPECT_GT(body->position().x, 0.5f) << "the sideways part of the move is kept";
}

TEST_F(PlayerMovement, LookAxisTurnsThePlayerAndMovesFollowTheNewFacing) {
    input->lookX = 0.5f;  // 90 degrees a second at the default look speed
    w.Frames(50);
    // Without this reset the player would go on turning while it walks and leave the x axis.
    input->lookX = 0;
    EXPECT_NEAR(body->eulerAngles().y, 90, 0.5);
    input->moveY = 1;
    w.Frames(10);
    EXPECT_NEAR(body->position().x, 1, 1e-2);
    EXPECT_NEAR(body->position().z, 0, 1e-2);
}

TEST_F(PlayerMovement, InputReadsTheEngineAxesUnlessDriven) {
    input->driven = false;
    w.world.input().SetAxis("Vertical", 1);
    w.world.input().SetAxis("Mouse Y", 0.25f);
    w.world.input().SetAxis("Fire1", 1);
    w.Frames(1);
    EXPECT_EQ(input->moveY, 1);
    EXPECT_EQ(input->lookY, 0.25f);
    EXPECT_TRUE(input->fireHeld);

    input->driven = true;
    // The Vertical axis still stands at 1, so a 0 after the frame proves that the axis was not
    // read.
    input->moveY = 0;
    w.Frames(1);
    EXPECT_EQ(input->moveY, 0) << "a driven input keeps what the bot wrote";

    input->driven = false;
    input->set_enabled(false);
    w.world.input().SetAxis("Vertical", -1);
    w.Frames(1);
    EXPECT_EQ(input->moveY, 0) << "a disabled input stops reading";

    // ZeroAxes acts on the disabled component too, and clears the fire flag and the look value
    // left from the first frame.
    input->ZeroAxes();
    EXPECT_FALSE(input->fireHeld);
    EXPECT_EQ(input->lookY, 0);
}

TEST_F(PlayerMovement, ADeadPlayerStandsStill) {
    w.Get<PlayerController>("/Player")->ApplyDamage(1000);
    input->moveY = 1;
    w.Frames(10);
    EXPECT_NEAR(body->position().z, 0, 1e-6);
}

}  // namespace
}  // namespace sk::test
