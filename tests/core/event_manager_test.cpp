#include <algorithm>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/kdr_event_manager.h"
#include "core/kdr_event_raser.h"
#include "core_fixture.h"
#include "platform/reflect/binding.h"

namespace sk::test {
namespace {

// Made during static initialisation, before any world exists, as a call site's static is.
const EventId kEarlyGameFinished("GameFinished");

constexpr const char* kNoManager =
    "There needs to be one active KDR_EventManager script on a GameObject in your scene.";

// Listens while enabled, as the game's behaviours do, and writes down what it heard.
class Hearer : public Behaviour {
public:
    std::string label;
    std::vector<std::string> names;
    std::vector<std::string>* heard = nullptr;
    std::function<void(Hearer&)> onHear;

    void OnEnable() override {
        for (auto& n : names) KDR_EventManager::StartListening(n, this, &Hearer::Hear);
    }
    void OnDisable() override {
        for (auto& n : names) KDR_EventManager::StopListening(n, this, &Hearer::Hear);
    }
    void Hear() {
        heard->push_back(label);
        if (onHear) onHear(*this);
    }
    void Other() { heard->push_back(label + ".Other"); }
};

class EventBus : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        manager = w.Build(R"({"name": "Events", "components": [{"type": "KDR_EventManager"}]})")[0];
    }

    Hearer* Make(const std::string& label, std::vector<std::string> names, std::function<void(Hearer&)> onHear = {}) {
        GameObject* go = w.world.CreateObject(label);
        go->SetActive(false);
        auto* h = go->AddComponent<Hearer>();
        h->label = label;
        h->names = std::move(names);
        h->heard = &heard;
        h->onHear = std::move(onHear);
        go->SetActive(true);
        return h;
    }

    std::vector<std::string> Raise(const std::string& name) {
        heard.clear();
        KDR_EventManager::TriggerEvent(name);
        return heard;
    }

