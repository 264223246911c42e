/*
 * Checks a pickup from its appearance to its removal: what it offers, how long it stays, who may
 * take it and what the taker gets. Each test builds its own PickupWorld from a seed and a pickup
 * description, lets time pass so the pickup can choose, then reads back the player, the weapon
 * list, the trace and the log. Timing matters, because a health box is settled by the first frame
 * while a weapon is chosen only after a short wait. Most touches call the trigger handler
 * directly; one test goes through physics instead.
 */
#include <set>

#include <nlohmann/json.hpp>

#include "platform/engine/world.h"
#include "platform/kits/shooter/player_controller.h"
#include "platform/kits/shooter/weapon.h"
#include "platform/kits/shooter/weapon_list.h"
#include "platform/physics/sphere_collider.h"
#include "shooting/kdr_custom_weapon_pick_up.h"
#include "wave_fixture.h"

namespace sk::test {
namespace {

// The player (layer 11) holding weapon list index 3 of six, the first and the held one owned.
constexpr const char* kPlayer = R"([
    {"name": "Player", "layer": 11, "position": [0, 0, -20], "components": [
        {"type": "SphereCollider"}, {"type": "PlayerController", "hitPoints": 50, "maximumHitPoints": 100}]},
    {"name": "Weapons", "components": [{"type": "WeaponList", "currentWeaponIndex": 3, "switchTime": 0.1,
        "weapons": ["/Weapons/W0", "/Weapons/W1", "/Weapons/W2", "/Weapons/W3", "/Weapons/W4", "/Weapons/W5"]}],
     "children": [
        {"name": "W0", "active": false, "components": [{"type": "Weapon", "haveWeapon": true}]},
        {"name": "W1", "active": false, "components": [{"type": "Weapon"}]},
        {"name": "W2", "active": false, "components": [{"type": "Weapon"}]},
        {"name": "W3", "components": [{"type": "Weapon", "haveWeapon": true}]},
        {"name": "W4", "active": false, "components": [{"type": "Weapon"}]},
        {"name": "W5", "active": false, "components": [{"type": "Weapon"}]}]}])";

// A pickup with the given number of weapon models (all hidden) and a hidden health box.
std::string Pickup(int models, const std::string& fields = "") {
    std::string list, children;
    // Two models give a list of "/Pickup/M0", "/Pickup/M1", with the separator in front of every
    // entry but the first. The children each end in a comma instead, which stays valid JSON
    // because the Health child always follows them, even with no models.
    for (int i = 0; i < models; ++i) {
        list += std::string(i ? ", " : "") + "\"/Pickup/M" + std::to_string(i) + "\"";
        children += R"({"name": "M)" + std::to_string(i) + R"(", "active": false}, )";
    }
    // The trigger sits at (2, 0, 3), far from the player at z = -20, so nothing takes it until a
    // test brings something there. Extra fields are spliced in right after the AllWeapons array
    // and must therefore start with a comma.
    return R"({"name": "Pickup", "position": [2, 0, 3], "components": [{"type": "SphereCollider", "isTrigger": true},
        {"type": "KDR_CustomWeaponPickUp", "healthToAdd": 20, "pickupSound": "pickup", "HealthBox": "/Pickup/Health", "AllWeapons": [)" +
           list + "]" + fields + R"(}], "children": [)" + children + R"({"name": "Health", "active": false}]})";
}

// A world with the player, the weapon list and one pickup. The seed fixes the random draws, so a
// test that needs a weapon rather than a health box depends on its seed value.
struct PickupWorld {
    // The five default models stand for weapon list slots 1 to 5; slot 0 has none. A weapon number
    // n means list slot n and model M(n - 1), so 4 shows M3 and gives W4.
    explicit PickupWorld(uint64_t seed = 20261223, const std::string& pickup = Pickup(5))
        : w(WorldConfig{.seed = seed}) {
        w.Build(kPlayer);
        w.Build(pickup);
    }
    KDR_CustomWeaponPickUp* pickup() { return w.Get<KDR_CustomWeaponPickUp>("/Pickup"); }
    // Can be asked after the pickup is gone, unlike shown() and TouchBy(), which need it to be
    // there.
    bool present() { return w.world.FindByPath("/Pickup") != nullptr; }
    bool shown(const std::string& child) { return w.world.FindByPath("/Pickup/" + child)->activeSelf(); }
    PlayerController* player() { return w.Get<PlayerController>("/Player"); }
    WeaponList* weapons() { return w.Get<WeaponList>("/Weapons"); }
    // Hands the collider straight to the trigger handler, so the touch needs no overlap or physics
    // step and happens at an exact point between frames.
    void TouchBy(const std::string& path) { pickup()->OnTriggerEnter(*w.Get<SphereCollider>(path)); }

    TestWorld w;
};

// Holds no world of its own, since seed and pickup differ between tests and must be given when the
// world is made.
class Pickups : public ::testing::Test {};

TEST_F(Pickups, WithOneModelItIsAlwaysAHealthBox) {
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        PickupWorld p(seed, Pickup(1));
        p.w.Frames(1);
        EXPECT_TRUE(p.pickup()->healthBox());
        EXPECT_TRUE(p.shown("Health"));
        EXPECT_FALSE(p.shown("M0"));
    }
}

