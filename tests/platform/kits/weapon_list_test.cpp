/*
 * Checks switching weapons and tilting the camera. A selection first puts the weapons away and,
 * after switchTime, takes the chosen one out, updates currentWeaponIndex and is traced; the tests
 * step 1/60 s frames to look before and after that moment. The camera test sets the look axis and
 * steps 0.02 s frames until the pitch meets its limit on either side.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/kits/shooter/camera_control.h"
#include "platform/kits/shooter/player_input.h"
#include "platform/kits/shooter/weapon.h"
#include "platform/kits/shooter/weapon_list.h"
#include "test_world.h"

namespace sk::test {
namespace {

// Three weapons, the second not owned; the first is out.
constexpr const char* kArsenal = R"({"name": "Weapons", "components": [
    {"type": "WeaponList", "switchTime": 0.1,
     "weapons": ["/Weapons/Pistol", "/Weapons/Shotgun", "/Weapons/Rifle"]}],
  "children": [
    {"name": "Pistol", "components": [{"type": "Weapon", "haveWeapon": true}]},
    {"name": "Shotgun", "active": false, "components": [{"type": "Weapon", "haveWeapon": false}]},
    {"name": "Rifle", "active": false, "components": [{"type": "Weapon", "haveWeapon": true}]}]})";

class WeaponListTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.Build(kArsenal);
        list = w.Get<WeaponList>("/Weapons");
    }
    // One digit per weapon in list order: "100" means that the first is out and the others are put
    // away.
    std::string Active() const {
        std::string out;
        for (auto& r : list->weapons) out += r->activeSelf() ? "1" : "0";
        return out;
    }
    TestWorld w;
    WeaponList* list = nullptr;
};

TEST_F(WeaponListTest, SelectingPutsAllAwayThenTakesOutOnlyTheChosenOneAfterSwitchTime) {
    ASSERT_EQ(list->Count(), 3);
    EXPECT_EQ(list->WeaponAt(2), w.Get<Weapon>("/Weapons/Rifle"));
    list->StartSelectWeapon(2);
    EXPECT_EQ(Active(), "000");
    w.Frames(5);  // 0.083 s
    EXPECT_EQ(Active(), "000");
    EXPECT_EQ(list->currentWeaponIndex, 0);
    // Seven frames in all are 0.117 s, past the switch time of 0.1 s.
    w.Frames(2);
    EXPECT_EQ(Active(), "001");
    EXPECT_EQ(list->currentWeaponIndex, 2);
    auto lines = w.Trace("player");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["op"], "select_weapon");
    EXPECT_EQ(lines[0]["index"], 2);
}

TEST_F(WeaponListTest, RefusesAWeaponNotOwnedOrOutOfRangeWithAWarning) {
    // 1 is in the list but not owned, 3 is one past the end and -1 lies before the start. The
    // refusal must come before the weapons are put away, or the player would be left empty-handed.
    for (int index : {1, 3, -1}) {
        SCOPED_TRACE(index);
        list->StartSelectWeapon(index);
        w.Frames(10);
        EXPECT_EQ(Active(), "100");
        EXPECT_EQ(list->currentWeaponIndex, 0);
    }
    EXPECT_TRUE(w.Logged("not owned"));
    EXPECT_TRUE(w.Logged("no weapon at index 3"));
    EXPECT_TRUE(w.Trace("player").empty());
}

TEST_F(WeaponListTest, ANewSelectionReplacesOneUnderWay) {
    list->StartSelectWeapon(2);
    w.Frames(3);
    // Index 0 is still the current one but its weapon was put away, so selecting it must not be
    // skipped as no change.
    list->StartSelectWeapon(0);
    w.Frames(10);
    EXPECT_EQ(Active(), "100");
    EXPECT_EQ(list->currentWeaponIndex, 0);
    auto lines = w.Trace("player");
    // The replaced selection leaves no line: a switch is traced when it completes, not when it
    // starts.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["index"], 0);
}

TEST(CameraControl, PitchFollowsTheLookAxisAndStopsAtEightyDegrees) {
    TestWorld w{WorldConfig{.frameDuration = 0.02}};
    w.Build(R"({"name": "Player", "components": [{"type": "PlayerInput", "driven": true}],
      "children": [{"name": "Camera", "components": [{"type": "Camera"},
        {"type": "CameraControl", "playerObj": "/Player", "lookSpeed": 100}]}]})");
    auto* input = w.Get<PlayerInput>("/Player");
    auto* control = w.Get<CameraControl>("/Player/Camera");
    input->lookY = 1;  // looking up: 100 degrees a second
    w.Frames(25);
    // Half a second at 100 degrees a second. Looking up makes the pitch negative, and sin 50 is
    // about 0.77, hence the bounds on the forward vector.
    EXPECT_NEAR(control->pitch(), -50, 1e-3);
    EXPECT_LT(control->transform().forward().y, 0.8f);
    EXPECT_GT(control->transform().forward().y, 0.7f);
    // Another second would reach -150 without the limit.
    w.Frames(50);
    EXPECT_NEAR(control->pitch(), -80, 1e-4);
    input->lookY = -1;
    w.Frames(200);
    EXPECT_NEAR(control->pitch(), 80, 1e-4);
}

}  // namespace
}  // namespace sk::test