    GameObject* manager = nullptr;
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

TEST_F(EventBus, AListenerThatRaisesAnotherEventRunsItToCompletionFirst) {
    Make("A", {"ALL_AI_KILLED"}, [](Hearer&) { KDR_EventManager::TriggerEvent("GameFinished"); });
    Make("B", {"ALL_AI_KILLED"});
    Make("C", {"GameFinished"});
    Make("D", {"GameFinished"});
    EXPECT_EQ(Raise("ALL_AI_KILLED"), (Heard{"A", "C", "D", "B"}));
    // Each raise is in the trace, in the order raised, before its listeners' effects.
    EXPECT_EQ(w.Events(), (Heard{"ALL_AI_KILLED", "GameFinished"}));
}

TEST_F(EventBus, NamesAreComparedExactlyAndUnheardEventsAreStillTraced) {
    Make("T", {"TimmerComplete"});
    Make("G", {"GameFinished"});
    EXPECT_TRUE(Raise("TimerComplete").empty());
    EXPECT_TRUE(Raise("timmercomplete").empty());
    EXPECT_TRUE(Raise("GAMEFINISHED").empty());
    EXPECT_EQ(Raise("TimmerComplete"), Heard{"T"});
    for (const char* silent : {"ALL_AI_SPAWNED", "START_GAME_NOW", "FinishPointReached"})
        EXPECT_TRUE(Raise(silent).empty());
    EXPECT_EQ(w.CountEvent("START_GAME_NOW"), 1);
    EXPECT_EQ(w.Events().size(), 7u);
    EXPECT_FALSE(w.Logged(kNoManager));
}

TEST_F(EventBus, ListenersAddedOrRemovedDuringARaiseTakeEffectAtTheNextRaise) {
    Hearer* late = nullptr;
    Hearer* b = nullptr;
    Make("A", {"AI_SPAWN"}, [&](Hearer& self) {
        if (!late) late = Make("Late", {"AI_SPAWN"});  // added now
        KDR_EventManager::StopListening("AI_SPAWN", b, &Hearer::Hear);
        KDR_EventManager::StopListening("AI_SPAWN", &self, &Hearer::Hear);  // itself, mid-raise
    });
    b = Make("B", {"AI_SPAWN"});
    Make("C", {"AI_SPAWN"});
    // The raise in progress keeps the list it started with: B still runs, Late does not yet.
    EXPECT_EQ(Raise("AI_SPAWN"), (Heard{"A", "B", "C"}));
    EXPECT_EQ(Raise("AI_SPAWN"), (Heard{"C", "Late"}));
}

TEST_F(EventBus, ARaiseOfTheSameNameFromAListenerSeesTheRemovalsMadeBeforeIt) {
    Hearer* b = nullptr;
    int depth = 0;
    Make("A", {"AI_KILLED"}, [&](Hearer&) {
        if (depth++ > 0) return;
        KDR_EventManager::StopListening("AI_KILLED", b, &Hearer::Hear);
        KDR_EventManager::TriggerEvent("AI_KILLED");
    });
    b = Make("B", {"AI_KILLED"});
    // Inner raise: A only (B was removed before it began); outer raise: then B, from its own list.
    EXPECT_EQ(Raise("AI_KILLED"), (Heard{"A", "A", "B"}));
    depth = 0;
    EXPECT_EQ(Raise("AI_KILLED"), (Heard{"A", "A"}));
}

TEST_F(EventBus, ChangesInsideANestedRaiseLeaveTheOuterRaiseOnItsOwnList) {
    Hearer* c = nullptr;
    int calls = 0;
    Make("A", {"AI_KILLED"}, [&](Hearer& self) {
        ++calls;
        if (calls == 1) {
            KDR_EventManager::StopListening("AI_KILLED", &self, &Hearer::Other);  // not listed: no change
            KDR_EventManager::StartListening("AI_KILLED", &self, &Hearer::Other);
            KDR_EventManager::TriggerEvent("AI_KILLED");  // sees Other, not yet D
        } else if (calls == 2) {
            Make("D", {"AI_KILLED"});
            KDR_EventManager::StopListening("AI_KILLED", c, &Hearer::Hear);
        }
    });
    Make("B", {"AI_KILLED"});
    c = Make("C", {"AI_KILLED"});
    // Outer: A, then the inner raise over [A B C A.Other] (A adds D, removes C; the inner raise
    // still calls C), then B and C of the outer list; A.Other was added during the outer raise.
    EXPECT_EQ(Raise("AI_KILLED"), (Heard{"A", "A", "B", "C", "A.Other", "B", "C"}));
    EXPECT_EQ(Raise("AI_KILLED"), (Heard{"A", "B", "A.Other", "D"}));
    EXPECT_EQ(manager->GetComponent<KDR_EventManager>()->ListenerCount("AI_KILLED"), 4u);
}

TEST_F(EventBus, NamesRegisteredDuringARaiseDoNotDisturbIt) {
    // Enough new names to make the table grow several times while the raise holds its list.
    std::vector<std::string> names;
    for (int i = 0; i < 100; ++i) names.push_back("LATE_" + std::to_string(i));
    Hearer* late = Make("Late", {});
    Make("A", {"START_SPAWNING"}, [&](Hearer&) {
        for (auto& n : names) KDR_EventManager::StartListening(n, late, &Hearer::Hear);
    });
    Make("B", {"START_SPAWNING"});
    EXPECT_EQ(Raise("START_SPAWNING"), (Heard{"A", "B"}));
    for (auto& n : names) EXPECT_EQ(Raise(n), Heard{"Late"}) << n;
    EXPECT_EQ(Raise("START_SPAWNING"), (Heard{"A", "B"}));
}

TEST_F(EventBus, EveryNameFindsOnlyItsOwnListenersWhateverItsLength) {
    // Lengths 0 to 40 cross every way a name is read (bytes, half words, words, longer runs);
    // each is listed with neighbours that differ in one letter at its start, middle or end, or
    // are one letter longer, all registered in one table.
    std::vector<std::string> names;
    for (size_t len = 0; len <= 40; ++len) {
        std::string base;
        for (size_t i = 0; i < len; ++i) base += static_cast<char>('A' + (i * 7 + len) % 26);
        names.push_back(base);
        if (len == 0) continue;
        for (size_t at : {size_t{0}, len / 2, len - 1}) {
            std::string v = base;
            v[at] = static_cast<char>(v[at] == 'z' ? 'y' : 'z');
            names.push_back(v);
        }
        names.push_back(base + "_");
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (auto& n : names) Make("<" + n + ">", {n});
    for (auto& n : names) EXPECT_EQ(Raise(n), Heard{"<" + n + ">"}) << "name '" << n << "'";
    auto* m = manager->GetComponent<KDR_EventManager>();
    EXPECT_FALSE(m->HasEntry("AI_KILLED"));
    EXPECT_TRUE(Raise("AI_KILLED").empty());
}

TEST_F(EventBus, TwiceRegisteredRunsTwiceAndOneStopRemovesBothButKeepsTheEntry) {
    Hearer* a = Make("A", {"GAME_PAUSED", "GAME_PAUSED"});
    KDR_EventManager::StartListening("GAME_PAUSED", a, &Hearer::Other);
    EXPECT_EQ(Raise("GAME_PAUSED"), (Heard{"A", "A", "A.Other"}));

    // Same target, same operation: both go; the other operation of the same target stays.
    KDR_EventManager::StopListening("GAME_PAUSED", a, &Hearer::Hear);
    EXPECT_EQ(Raise("GAME_PAUSED"), Heard{"A.Other"});
    KDR_EventManager::StopListening("GAME_PAUSED", a, &Hearer::Other);
    EXPECT_TRUE(Raise("GAME_PAUSED").empty());

    auto* m = manager->GetComponent<KDR_EventManager>();
    EXPECT_TRUE(m->HasEntry("GAME_PAUSED"));
    EXPECT_EQ(m->ListenerCount("GAME_PAUSED"), 0u);
    KDR_EventManager::StopListening("NEVER_REGISTERED", a, &Hearer::Hear);  // nothing to remove
    EXPECT_FALSE(m->HasEntry("NEVER_REGISTERED"));
    KDR_EventManager::StartListening("GAME_PAUSED", a, &Hearer::Hear);
    EXPECT_EQ(Raise("GAME_PAUSED"), Heard{"A"});
}

TEST_F(EventBus, DisabledOrDestroyedBehavioursHearNothing) {
    Hearer* a = Make("A", {"GAME_RESUMED"});
    Hearer* b = Make("B", {"GAME_RESUMED"});
    a->gameObject().SetActive(false);
    EXPECT_EQ(Raise("GAME_RESUMED"), Heard{"B"});
    a->gameObject().SetActive(true);
    EXPECT_EQ(Raise("GAME_RESUMED"), (Heard{"B", "A"}));

    // A behaviour destroyed by an earlier listener of the same raise is not called afterwards,
    // even though the raise in progress still holds it.
    Make("Killer", {"GAME_RESUMED"});
    Ref<Hearer> victim(a);
    b->onHear = [&](Hearer&) {
        if (victim) w.world.Destroy(&victim->gameObject());
    };
    EXPECT_EQ(Raise("GAME_RESUMED"), (Heard{"B", "Killer"}));

    // One that never unregisters is skipped too once it is gone.
    Hearer* forgetful = Make("Forgetful", {});
    KDR_EventManager::StartListening("GAME_RESUMED", forgetful, &Hearer::Hear);
    w.world.Destroy(forgetful);
    w.Frames(1);
    EXPECT_EQ(Raise("GAME_RESUMED"), (Heard{"B", "Killer"}));
}

TEST_F(EventBus, ASceneChangeBringsAnEmptyTableAndEarlyRaisesReachNobody) {
    Hearer* keeper = Make("Keeper", {"START_SPAWNING"});
    w.world.DontDestroyOnLoad(&keeper->gameObject());  // outlives the scene, keeps its registration
    Make("Old", {"START_SPAWNING"});
    EXPECT_EQ(Raise("START_SPAWNING"), (Heard{"Keeper", "Old"}));

    w.world.UnloadScene();
    EXPECT_FALSE(KDR_EventManager::eventManager());
    w.Build(R"({"name": "Events", "components": [{"type": "KDR_EventManager"}]})");
    EXPECT_TRUE(Raise("START_SPAWNING").empty());
    auto* fresh = KDR_EventManager::instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->HasEntry("START_SPAWNING"));

    Make("New", {"START_SPAWNING"});
    EXPECT_EQ(Raise("START_SPAWNING"), Heard{"New"});
    EXPECT_FALSE(w.Logged(kNoManager));
}

TEST_F(EventBus, AListenerThatUnloadsTheSceneMidRaiseLeavesTheRestSafe) {
    Hearer* keeper = Make("Keeper", {"GameFinished"});
    w.world.DontDestroyOnLoad(&keeper->gameObject());
    Make("Unloader", {"GameFinished"}, [&](Hearer&) { w.world.UnloadScene(); });  // frees the manager now
    Make("Gone", {"GameFinished"});
    keeper->names.clear();
    KDR_EventManager::StartListening("GameFinished", keeper, &Hearer::Other);
    // The raise finishes on the list it started with: the survivor still hears, the destroyed do not.
    EXPECT_EQ(Raise("GameFinished"), (Heard{"Keeper", "Unloader", "Keeper.Other"}));
    EXPECT_FALSE(KDR_EventManager::eventManager());
}

TEST_F(EventBus, WithoutAManagerLookupsLogAndNothingBreaksButStoppingLogsNothing) {
    w.world.Destroy(manager);
    w.Frames(1);
    Hearer* a = Make("A", {"RateUsDone"});  // registering looks the manager up: logged
    EXPECT_EQ(w.world.logLines().size(), 1u);
    EXPECT_TRUE(w.Logged(kNoManager));
    EXPECT_TRUE(Raise("RateUsDone").empty());
    EXPECT_EQ(w.world.logLines().size(), 2u);
    EXPECT_EQ(w.Events(), Heard{"RateUsDone"});

    a->gameObject().SetActive(false);  // StopListening: no lookup, no log
    EXPECT_EQ(w.world.logLines().size(), 2u);
    EXPECT_EQ(KDR_EventManager::instance(), nullptr);
    EXPECT_EQ(w.world.logLines().back().level, LogLevel::Error);
}

TEST_F(EventBus, AnInactiveManagerIsNotFoundAndTheFirstActiveOneIs) {
    w.world.Destroy(manager);
    auto roots = w.Build(R"([
      {"name": "Off", "active": false, "components": [{"type": "KDR_EventManager"}]},
      {"name": "On", "components": [{"type": "KDR_EventManager"}]}])");
    w.Frames(1);
    EXPECT_EQ(KDR_EventManager::instance(), roots[1]->GetComponent<KDR_EventManager>());
}

