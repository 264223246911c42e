// Real play allocates nothing frame by frame: once a session has played a level, a level played
// by the bot takes no heap memory on the main thread in any frame that neither changes the
// scene's structure (a spawn, a kill, a pickup) nor follows such a change (the new objects'
// Start, the look-ups that refresh) nor delivers an ad notification (a new ad object per
// request). Counted by the benchmarks' counter, which sees malloc and every library's use of it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../../bench/alloc_count.h"
#include "app/play.h"
#include "app/session.h"
#include "core/progress_keys.h"
#include "level_flow/kdr_general_gui_manager.h"
#include "platform/engine/service.h"
#include "platform/engine/world.h"
#include "platform/save/save_store.h"
#include "platform/scenes/scene_manager.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/trace/trace_field.h"

namespace sk::test {
namespace {

// A frame of the level that took memory: which one, how much, and what came before it.
struct AllocatingFrame {
    long long frame;
    long long allocations;
};

class SteadyFrameWatch : public Service {
public:
    explicit SteadyFrameWatch(World& w) : Service(w) {}

    void EndOfFrame() override {
        const long long allocations = bench::ThreadAllocations();
        const unsigned long long version = world().structureVersion();
        const long long delivered = world().Get<AdsSdk>().delivered();
        const SceneManager* scenes = world().Find<SceneManager>();
        const bool inLevel = scenes && scenes->activeSceneIndex() != 0 && KDR_General_GUI_Manager::GameStarted();
        const bool changed = version != version_;
        if (counting && primed_ && inLevel && !changed && !changedBefore_ && delivered == delivered_) {
            ++steadyFrames;
            if (allocations != allocations_) found.push_back({world().frame(), allocations - allocations_});
        }
        primed_ = true;
        changedBefore_ = changed;
        version_ = version;
        delivered_ = delivered;
        allocations_ = bench::ThreadAllocations();
    }

    bool counting = false;
    long long steadyFrames = 0;
    std::vector<AllocatingFrame> found;

private:
    bool primed_ = false, changedBefore_ = true;
    unsigned long long version_ = 0;
    long long delivered_ = 0, allocations_ = 0;
};

TEST(RealPlayAllocations, SteadyFramesOfALevelPlayedByTheBotAllocateNothing) {
    SessionOptions o;
    o.content = SKIRMISH_SOURCE_DIR "/content";
    o.save = ":memory:";
    Session session(o);
    World& world = session.world();
    world.store().SaveInt(ProgressKeys::LastUnlockLevelKey(0), 3);
    session.Start(0);
    SteadyFrameWatch& watch = world.Get<SteadyFrameWatch>();
    std::ostringstream rows, progress;
    PlayRunner runner(world, rows, progress, false);
    std::string err;
    // The first level warms up what is kept for reuse: lists at their largest, pools filled.
    ASSERT_TRUE(runner.Run(1, err)) << err;
    world.store().SaveInt(ProgressKeys::LastUnlockLevelKey(0), 3);
    watch.counting = true;
    ASSERT_TRUE(runner.Run(1, err)) << err;
    watch.counting = false;
    ASSERT_EQ(runner.rows().size(), 2u);
    EXPECT_EQ(runner.rows().back().level, 3);
    EXPECT_EQ(runner.rows().back().outcome, "passed");
    // Most of a level is steady frames; the check is worth something only if it saw them.
    EXPECT_GT(watch.steadyFrames, 600);
    std::string where;
    for (const AllocatingFrame& f : watch.found)
        where += " frame " + std::to_string(f.frame) + ": " + std::to_string(f.allocations) + ";";
    EXPECT_TRUE(watch.found.empty()) << watch.found.size() << " steady frames allocated:" << where;
}

// A line emitted again and again (an enemy's hit on the player, with the play runner's tap
// reading it) is built over the last one's storage: strings assigned into, nothing allocated.
TEST(RealPlayAllocations, ALineEmittedAgainForATapReusesTheLastOnesStorage) {
    Trace trace;
    std::string op;
    double amount = 0;
    int tap = trace.AddTap(
        [&](const TraceFields& line) {
            op = line["op"].get_ref<const std::string&>();
            amount += line["amount"].get<double>();
        },
        {"player/damage"});
    const std::string object = "/Enemies/Enemy (Clone)/Body/Head";  // longer than a short string
    auto emit = [&](float hit) {
        trace.Emit("player", {{"op", "damage"}, {"amount", hit}, {"hitPoints", 90.0f}, {"by", object}});
    };
    emit(1);  // the first line makes the storage
    const long long before = bench::ThreadAllocations();
    for (int i = 0; i < 100; ++i) emit(0.5f);
    EXPECT_EQ(bench::ThreadAllocations() - before, 0);
    EXPECT_EQ(op, "damage");
    EXPECT_DOUBLE_EQ(amount, 51.0);
    // A line of another shape still comes out whole, in the order given.
    std::vector<TraceFields> seen;
    trace.RemoveTap(tap);
    trace.AddTap([&](const TraceFields& line) { seen.push_back(line); });
    trace.Emit("enemy", {{"op", "shot"}, {"object", object}});
    emit(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].dump(), R"({"f":0,"t":0.0,"k":"enemy","op":"shot","object":"/Enemies/Enemy (Clone)/Body/Head"})");
    EXPECT_EQ(
        seen[1].dump(),
        R"({"f":0,"t":0.0,"k":"player","op":"damage","amount":2.0,"hitPoints":90.0,"by":"/Enemies/Enemy (Clone)/Body/Head"})");
}

// A record published again and again to a subscriber allocates nothing, whatever it carries.
TEST(RealPlayAllocations, ARecordPublishedAgainToASubscriberAllocatesNothing) {
    World world;
    Observations& o = world.observations();
    float taken = 0;
    const int id = o.Subscribe<observed::PlayerDamaged>([&](const observed::PlayerDamaged& r) { taken += r.amount; });
    const std::string enemy = "/Enemies/Enemy (Clone)/Body/Head";  // longer than a short string
    auto publish = [&] {
        o.Publish(observed::PlayerDamaged{0.5f, 90.0f});
        o.Publish(observed::EnemyShot{enemy});
        o.Publish(observed::EventRaised{7, "AI_KILLED"});
    };
    publish();
    const long long before = bench::ThreadAllocations();
    for (int i = 0; i < 100; ++i) publish();
    EXPECT_EQ(bench::ThreadAllocations() - before, 0);
    EXPECT_FLOAT_EQ(taken, 0.5f * 101);
    o.Unsubscribe(id);
}

}  // namespace
}  // namespace sk::test
