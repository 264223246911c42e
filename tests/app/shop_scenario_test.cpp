// The coin economy end to end, through the program on the default game: from a fresh save the
// player clears level 1, goes home with the bonus, buys a weapon in the shop and plays level 2
// with it; the store and the trace show each step.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/save/sqlite_store.h"
#include "program_fixture.h"

// A namespace of its own: the tests of a folder compile together in unity batches, and this
// file's helpers share names with another's.
namespace sk::test::shop_scenario_test {
namespace {

using json = nlohmann::json;

const std::string kScenarios = std::string(SKIRMISH_SOURCE_DIR) + "/tests/app/scenarios/";

std::string Fragment(const std::string& name) {
    std::ifstream in(kScenarios + name);
    EXPECT_TRUE(in) << name;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Trace {
    std::vector<json> lines;
    // Position of the first line at or after `from` that satisfies pred; lines.size() if none.
    template <class Pred>
    size_t Find(Pred pred, size_t from = 0) const {
        for (size_t i = from; i < lines.size(); ++i)
            if (pred(lines[i])) return i;
        return lines.size();
    }
    size_t Stored(const std::string& key, size_t from = 0) const {
        return Find([&](const json& l) { return l["k"] == "store" && l["key"] == key; }, from);
    }
    size_t Tap(const std::string& path, size_t from = 0) const {
        return Find([&](const json& l) { return l["k"] == "ui" && l["path"] == path; }, from);
    }
    size_t Event(const std::string& name, size_t from = 0) const {
        return Find([&](const json& l) { return l["k"] == "event" && l["name"] == name; }, from);
    }
    // The weapon the level selects first after its start.
    int WeaponAfter(size_t from) const {
        size_t i = Find([](const json& l) { return l["k"] == "player" && l["op"] == "select_weapon"; }, from);
        return i < lines.size() ? lines[i]["index"].get<int>() : -1;
    }
};

class ShopScenario : public Program {};

TEST_F(ShopScenario, CoinsEarnedInALevelBuyAWeaponThatTheNextLevelHandsOut) {
    const std::string save = (dir_ / "progress.db").string();
    const std::string script = Fragment("first_launch.sk") + Fragment("menu_to_levels.sk") +
                               "press /Canvas/LevelSelection/List/Level1\npress /Canvas/FinalPlaySubMenu/Play\n" +
                               Fragment("start_level.sk") + Fragment("kill_wave_but_one_level1.sk") +
                               Fragment("kill_last_enemy.sk") + Fragment("take_cleared_screen.sk") +
                               "press /Canvas/LevelCleared/Buttons/Home\n" + Fragment("shop_assault.sk") +
                               "press /Canvas/LevelSelection/List/Level2\npress /Canvas/FinalPlaySubMenu/Play\n" +
                               Fragment("start_level.sk") + "frames 30\nquit\n";
    const std::string tracePath = (dir_ / "trace.jsonl").string();
    std::string out;
    ASSERT_EQ(
        Run("run --save " + save + " --seed 7 --trace " + tracePath + " --script " + Write("shop.sk", script), &out), 0)
        << out;
    Trace t;
    std::istringstream in(Read(tracePath));
    for (std::string line; std::getline(in, line);) t.lines.push_back(json::parse(line));

    // Level 1 hands out the free Carbine (weapon list entry 5 + 0 + 1) and pays its bonus.
    const size_t start1 = t.Event("START_SPAWNING");
    ASSERT_LT(start1, t.lines.size());
    EXPECT_EQ(t.WeaponAfter(start1), 6);
    const size_t paid = t.Stored("COINS", start1);
    ASSERT_LT(paid, t.lines.size());
    const int afterLevel = t.lines[paid]["value"];
    EXPECT_GT(afterLevel, 1000);  // the coins the level earned

    // In the menu again: the Assault costs 900, paid from those coins in one change with its lock.
    const size_t buy = t.Tap("/Canvas/ObjectSelection/Buttons/Buy", paid);
    ASSERT_LT(buy, t.lines.size());
    EXPECT_EQ(t.lines[buy]["accepted"], true);
    const size_t lock = t.Stored("OBJECT_LOCK2", buy);
    const size_t spent = t.Stored("COINS", buy);
    ASSERT_LT(spent, t.lines.size());
    EXPECT_EQ(spent, lock + 1);
    EXPECT_EQ(t.lines[lock]["value"], false);
    EXPECT_EQ(t.lines[spent]["value"], afterLevel - 900);
    const size_t chosen = t.Stored("SELECTED_OBJECT", spent);
    ASSERT_LT(chosen, t.lines.size());
    EXPECT_EQ(t.lines[chosen]["value"], 2);

    // Level 2 hands out the Assault: entry 5 + 2 + 1.
    const size_t start2 = t.Event("START_SPAWNING", chosen);
    ASSERT_LT(start2, t.lines.size());
    EXPECT_EQ(t.WeaponAfter(start2), 8);
    EXPECT_LT(
        t.Find([](const json& l) { return l["k"] == "log" && l["text"] == "__Current Weaopn in Start fuction is  8"; },
               chosen),
        t.lines.size());

    // And the store keeps it all for the next session.
    auto store = SqliteStore::Open(save);
    EXPECT_EQ(store->LoadInt("COINS"), afterLevel - 900);
    EXPECT_FALSE(store->LoadBool("OBJECT_LOCK2"));
    EXPECT_TRUE(store->LoadBool("OBJECT_LOCK3"));
    EXPECT_EQ(store->LoadInt("SELECTED_OBJECT"), 2);
    EXPECT_TRUE(store->LoadBool("USING_OBJECT_FROM_MENU"));
    EXPECT_EQ(store->LoadInt("LAST_UNLOCK_LEVEL0"), 2);
}

// The bot of `skirmish play` spends its coins on the dearest weapon it can afford and the
// results table shows the weapon each level handed out.
TEST_F(ShopScenario, TheBotBuysAWeaponAndTheTableShowsIt) {
    const std::string save = (dir_ / "play.db").string();
    std::string out;
    ASSERT_EQ(Run("play --levels 2 --save " + save, &out), 0) << out;
    EXPECT_NE(out.find("wall ms  weapon"), std::string::npos) << out;
    EXPECT_NE(out.find("  Assault\n"), std::string::npos) << out;
    auto store = SqliteStore::Open(save);
    EXPECT_FALSE(store->LoadBool("OBJECT_LOCK2"));
    EXPECT_EQ(store->LoadInt("SELECTED_OBJECT"), 2);
    EXPECT_LT(store->LoadInt("COINS"), 1000);
}

}  // namespace
}  // namespace sk::test::shop_scenario_test