TEST_F(EventBus, ADestroyedManagerServesNoMoreEvenBeforeTheFrameEnds) {
    GameObject* second = w.Build(R"({"name": "Events2", "components": [{"type": "KDR_EventManager"}]})")[0];
    Make("Early", {"GameFinished"});  // to the first manager's table
    w.world.Destroy(manager);         // gone from the scene now, freed at the end of the frame
    Make("Late", {"GameFinished"});
    EXPECT_EQ(Raise("GameFinished"), Heard{"Late"});
    EXPECT_EQ(KDR_EventManager::eventManager(), second->GetComponent<KDR_EventManager>());
    EXPECT_FALSE(w.Logged(kNoManager));
}

// A listener authored in a scene file: hears the names of its field while enabled.
class SceneHearer : public Behaviour {
public:
    std::vector<std::string> names;
    static inline std::vector<std::string> heard;

    void OnEnable() override {
        for (auto& n : names) KDR_EventManager::StartListening(n, this, &SceneHearer::Hear);
    }
    void OnDisable() override {
        for (auto& n : names) KDR_EventManager::StopListening(n, this, &SceneHearer::Hear);
    }
    void Hear() { heard.push_back(gameObject().name); }
    static void Describe(TypeBuilder<SceneHearer>& t) { t.Field("names", &SceneHearer::names); }
};

