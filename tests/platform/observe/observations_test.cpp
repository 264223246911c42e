/*
 * Checks how a world hands published records to its subscribers: filtering by record type, order
 * of delivery, changes to the handler list during delivery, and order relative to the trace. Each
 * test takes the Observations of its own world, subscribes lambdas that store what they hear in
 * locals, publishes records and compares what was stored. The expectations placed right after a
 * Publish rely on the handlers having run before it returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/observe/subscriptions.h"
#include "test_world.h"

namespace sk::test {
namespace {

TEST(Observations, ASubscriberHearsOnlyItsTypeOfRecordInTheOrderPublished) {
    World world;  // no trace sink, no capture: only subscribers
    Observations& o = world.observations();
    std::vector<int> loads;
    std::vector<std::string> screens;
    Subscriptions seen(o);
    seen.On<observed::SceneLoadBegun>([&](const observed::SceneLoadBegun& r) { loads.push_back(r.index); })
        .On<observed::ScreenChanged>([&](const observed::ScreenChanged& r) { screens.emplace_back(r.name); });
    EXPECT_TRUE(o.Wants<observed::SceneLoadBegun>());
    EXPECT_FALSE(o.Wants<observed::ShotFired>()) << "nobody listens for shots: a publisher need not gather one";
    o.Publish(observed::SceneLoadBegun{2});
    o.Publish(observed::ShotFired{0, "Pistol", "", false, 0, 0});
    o.Publish(observed::ScreenChanged{"GamePlay", "HeadsUp", true});
    o.Publish(observed::SceneLoadBegun{0});
    EXPECT_EQ(loads, (std::vector<int>{2, 0}));
    EXPECT_EQ(screens, (std::vector<std::string>{"HeadsUp"}));
    seen.Clear();
    EXPECT_FALSE(o.Wants<observed::SceneLoadBegun>());
    o.Publish(observed::SceneLoadBegun{3});
    EXPECT_EQ(loads.size(), 2u);
}

TEST(Observations, AHandlerMaySubscribeAndUnsubscribeWhileARecordIsDelivered) {
    World world;
    Observations& o = world.observations();
    std::vector<std::string> calls;
    int a = 0, b = 0;
    // The returned handler copies `who`, because that parameter is gone once `hear` returns, and
    // refers to `calls`, which lives to the end of the test.
    auto hear = [&](const char* who) {
        return [&calls, who](const observed::SceneActivated& r) {
            calls.push_back(std::string(who) + " " + std::to_string(r.index));
        };
    };
    a = o.Subscribe<observed::SceneActivated>(hear("a"));
    // b drops a (before it) and itself, and adds more handlers than the list has room for, so
    // the list grows while b is running.
    b = o.Subscribe<observed::SceneActivated>([&](const observed::SceneActivated& r) {
        calls.push_back("b " + std::to_string(r.index));
        // Both ids are read through references when the record arrives. `b` gets its value only
        // once Subscribe has returned, so a copy in the capture would still hold 0.
        o.Unsubscribe(a);
        o.Unsubscribe(b);
        for (int i = 0; i < 8; ++i) o.Subscribe<observed::SceneActivated>(hear("new"));
    });
    o.Subscribe<observed::SceneActivated>(hear("c"));
    o.Publish(observed::SceneActivated{1});
    // c still hears the record being delivered, and so do the new handlers.
    ASSERT_EQ(calls.size(), 11u);
    EXPECT_EQ(calls[0], "a 1");
    EXPECT_EQ(calls[1], "b 1");
    EXPECT_EQ(calls[2], "c 1");
    EXPECT_EQ(calls[3], "new 1");
    calls.clear();
    o.Publish(observed::SceneActivated{2});
    // Nine is c plus the eight new handlers. a and b are gone, and with b gone nothing subscribes
    // further handlers during this record.
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[0], "c 2");
}

TEST(Observations, TheTraceWritesARecordBeforeASubscriberHearsIt) {
    TestWorld w;
    Observations& o = w.world.observations();
    size_t linesWhenHeard = 0;
    Subscriptions seen(o);
    seen.On<observed::EventRaised>(
        [&](const observed::EventRaised&) { linesWhenHeard = w.world.trace().lines().size(); });
    // With n lines here the handler must find n + 1; it would find n if it ran ahead of the trace.
    const size_t before = w.world.trace().lines().size();
    o.Publish(observed::EventRaised{EventId("AI_KILLED").index(), "AI_KILLED"});
    EXPECT_EQ(linesWhenHeard, before + 1) << "a subscriber that writes lines of its own writes them after the record's";
    EXPECT_EQ(w.Events().back(), "AI_KILLED");
}

}  // namespace
}  // namespace sk::test