TEST_F(Pickups, AWeaponPickupShowsOneWeaponAndNeverTheOneHeld) {
    std::set<int> offered;
    int healthBoxes = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        PickupWorld p(seed);
        // Outlasts the wait before the weapon draw, so the choice is made and the models are
        // switched when the checks run.
        p.w.Seconds(0.2);
        if (p.pickup()->healthBox()) {
            ++healthBoxes;
            continue;
        }
        const int n = p.pickup()->WeaponNumber;
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 5);
        EXPECT_NE(n, 3);
        offered.insert(n);
        for (int m = 0; m < 5; ++m) EXPECT_EQ(p.shown("M" + std::to_string(m)), m == n - 1) << "model " << m;
        EXPECT_FALSE(p.shown("Health"));
        // The held index is written as the pickup chooses.
        int heldLines = 0;
        // The player holds index 3, so a weapon draw leaves a line reading exactly "3"; two of
        // them would mean the draw ran twice.
        for (auto& l : p.w.world.logLines()) heldLines += l.text == "3";
        EXPECT_EQ(heldLines, 1);
    }
    // Every slot but the held one must come up at least once over the seeds, which also catches a
    // draw that leaves out one end of the range.
    EXPECT_EQ(offered, (std::set<int>{1, 2, 4, 5}));
    EXPECT_GT(healthBoxes, 0);
    EXPECT_LT(healthBoxes, 20);
}