// Listeners before the manager in the scene file come alive first, during the same load.
TEST(EventBusInAScene, TheManagerIsFoundWhereverItStandsInTheFile) {
    struct Case {
        const char* name;
        const char* managerObject;  // where the manager stands, after the listeners
        bool heard;
    };
    const Case cases[] = {
        {"last at the top", R"({"name": "Events", "components": [{"type": "KDR_EventManager"}]})", true},
        {"nested below a later object",
         R"({"name": "Systems", "children": [{"name": "Events", "components": [{"type": "KDR_EventManager"}]}]})",
         true},
        // Switched off, it is not the scene's manager wherever it stands.
        {"on an inactive object",
         R"({"name": "Events", "active": false, "components": [{"type": "KDR_EventManager"}]})", false},
        {"disabled", R"({"name": "Events", "components": [{"type": "KDR_EventManager", "enabled": false}]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld local;
        local.world.registry().Component<SceneHearer>("SceneHearer");
        SceneHearer::heard.clear();
        local.Build(std::string(R"({"objects": [
          {"name": "Spawner", "components": [{"type": "SceneHearer", "names": ["START_SPAWNING"]}]},
          {"name": "Level", "children": [{"name": "Gui", "components": [{"type": "SceneHearer", "names": ["START_SPAWNING", "GameFinished"]}]}]},
          )") + c.managerObject +
                    "]}");
        local.Frames(1);
        KDR_EventManager::TriggerEvent("START_SPAWNING");
        KDR_EventManager::TriggerEvent("GameFinished");
        EXPECT_EQ(SceneHearer::heard, c.heard ? (Heard{"Spawner", "Gui", "Gui"}) : Heard{});
        EXPECT_EQ(local.Logged(kNoManager), !c.heard);
    }
}

TEST_F(EventBus, TheRaserRaisesTheAuthoredNameFromABinding) {
    Make("Timer", {"TimmerComplete"});
    GameObject* raser = w.Build(R"({"name": "Raser", "components": [{"type": "KDR_EventRaser"}]})")[0];
    Binding onEnd;
    ASSERT_TRUE(onEnd.Add(raser, "KDR_EventRaser.RaseEventViaString", std::string("TimmerComplete")));
    onEnd.Invoke();
    EXPECT_EQ(heard, Heard{"Timer"});
    EXPECT_EQ(w.Events(), Heard{"TimmerComplete"});

    // One raser given other names in turn raises each of them, the empty name included.
    Make("Finish", {"GameFinished"});
    Make("Nameless", {""});
    auto* r = raser->GetComponent<KDR_EventRaser>();
    heard.clear();
    for (const char* name : {"GameFinished", "TimmerComplete", "TimmerComplete", "", "GameFinished"})
        r->RaseEventViaString(name);
    EXPECT_EQ(heard, (Heard{"Finish", "Timer", "Timer", "Nameless", "Finish"}));
}

TEST_F(EventBus, AnUndeclaredNameRaisedOrHeardIsWarnedOnceWithTheNearestDeclaredName) {
    auto warnings = [&] {
        std::vector<std::string> out;
        for (const LogLine& l : w.world.logLines())
            if (l.level == LogLevel::Warning) out.push_back(l.text);
        return out;
    };
    Make("A", {"ALL_AI_KILED", "GameFinished"});
    Raise("STRAT_SPAWNING");
    Raise("STRAT_SPAWNING");
    EXPECT_EQ(Raise("ALL_AI_KILED"), Heard{"A"});  // warned, still delivered
    Raise("START_SPAWNING");
    Raise("GameFinished");
    Raise("Xq");  // nothing declared is near
    EXPECT_EQ(warnings(),
              (Heard{"Event \"ALL_AI_KILED\" is listened to but not declared (did you mean \"ALL_AI_KILLED\"?)",
                     "Event \"STRAT_SPAWNING\" is raised but not declared (did you mean \"START_SPAWNING\"?)",
                     "Event \"Xq\" is raised but not declared"}));
}

TEST_F(EventBus, ANameByTextAndByIdReachesTheSameListenersInOneOrder) {
    const EventId killed("AI_KILLED");
    Hearer* a = Make("A", {"AI_KILLED"});  // by text
    Hearer* b = Make("B", {});
    KDR_EventManager::StartListening(killed, b, &Hearer::Hear);  // by id
    KDR_EventManager::StartListening("AI_KILLED", a, &Hearer::Other);
    const Heard all{"A", "B", "A.Other"};
    EXPECT_EQ(Raise("AI_KILLED"), all);
    heard.clear();
    KDR_EventManager::TriggerEvent(killed);
    EXPECT_EQ(heard, all);
    // Both raises are traced by their name.
    EXPECT_EQ(w.Events(), (Heard{"AI_KILLED", "AI_KILLED"}));

    // A stop by one form removes a registration made by the other.
    KDR_EventManager::StopListening(killed, a, &Hearer::Hear);
    KDR_EventManager::StopListening("AI_KILLED", b, &Hearer::Hear);
    heard.clear();
    KDR_EventManager::TriggerEvent(killed);
    EXPECT_EQ(heard, Heard{"A.Other"});
    auto* m = manager->GetComponent<KDR_EventManager>();
    EXPECT_EQ(m->ListenerCount(killed), 1u);
    EXPECT_EQ(m->ListenerCount("AI_KILLED"), 1u);
    EXPECT_TRUE(m->HasEntry(killed));
    EXPECT_FALSE(m->HasEntry(EventId("AI_SPAWN")));

    // Ids of equal names are equal; the id keeps the name.
    EXPECT_EQ(EventId(std::string("AI_") + "KILLED"), killed);
    EXPECT_NE(EventId("AI_KILLED_"), killed);
    EXPECT_EQ(killed.name(), "AI_KILLED");
    EXPECT_EQ(EventId().name(), "");
    EXPECT_EQ(EventId(""), EventId());
}

TEST(EventIds, AnIdMadeBeforeAnyWorldServesEveryWorldAndEveryScene) {
    EXPECT_EQ(kEarlyGameFinished.name(), "GameFinished");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TestWorld local;  // a new world each round, with ids interned by earlier ones
        std::vector<std::string> heard;
        for (int scene = 0; scene < 2; ++scene) {
            local.Build(R"({"name": "Events", "components": [{"type": "KDR_EventManager"}]})");
            auto* h = local.world.CreateObject("H")->AddComponent<Hearer>();
            h->label = "H" + std::to_string(scene);
            h->heard = &heard;
            KDR_EventManager::StartListening(kEarlyGameFinished, h, &Hearer::Hear);
            KDR_EventManager::TriggerEvent(kEarlyGameFinished);
            KDR_EventManager::TriggerEvent("GameFinished");
            local.world.UnloadScene();
        }
        EXPECT_EQ(heard, (Heard{"H0", "H0", "H1", "H1"}));
        EXPECT_TRUE(local.world.registry().declarations().IsEvent(kEarlyGameFinished));
    }
}

