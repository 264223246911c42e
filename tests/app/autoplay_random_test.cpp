// The bot's own choices draw from its own stream: the game's draws for a seed stay the same
// whatever the bot does.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/autoplay.h"
#include "test_world.h"

namespace sk::test {
namespace {

TEST(AutoplayRandom, TheBotWandersOnItsOwnStreamAndLeavesTheGamesDrawsAlone) {
    constexpr uint64_t kSeed = 77;
    TestWorld w(WorldConfig{.seed = kSeed});
    // Nothing in this scene draws: the player alone, with far spawn points to wander between.
    w.Build(R"([
      {"name": "Player", "components": [{"type": "PlayerController"}, {"type": "PlayerInput"}]},
      {"name": "A", "position": [-30, 0, -30], "components": [{"type": "KDR_Spawnpoint"}]},
      {"name": "B", "position": [30, 0, 30], "components": [{"type": "KDR_Spawnpoint"}]}])");
    Autoplay& bot = w.world.Get<Autoplay>();
    bot.SetEnabled(true);
    w.Seconds(20);

    RandomGenerator untouched(kSeed), botFresh(Autoplay::StreamSeed(kSeed));
    EXPECT_EQ(w.world.random().Next(), untouched.Next()) << "the bot drew from the game's stream";
    EXPECT_NE(bot.random().Next(), botFresh.Next()) << "the bot never drew: the test shows nothing";
}

}  // namespace
}  // namespace sk::test
