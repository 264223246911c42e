// Two default games in one process, each with its own store and trace, stepped in turn frame by
// frame: each plays exactly as it does alone, so nothing of one run leaks into the other.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/autoplay.h"
#include "app/session.h"
#include "platform/engine/world.h"
#include "scratch_dir.h"

namespace sk::test::two_worlds_test {
namespace {

// About a minute and a half of game: the menus, the first level started and played.
constexpr int kFrames = 5400;

class Game {
public:
    Game(uint64_t seed, const std::string& trace) {
        SessionOptions o;
        o.save = ":memory:";
        o.seed = seed;
        o.trace = trace;
        session_ = std::make_unique<Session>(o);
        session_->Start(0);
        session_->world().Get<Autoplay>().SetEnabled(true);
    }
    void Step() { session_->world().Step(); }

private:
    std::unique_ptr<Session> session_;
};

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(TwoWorlds, TwoDefaultGamesSteppedInTurnPlayAsEachDoesAlone) {
    ScratchDir dir;
    {
        Game a(1, dir.File("a_alone.jsonl"));
        for (int i = 0; i < kFrames; ++i) a.Step();
    }
    {
        Game b(7, dir.File("b_alone.jsonl"));
        for (int i = 0; i < kFrames; ++i) b.Step();
    }
    {
        Game a(1, dir.File("a_both.jsonl"));
        Game b(7, dir.File("b_both.jsonl"));
        for (int i = 0; i < kFrames; ++i) {
            a.Step();
            b.Step();
        }
    }
    const std::string aAlone = Read(dir.File("a_alone.jsonl")), bAlone = Read(dir.File("b_alone.jsonl"));
    // Both got as far as a level, and the two seeds played it differently.
    EXPECT_NE(aAlone.find("\"k\":\"level\""), std::string::npos);
    EXPECT_NE(aAlone, bAlone);
    EXPECT_TRUE(Read(dir.File("a_both.jsonl")) == aAlone) << "the first game played differently beside the second";
    EXPECT_TRUE(Read(dir.File("b_both.jsonl")) == bAlone) << "the second game played differently beside the first";
}

}  // namespace
}  // namespace sk::test::two_worlds_test