TEST_F(EventBus, AnUndeclaredNameIsWarnedOnceWhetherGivenByTextOrById) {
    auto warnings = [&] {
        size_t n = 0;
        for (const LogLine& l : w.world.logLines()) n += l.level == LogLevel::Warning;
        return n;
    };
    const EventId typo("GAME_PAUZED");
    KDR_EventManager::TriggerEvent(typo);
    KDR_EventManager::TriggerEvent("GAME_PAUZED");
    Hearer* a = Make("A", {"GAME_PAUZED"});
    KDR_EventManager::StartListening(typo, a, &Hearer::Other);
    KDR_EventManager::TriggerEvent(typo);
    EXPECT_EQ(heard, (Heard{"A", "A.Other"}));  // warned, still delivered
    ASSERT_EQ(warnings(), 1u);
    EXPECT_TRUE(w.Logged("Event \"GAME_PAUZED\" is raised but not declared (did you mean \"GAME_PAUSED\"?)"));
    // A declared name is known by its id, whichever was made first.
    const Declarations& declared = w.world.registry().declarations();
    EXPECT_TRUE(declared.IsEvent(EventId("GAME_PAUSED")));
    EXPECT_FALSE(declared.IsEvent(typo));
    KDR_EventManager::TriggerEvent(EventId("GAME_PAUSED"));
    EXPECT_EQ(warnings(), 1u);

    // Another world warns again: what was warned is kept per world.
    TestWorld other;
    other.Build(R"({"name": "Events", "components": [{"type": "KDR_EventManager"}]})");
    KDR_EventManager::TriggerEvent(typo);
    KDR_EventManager::TriggerEvent(typo);
    EXPECT_TRUE(other.Logged("Event \"GAME_PAUZED\" is raised but not declared (did you mean \"GAME_PAUSED\"?)"));
    size_t otherWarnings = 0;
    for (const LogLine& l : other.world.logLines()) otherWarnings += l.level == LogLevel::Warning;
    EXPECT_EQ(otherWarnings, 1u);
}