TEST_F(Pickups, StaysForTheLevelsWeaponStayTimeOrThreeSecondsWithoutAContainer) {
    struct Case {
        const char* name;
        const char* container;  // the menu's data container, or none
        double stay;
    };
    // Without a container the stay is 3 s. An empty level entry falls back to that field's default
    // of 4, and an authored value replaces it.
    const Case cases[] = {
        {"no container", nullptr, 3},
        {"default level", R"({"levelInfoForShootingGames": {}})", 4},
        {"authored stay", R"({"levelInfoForShootingGames": {"WeaponStayTime": 6.5}})", 6.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PickupWorld p(1, Pickup(1));
        // The container is added after the pickup exists, so the expected 4 and 6.5 depend on the
        // stay time being read later than the pickup's creation.
        if (c.container)
            p.w.Build(
                std::string(
                    R"({"name": "Container", "components": [{"type": "KDR_DataContainerFromMenu", "modeDatas": [{}],
                "modeBaseLevelInfos": [{"LevelInfo": [)") +
                c.container + "]}]}]}");
        // The checks sit 0.1 s on either side of the limit: for 6.5 the pickup is there at 6.4 and
        // gone at 6.6.
        p.w.Seconds(c.stay - 0.1);
        EXPECT_TRUE(p.present());
        p.w.Seconds(0.2);
        EXPECT_FALSE(p.present());
    }
}

TEST_F(Pickups, AHealthBoxHealsAPlayerBelowFullHealthAndGoesEitherWay) {
    struct Case {
        float hitPoints;
        float after;
    };
    // The box adds 20: 50 becomes 70, 95 would reach 115 and is held at the maximum of 100, and a
    // full player gains nothing yet still uses up the box.
    for (const Case c : {Case{50, 70}, Case{95, 100}, Case{100, 100}}) {
        SCOPED_TRACE(c.hitPoints);
        PickupWorld p(1, Pickup(1));
        p.w.Frames(1);
        p.player()->hitPoints = c.hitPoints;
        p.TouchBy("/Player");
        EXPECT_FLOAT_EQ(p.player()->hitPoints, c.after);
        EXPECT_EQ(p.w.Trace("player").size(), c.hitPoints < 100 ? 1u : 0u);
        p.w.Frames(1);
        EXPECT_FALSE(p.present());
    }
}

TEST_F(Pickups, TouchingAWeaponPickupGivesAndSelectsThatWeapon) {
    PickupWorld p(7);
    p.w.Seconds(0.2);
    ASSERT_FALSE(p.pickup()->healthBox()) << "pick a seed that draws a weapon";
    const int n = p.pickup()->WeaponNumber;
    p.TouchBy("/Player");
    // Ownership changes within the touch itself, while the selection is read after 0.2 s, longer
    // than the list's switch time of 0.1.
    EXPECT_TRUE(p.weapons()->WeaponAt(n)->haveWeapon);
    p.w.Seconds(0.2);
    EXPECT_EQ(p.weapons()->currentWeaponIndex, n);
    EXPECT_FALSE(p.present());
}

TEST_F(Pickups, ATouchBeforeTheChoiceGivesTheAuthoredWeapon) {
    PickupWorld p(7, Pickup(5, R"(, "WeaponNumber": 2)"));
    p.w.Frames(1);  // the weapon draw waits 0.11 s before choosing
    ASSERT_FALSE(p.pickup()->healthBox());
    p.TouchBy("/Player");
    EXPECT_TRUE(p.weapons()->WeaponAt(2)->haveWeapon);
    // By now the wait of the draw would be over, so this also shows that a late choice does not
    // replace the weapon already given.
    p.w.Seconds(0.2);
    EXPECT_EQ(p.weapons()->currentWeaponIndex, 2);
    EXPECT_FALSE(p.present());
}

TEST_F(Pickups, AnythingThatEntersPlaysTheSoundButOnlyThePlayerTakesIt) {
    PickupWorld p(1, Pickup(1));
    p.w.Build(R"({"name": "Enemy", "layer": 13, "components": [{"type": "SphereCollider"}]})");
    p.w.Frames(1);
    p.TouchBy("/Enemy");
    p.w.Frames(1);
    EXPECT_TRUE(p.present());
    EXPECT_FLOAT_EQ(p.player()->hitPoints, 50);
    auto sounds = p.w.Trace("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["clip"], "pickup");
    // The sound comes from the pickup's own position, not from that of the object touching it.
    EXPECT_EQ(sounds[0]["position"], (TraceFields{2.0, 0.0, 3.0}));
    EXPECT_FLOAT_EQ(sounds[0]["volume"].get<float>(), 0.75f);
    EXPECT_FLOAT_EQ(sounds[0]["spatialBlend"].get<float>(), 1);
    EXPECT_FLOAT_EQ(sounds[0]["pitch"].get<float>(), 1);
    EXPECT_FLOAT_EQ(sounds[0]["minDistance"].get<float>(), 1);
    EXPECT_FLOAT_EQ(sounds[0]["maxDistance"].get<float>(), 500);

    p.TouchBy("/Player");
    // One sound for the enemy and one for the player: the clip plays per entry, whether or not the
    // pickup is taken.
    EXPECT_EQ(p.w.Trace("sound").size(), 2u);
    p.w.Frames(1);
    EXPECT_FALSE(p.present());
}

TEST_F(Pickups, APlayerWalkingIntoThePickupTakesIt) {
    PickupWorld p(1, Pickup(1));
    // The walker shares the player's layer 11 but has no PlayerController, yet /Player goes from
    // 50 to 70: the layer decides who takes the pickup, and the healing goes to the controller on
    // another object.
    p.w.Build(R"({"name": "Walker", "layer": 11, "position": [2, 0, 0], "components": [
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false}, {"type": "SphereCollider"}]})");
    p.w.Frames(2);
    EXPECT_TRUE(p.present());
    p.w.world.FindByPath("/Walker")->transform().set_position({2, 0, 3});
    p.w.Frames(3);
    EXPECT_FALSE(p.present());
    EXPECT_FLOAT_EQ(p.player()->hitPoints, 70);
}

TEST_F(Pickups, TheRerollKeyDrawsAgainAndTheFirstTimerStillRemovesIt) {
    PickupWorld p(1, Pickup(1));
    p.w.Seconds(1);
    p.w.world.input().QueueKey("L");
    // Had the key at t = 1 restarted the 3 s stay, the pickup would last until t = 4. It is gone
    // by 3.1, so the first timer still counts.
    p.w.Seconds(1.9);  // t = 2.9
    EXPECT_TRUE(p.present());
    p.w.Seconds(0.2);
    EXPECT_FALSE(p.present());
}

TEST_F(Pickups, TheRerollKeyOffersAnotherWeaponDraw) {
    PickupWorld p(7);
    p.w.Seconds(0.2);
    ASSERT_FALSE(p.pickup()->healthBox());
    int draws = 0;
    // The count is taken before the key press, so only a line written by the new draw can make the
    // difference of one.
    for (auto& l : p.w.world.logLines()) draws += l.text == "3";
    p.w.world.input().QueueKey("L");
    p.w.Seconds(0.2);
    int after = 0;
    for (auto& l : p.w.world.logLines()) after += l.text == "3";
    EXPECT_EQ(after, draws + 1);
}

}  // namespace
}  // namespace sk::test
