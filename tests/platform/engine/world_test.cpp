/*
 * Checks ground rules of the engine: how poses combine through parents, which ends a random range
 * includes, which trace lines reach a sink or a tap, when queued input takes effect and when a
 * cached component list is taken again. Tests that need a world build their own, so no state
 * carries over from one to the next. Where timing matters, Frames steps the world by a known count
 * and pins a result to one frame. The transform and cache tests read back straight after a change
 * with no frame between, so those changes must show at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <cstring>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/engine/random.h"
#include "probe.h"
#include "test_world.h"
#include "platform/trace/trace_field.h"

namespace sk::test {
namespace {

TEST(Transform, WorldPoseFollowsParentsAndEulerAnglesAreDegrees) {
    TestWorld w;
    GameObject* parent = w.world.CreateObject("P");
    GameObject* child = w.world.CreateObject("C", &parent->transform());
    parent->transform().set_localPosition({10, 0, 0});
    parent->transform().set_localRotation(Quaternion::Euler(0, 90, 0));
    parent->transform().set_localScale({2, 2, 2});
    child->transform().set_localPosition({0, 0, 1});
    // The child's offset is scaled, then turned, then moved: (0, 0, 1) doubles to (0, 0, 2), a yaw
    // of 90 swings it to (2, 0, 0), and the parent's (10, 0, 0) makes x 12.
    Vector3 p = child->transform().position();
    EXPECT_NEAR(p.x, 12, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    Vector3 e = child->transform().eulerAngles();
    EXPECT_NEAR(e.y, 90, 1e-3);

    child->transform().SetParent(nullptr);  // keeps its world pose
    // With no parent, local and world values are the same, so the local position must now hold the
    // old world x of 12 and the local scale must have taken over the parent's 2.
    EXPECT_NEAR(child->transform().localPosition().x, 12, 1e-4);
    EXPECT_NEAR(child->transform().localScale().x, 2, 1e-4);

    Quaternion q = Quaternion::Euler(30, 45, 60);
    Vector3 back = q.eulerAngles();
    EXPECT_NEAR(back.x, 30, 1e-3);
    EXPECT_NEAR(back.y, 45, 1e-3);
    EXPECT_NEAR(back.z, 60, 1e-3);
    // Angles read back in 0 to 360, so -10 returns as 350; code that compares angles must not
    // expect a negative one.
    EXPECT_NEAR(Quaternion::Euler(-10, 0, 0).eulerAngles().x, 350, 1e-3);
}

// The yaw read alone is the yaw of the three angles, bit for bit: turns in the ground's plane,
// the poles (where the yaw takes the roll's place), angles wrapping below 0 and near 360.
TEST(Transform, TheYawAloneIsBitForBitTheYawOfTheEulerAngles) {
    // The last two are built by hand: one is not of unit length (its squares add up to 0.9), the
    // other is the identity with its sign flipped. Both readings must agree on these too.
    const Quaternion cases[] = {Quaternion::Euler(0, 0, 0),          Quaternion::Euler(0, 137.25f, 0),
                                Quaternion::Euler(0, -0.001f, 0),    Quaternion::Euler(0, -179.9f, 0),
                                Quaternion::Euler(30, 45, 60),       Quaternion::Euler(90, 20, 0),
                                Quaternion::Euler(-90, 200, 10),     Quaternion::Euler(89.9f, 310, 5),
                                Quaternion{0.1f, -0.7f, 0.2f, 0.6f}, Quaternion{0, 0, 0, -1}};
    for (const Quaternion& q : cases) {
        const float want = q.eulerAngles().y, got = q.eulerY();
        // Comparing bytes is stricter than ==, which would let 0 and -0 pass as equal.
        EXPECT_EQ(std::memcmp(&want, &got, sizeof got), 0) << q.x << " " << q.y << " " << q.z << " " << q.w;
    }
}

TEST(Random, IntRangeExcludesMaxFloatRangeIncludesBothAndSeedsRepeat) {
    RandomGenerator g(7);
    std::map<int, int> seen;
    // The integer range 2 to 5 can give 2, 3 and 4, hence three keys in the map and none for 5.
    for (int i = 0; i < 10000; ++i) seen[g.Range(2, 5)]++;
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.count(5), 0u);
    // A range whose ends are equal returns that value, though the integer form leaves out its
    // upper end.
    EXPECT_EQ(g.Range(4, 4), 4);
    EXPECT_EQ(g.Range(1.5f, 1.5f), 1.5f);
    // Start at the wrong ends so that the draws pull both towards the real smallest and largest
    // value.
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        float v = g.Range(0.0f, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    RandomGenerator a(99), b(99);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Next(), b.Next());
}

TEST(Trace, LinesCarryFrameTimeAndKindAndRepeatExactly) {
    auto run = [] {
        TestWorld w;
        std::ostringstream out;
        // The sink is a local stream that is destroyed before the world, so it has to be detached
        // before the lambda returns.
        w.world.trace().SetSink(&out);
        w.Frames(3);
        Log::Info("hello");
        w.world.SetTimeScale(0.5f);
        w.store().SaveInt("COINS", 1000);
        w.store().SaveBool("SOUND", true);
        w.world.trace().SetSink(nullptr);
        return out.str();
    };
    std::string a = run();
    EXPECT_EQ(a, run());
    // Three frames at 60 a second give f 3 and t 0.05. The comparison is on the raw text, so the
    // order of the keys and the way numbers are written count as well.
    EXPECT_NE(a.find(R"({"f":3,"t":0.05,"k":"log","level":"info","text":"hello"})"), std::string::npos) << a;
    EXPECT_NE(a.find(R"("k":"store","key":"COINS","type":"int","value":1000)"), std::string::npos);
    EXPECT_NE(a.find(R"("k":"store","key":"SOUND","type":"bool","value":true)"), std::string::npos);
    EXPECT_NE(a.find(R"("k":"time_scale","value":0.5)"), std::string::npos);
}

TEST(Trace, ATapThatAsksForSomeLinesGetsOnlyThoseAndLeavesTheRestUnbuilt) {
    TestWorld w;
    Trace& trace = w.world.trace();
    trace.SetCapture(false);
    std::vector<std::string> seen, all;
    // An entry is either a kind alone, which takes each line of that kind, or a kind and a detail
    // after a slash. The detail is matched against name for event lines and against op for player
    // lines.
    int narrow = trace.AddTap([&](const TraceFields& l) { seen.push_back(l.dump()); },
                              {"scene", "event/AI_KILLED", "player/damage"});
    EXPECT_TRUE(trace.enabled("scene"));
    EXPECT_TRUE(trace.enabled("event", "AI_KILLED"));
    EXPECT_FALSE(trace.enabled("event", "AI_SPAWN"));
    EXPECT_FALSE(trace.enabled("player", "shot")) << "a shot line need not be built";
    EXPECT_FALSE(trace.enabled("sound", "at_point"));
    trace.Emit("event", {{"name", "AI_SPAWN"}});
    trace.Emit("event", {{"name", "AI_KILLED"}});
    trace.Emit("player", {{"op", "shot"}});
    trace.Emit("player", {{"op", "damage"}, {"amount", 2}});
    trace.Emit("scene", {{"load", 1}});
    trace.Emit("player", {{"name", "damage"}, {"op", "heal"}});  // the op is what counts
    // Six lines were emitted; the AI_KILLED event, the damage line and the scene line pass, in the
    // order they were sent.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NE(seen[0].find("AI_KILLED"), std::string::npos);
    EXPECT_NE(seen[1].find("damage"), std::string::npos);
    EXPECT_NE(seen[2].find("scene"), std::string::npos);

    int every = trace.AddTap([&](const TraceFields& l) { all.push_back(l.dump()); });
    EXPECT_TRUE(trace.enabled("sound", "at_point")) << "a tap without a list hears everything";
    trace.Emit("sound", {{"op", "at_point"}});
    EXPECT_EQ(all.size(), 1u);
    EXPECT_EQ(seen.size(), 3u);
    // The taps write into local vectors that die before the world does. With capture off and both
    // taps gone, nobody asks for scene lines any more.
    trace.RemoveTap(every);
    trace.RemoveTap(narrow);
    EXPECT_FALSE(trace.enabled("scene"));
}

TEST(Input, KeysAreDownForExactlyTheFrameAfterTheyAreQueued) {
    TestWorld w;
    w.world.input().QueueKey("Y");
    // Queuing alone changes nothing; the next frame takes the key up and the one after drops it.
    EXPECT_FALSE(w.world.input().GetKeyDown("Y"));
    w.Frames(1);
    EXPECT_TRUE(w.world.input().GetKeyDown("Y"));
    w.Frames(1);
    EXPECT_FALSE(w.world.input().GetKeyDown("Y"));
}

TEST(Input, APointerMoveIsTheMouseAxesForTheNextFrameOnly) {
    TestWorld w;
    InputState& in = w.world.input();
    in.SetAxis("Mouse X", 0.5f);  // an axis set by hand stays
    in.MovePointer({3, -2});
    in.MovePointer({1, 0});  // two moves before a frame add up
    // The pointer position moves at once (3 + 1 = 4), while the axis keeps its old value until a
    // frame begins.
    EXPECT_EQ(in.pointer().x, 4.0f);
    EXPECT_EQ(in.GetAxis("Mouse X"), 0.5f);
    w.Frames(1);
    // The pending moves are added to the value set by hand: 0.5 + 4 = 4.5. A frame later only the
    // 0.5 is left, but the pointer stays where it was moved to.
    EXPECT_EQ(in.GetAxis("Mouse X"), 4.5f);
    EXPECT_EQ(in.GetAxis("Mouse Y"), -2.0f);
    w.Frames(1);
    EXPECT_EQ(in.GetAxis("Mouse X"), 0.5f);
    EXPECT_EQ(in.GetAxis("Mouse Y"), 0.0f);
    EXPECT_EQ(in.pointer().y, -2.0f);
}

TEST(CachedFind, TakesTheListAgainOnlyWhenTheStructureChanged) {
    TestWorld w;
    RegisterProbes(w.world.registry());
    GameObject* a = w.Build(R"({"name": "A", "components": [{"type": "Probe", "label": "a"}]})")[0];
    GameObject* b = w.Build(R"({"name": "B", "components": [{"type": "Probe", "label": "b"}]})")[0];
    CachedFind<Probe> cache;
    auto labels = [&] {
        std::string s;
        // Labels are read through the cached pointers on each call, so a label set after its
        // component was added still shows up.
        for (Probe* p : cache.Get(w.world)) s += p->label;
        return s;
    };
    EXPECT_EQ(labels(), "ab");
    // The version is what tells a cache that its list is stale. If plain frames raised it, the
    // list would be taken again every frame for nothing.
    const unsigned long long steady = w.world.structureVersion();
    w.Frames(3);  // frames alone change nothing
    EXPECT_EQ(w.world.structureVersion(), steady);

    struct Case {
        const char* what;
        std::function<void()> change;
        const char* expected;
    };
    // The steps build on each other and must stay in this order: each expected text includes what
    // the earlier steps left behind. No frame runs between a change and its check, so even Destroy
    // must take its component off the list immediately.
    std::vector<Case> cases = {
        {"deactivate", [&] { a->SetActive(false); }, "b"},
        {"reactivate", [&] { a->SetActive(true); }, "ab"},
        {"disable", [&] { b->GetComponent<Probe>()->set_enabled(false); }, "a"},
        {"enable", [&] { b->GetComponent<Probe>()->set_enabled(true); }, "ab"},
        {"add a component", [&] { b->AddComponent<Probe>()->label = "c"; }, "abc"},
        {"instantiate", [&] { w.world.Instantiate(*a)->GetComponent<Probe>()->label = "d"; }, "abcd"},
        {"destroy", [&] { w.world.Destroy(a); }, "bcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(labels(), c.expected);
    }
}

}  // namespace
}  // namespace sk::test