TEST_F(EventBus, TwoWorldsInOneProcessShareNeitherManagerNorRaiseBookkeeping) {
    auto& outerBus = w.world.Get<sk::EventBus>();
    std::vector<std::string> innerHeard;
    int innerRaises = -1, outerRaisesSeenInside = -1;
    size_t innerRetired = 0, outerRetired = 0, innerRetiredAfter = 99;
    Make("Outer", {"GameFinished"}, [&](Hearer&) {
        TestWorld inner;  // current while it lives
        inner.Build(R"({"name": "Events", "components": [{"type": "KDR_EventManager"}]})");
        auto* h = inner.world.CreateObject("Inner")->AddComponent<Hearer>();
        h->label = "Inner";
        h->heard = &innerHeard;
        KDR_EventManager::StartListening("GameFinished", h, &Hearer::Hear);
        auto& innerBus = inner.world.Get<sk::EventBus>();
        h->onHear = [&](Hearer&) {
            innerRaises = innerBus.raisesInProgress();
            outerRaisesSeenInside = outerBus.raisesInProgress();
            inner.world.UnloadScene();  // frees the inner manager in the middle of its raise
            innerRetired = innerBus.retiredTables();
            outerRetired = outerBus.retiredTables();
        };
        inner.world.DontDestroyOnLoad(&h->gameObject());
        KDR_EventManager::TriggerEvent("GameFinished");
        innerRetiredAfter = innerBus.retiredTables();
    });
    EXPECT_EQ(Raise("GameFinished"), Heard{"Outer"});  // the inner world's raise reached only its own
    EXPECT_EQ(innerHeard, Heard{"Inner"});
    EXPECT_EQ(innerRaises, 1);
    EXPECT_EQ(outerRaisesSeenInside, 1);
    EXPECT_EQ(innerRetired, 1u);
    EXPECT_EQ(outerRetired, 0u);
    EXPECT_EQ(innerRetiredAfter, 0u);  // freed when the inner world's own raise was over
    EXPECT_EQ(outerBus.raisesInProgress(), 0);
    // Back in the first world, its own manager serves again.
    EXPECT_EQ(Raise("GameFinished"), Heard{"Outer"});
}

}  // namespace
}  // namespace sk::test
