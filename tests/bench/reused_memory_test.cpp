// What comes and goes again and again takes its memory from what went before it: copies of an
// object with its hierarchy, components and bindings, their bodies in the physics world, the
// frame's starts, the log's lines and the store's writes of keys it has. Counted by the
// benchmarks' counter, on the main thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../bench/alloc_count.h"
#include "platform/engine/world.h"
#include "platform/kits/sensor/range_sensor.h"
#include "platform/kits/shooter/character_damage.h"
#include "platform/save/memory_store.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/ui/button.h"
#include "support/test_world.h"

namespace sk::test {
namespace {

template <class F>
long long Allocations(F&& f) {
    const long long before = bench::ThreadAllocations();
    f();
    return bench::ThreadAllocations() - before;
}

// An enemy-like hierarchy, with a sensor, (with names of up to 15 characters, which a string holds in place): a rigid body with colliders of every shape on children, damage with
// a binding, a renderer, and a child with children of its own.
constexpr const char* kOriginal = R"([
  {"name": "Original", "position": [0, 1, 0], "components": [
     {"type": "Rigidbody", "isKinematic": true},
     {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8},
     {"type": "RangeSensor", "sensorRange": 20},
     {"type": "CharacterDamage", "hitPoints": 100, "removeBodyDelay": -1,
      "onDie": [{"target": "/Target", "op": "CharacterDamage.ApplyDamage", "arg": 1}]}],
   "children": [
     {"name": "Head", "tag": "Flesh", "position": [0, 0.8, 0],
      "components": [{"type": "SphereCollider", "radius": 0.25}, {"type": "LocationDamage", "isHead": true}]},
     {"name": "Body", "tag": "Flesh", "components": [{"type": "BoxCollider", "size": [1, 1.5, 1]},
                                                     {"type": "LocationDamage"}],
      "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]}]},
  {"name": "Target", "components": [{"type": "CharacterDamage", "hitPoints": 1000}]}])";

TEST(ReusedMemory, ACopyMadeAfterAnEarlierCopyWasDestroyedTakesNothingFromTheHeap) {
    TestWorld w;
    w.world.trace().SetCapture(false);
    GameObject* original = w.Build(kOriginal)[0];
    w.Frames(2);
    auto cycle = [&](bool pulse) {
        GameObject* copy = w.world.Instantiate(*original, Vector3{3, 1, 0}, Quaternion::identity());
        w.Frames(2);                                            // its starts, a physics step with its bodies in
        if (pulse) copy->GetComponent<RangeSensor>()->Pulse();  // its first finds: the original and the target
        w.world.Destroy(copy);
        w.Frames(2);
    };
    cycle(true);  // the first copy makes what later ones reuse
    cycle(true);
    EXPECT_EQ(Allocations([&] {
                  for (int i = 0; i < 200; ++i) cycle(false);
              }),
              0);
    // A pulse's finds go into pooled lists; what is left is in the physics queries (about one
    // allocation in 15 pulses), where each copy's lists would take some ten.
    EXPECT_LT(Allocations([&] {
                  for (int i = 0; i < 200; ++i) cycle(true);
              }),
              40);
    // The copies were whole: components, children and a working binding.
    GameObject* copy = w.world.Instantiate(*original);
    w.Frames(1);
    ASSERT_EQ(copy->transform().childCount(), 2);
    EXPECT_EQ(copy->transform().GetChild(1)->childCount(), 3);
    EXPECT_EQ(copy->transform().GetChild(0)->gameObject().name, "Head");
    copy->GetComponent<CharacterDamage>()->ApplyDamage(1000);
    EXPECT_FLOAT_EQ(w.world.FindByPath("/Target")->GetComponent<CharacterDamage>()->hitPoints, 999);
    copy->GetComponent<RangeSensor>()->Pulse();
    EXPECT_TRUE(copy->GetComponent<RangeSensor>()->IsDetected(original));
}

TEST(ReusedMemory, TheLogWritesNewLinesOverTheTextsOfTheLinesItLetGo) {
    TestWorld w;
    w.world.trace().SetCapture(false);
    auto line = [](size_t i) { return "a line longer than a short string, number " + std::to_string(i); };
    std::vector<std::string> texts;
    for (size_t i = 0; i < 6 * World::kLogHistory; ++i) texts.push_back(line(i));
    size_t written = 0;
    // Past the first time the history is cut, every line finds a text to write over.
    for (; written < 2 * World::kLogHistory + 1; ++written) w.world.WriteLog(LogLevel::Info, texts[written]);
    EXPECT_EQ(Allocations([&] {
                  for (; written < texts.size(); ++written) w.world.WriteLog(LogLevel::Info, texts[written]);
              }),
              0);
    const std::vector<LogLine>& kept = w.world.logLines();
    ASSERT_GE(kept.size(), World::kLogHistory);
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].text, texts[texts.size() - kept.size() + i]);
}

TEST(ReusedMemory, SavingKeysTogetherThatTheStoreHasTakesNothingFromTheHeap) {
    MemoryStore store;
    const std::vector<StoreEntry> first = {StoreEntry::Int("a key longer than a short string", 1),
                                           StoreEntry::Bool("another key longer than that", true)};
    const std::vector<StoreEntry> again = {StoreEntry::Int("a key longer than a short string", 7),
                                           StoreEntry::Bool("another key longer than that", false)};
    store.SaveTogether(first);
    EXPECT_EQ(Allocations([&] { store.SaveTogether(again); }), 0);
    EXPECT_EQ(store.LoadInt("a key longer than a short string"), 7);
    EXPECT_FALSE(store.LoadBool("another key longer than that"));
    // A new key among known ones is added with them; a key given twice keeps the last value.
    store.SaveTogether(
        {StoreEntry::Int("a key longer than a short string", 8), StoreEntry::Int("new", 2), StoreEntry::Int("new", 3)});
    EXPECT_EQ(store.LoadInt("a key longer than a short string"), 8);
    EXPECT_EQ(store.LoadInt("new"), 3);
    EXPECT_EQ(store.All().size(), 3u);
}

// A run that reads only some kinds of records (the play runner's) builds no others: a
// button's press line and an analytics event are made only for a trace that records them.
TEST(ReusedMemory, LinesNoOneReadsAreNotBuilt) {
    TestWorld w;
    w.world.trace().SetCapture(false);
    int levelLines = 0;
    const int levels =
        w.world.observations().Subscribe<observed::LevelEnded>([&](const observed::LevelEnded&) { ++levelLines; });
    Button* button = w.Build(R"({"name": "B", "components": [{"type": "Button"}]})")[0]->GetComponent<Button>();
    AnalyticsSdk& analytics = w.world.Get<AnalyticsSdk>();
    EngineAnalytics& engine = w.world.Get<EngineAnalytics>();
    const std::vector<AnalyticsParameter> params = {{"level_number", 3}, {"mode_name", "a name longer than that"}};
    const EngineAnalyticsParams engineParams = {{"level", 3}};
    const std::string name = "level_complete", engineName = "level_complete_of_the_engine";
    button->TryPress();
    EXPECT_EQ(Allocations([&] {
                  for (int i = 0; i < 10; ++i) {
                      button->TryPress();
                      analytics.LogEvent(name, params);
                      engine.CustomEvent(engineName, engineParams);
                  }
              }),
              0);
    // With a trace that records them they are there.
    w.world.trace().SetCapture(true);
    button->TryPress();
    analytics.LogEvent("level_complete", params);
    EXPECT_EQ(w.Trace("ui").size(), 1u);
    ASSERT_EQ(w.Trace("analytics").size(), 1u);
    EXPECT_EQ(w.Trace("analytics")[0]["params"]["mode_name"], "a name longer than that");
    EXPECT_EQ(levelLines, 0);
    w.world.observations().Unsubscribe(levels);
}

}  // namespace
}  // namespace sk::test
