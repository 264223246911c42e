/*
 * Kills ten enemies in one world per drop chance and counts the loot copies they leave. Each enemy
 * is first wounded, then killed, then hit again, so a drop must come from the death alone and only
 * once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/kits/shooter/character_damage.h"
#include "test_world.h"

namespace sk::test {
namespace {

// Copies of the loot object left in the world, where they lie.
std::vector<Vector3> Loot(World& world) {
    // The template lies at x 0 and the enemies stand at x 1 to 10, so a position off x 0 marks a
    // copy.
    std::vector<Vector3> at;
    world.ForEachObject(
        [&](GameObject& go) {
            if (go.name == "Loot" && !go.destroyed() && go.transform().position().x != 0)
                at.push_back(go.transform().position());
        },
        true);
    return at;
}

TEST(CharacterDamage, DropsItsItemWhereItFellAsOftenAsItsChanceSays) {
    struct Case {
        int chance;
        size_t drops;  // of ten deaths
    };
    // Chances of 100 and 0 leave nothing to luck, so the exact count holds whatever the random
    // numbers are.
    for (Case c : {Case{100, 10}, Case{0, 0}}) {
        SCOPED_TRACE(c.chance);
        TestWorld w;
        w.Build(R"({"name": "Loot", "active": false})");
        for (int i = 0; i < 10; ++i)
            w.Build(R"({"name": "Enemy", "position": [)" + std::to_string(i + 1) +
                    R"(, 0, 2], "components": [{"type": "CharacterDamage", "hitPoints": 10, "removeBodyDelay": -1,
                       "dropItem": "/Loot", "dropChance": )" +
                    std::to_string(c.chance) + "}]}");
        for (CharacterDamage* enemy : w.world.FindObjectsOfType<CharacterDamage>()) {
            const size_t before = Loot(w.world).size();
            // 4 of 10 hit points leaves 6.
            enemy->ApplyDamage(4);  // wounded, not dead: nothing falls yet
            EXPECT_EQ(Loot(w.world).size(), before);
            enemy->ApplyDamage(100);
            enemy->ApplyDamage(100);  // a dead body drops nothing more
            EXPECT_LE(Loot(w.world).size(), before + 1);
        }
        auto drops = Loot(w.world);
        ASSERT_EQ(drops.size(), c.drops);
        for (Vector3 at : drops) EXPECT_EQ(at.z, 2.0f);
    }
}

}  // namespace
}  // namespace sk::test
