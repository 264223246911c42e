#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/content/content.h"
#include "platform/content/json_position.h"
#include "platform/reflect/binding.h"
#include "test_world.h"

namespace sk::test {
namespace {

struct Wave {
    int Total = 10;
    float Delay = 1;
    static void Describe(TypeBuilder<Wave>& t) { t.Field("Total", &Wave::Total).Field("Delay", &Wave::Delay); }
};

struct Level {
    std::string Title;
    Wave wave;
    std::vector<Ref<GameObject>> Enemies;
    static void Describe(TypeBuilder<Level>& t) {
        t.Field("Title", &Level::Title)
            .Field("wave", &Level::wave)
            .Field("Enemies", &Level::Enemies)
            .Templates()
            .NonEmpty();
    }
};

class Holder : public Behaviour {
public:
    int Count = 0;
    std::shared_ptr<Level> level;
    std::vector<std::shared_ptr<Level>> levels;
    Ref<Holder> peer;
    Binding OnDone;
    std::vector<std::string> Hides;  // screen names
    std::string Category, Goto;      // a screen name and its category
    void Add(int n) { Count += n; }
    void Say(std::string event) {}
    void Fire() { OnDone.Invoke(); }
    static void Describe(TypeBuilder<Holder>& t) {
        t.Field("Count", &Holder::Count)
            .Field("level", &Holder::level)
            .Field("levels", &Holder::levels)
            .Field("peer", &Holder::peer)
            .Field("OnDone", &Holder::OnDone)
            .Field("Hides", &Holder::Hides)
            .Field("Category", &Holder::Category)
            .Field("Goto", &Holder::Goto)
            .Op("Add", &Holder::Add)
            .Op("Say", &Holder::Say)
            .Op("Fire", &Holder::Fire);
    }
};

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& r = w.world.registry();
        r.Record<Wave>("Wave");
        r.Record<Level>("Level");
        r.Component<Holder>("Holder");
        w.UseContent(std::string(SKIRMISH_SOURCE_DIR) + "/tests/platform/content/fixtures");
    }
    std::vector<ContentIssue> Problems(const std::string& json) {
        try {
            w.Build(json);
        } catch (const ContentError& e) {
            return e.issues();
        }
        return {};
    }
    TestWorld w;
};

TEST_F(ContentTest, AssetsTemplatesAndReferencesResolve) {
    auto roots =
        w.Build(R"([{"name": "A", "components": [{"type": "Holder", "level": "asset:levels/one", "peer": "/B:Holder",
                               "OnDone": [{"target": "/B", "op": "Holder.Add", "arg": 5}]}]},
                             {"name": "B", "components": [{"type": "Holder", "level": "asset:levels/one"}]}])");
    Holder* a = roots[0]->GetComponent<Holder>();
    Holder* b = roots[1]->GetComponent<Holder>();
    ASSERT_TRUE(a->level);
    EXPECT_EQ(a->level, b->level);  // one shared asset
    EXPECT_EQ(a->level->Title, "First");
    EXPECT_EQ(a->level->wave.Total, 4);
    EXPECT_FLOAT_EQ(a->level->wave.Delay, 1.0f);  // default kept
    ASSERT_EQ(a->level->Enemies.size(), 1u);
    EXPECT_TRUE(a->level->Enemies[0]->isTemplate());
    EXPECT_EQ(a->peer.get(), b);
    a->Fire();
    EXPECT_EQ(b->Count, 5);
}

TEST_F(ContentTest, EveryProblemIsReportedWithItsLocation) {
    auto issues = Problems(R"({
  "name": "A",
  "components": [
    {"type": "Holdr"},
    {"type": "Holder", "Cuont": 1, "Count": "x",
     "peer": "/Missing",
     "OnDone": [{"target": "/A", "op": "Holder.Ad"}, {"target": "/A", "op": "Holder.Add", "arg": true}]}
  ]
})");
    // Fields are read in key order, then references once every object exists.
    std::vector<std::string> expected = {
        "snippet:4: at /components/0/type object /A component Holdr: unknown component type \"Holdr\" (did you mean "
        "\"Holder\"?)",
        "snippet:5: at /components/1/Count object /A component Holder field Count: expected an integer, got a string",
        "snippet:5: at /components/1/Cuont object /A component Holder: unknown field \"Cuont\" of Holder (did you mean "
        "\"Count\"?)",
        "snippet:7: at /components/1/OnDone/0 object /A component Holder field OnDone: Holder has no operation \"Ad\" "
        "(did you mean \"Add\"?)",
        "snippet:7: at /components/1/OnDone/1 object /A component Holder field OnDone: Holder.Add takes a int, the "
        "binding gives a bool",
        "snippet:6: at /components/1/peer object /A component Holder field peer: dangling reference \"/Missing\": no "
        "such object",
    };
    std::vector<std::string> got;
    for (auto& i : issues) got.push_back(i.Format());
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(w.world.roots().empty() || w.world.roots()[0]->destroyed());
}

TEST_F(ContentTest, AssetProblemsNameTheAssetFile) {
    auto issues = Problems(
        R"({"name": "A", "components": [{"type": "Holder", "levels": ["asset:levels/broken", "asset:levels/none"]}]})");
    std::string all;
    for (auto& i : issues) all += i.Format() + "\n";
    EXPECT_NE(all.find("levels/broken.json:4: at /wave/Total"), std::string::npos) << all;
    EXPECT_NE(all.find("the list Enemies must not be empty"), std::string::npos) << all;
    EXPECT_NE(all.find("levels/none.json: cannot open the file"), std::string::npos) << all;
}

TEST_F(ContentTest, ABrokenSceneStartsNothing) {
    auto issues = Problems(R"([{"name": "Fine", "components": [{"type": "Holder"}]}, {"name": "Bad", "layer": 99}])");
    ASSERT_EQ(issues.size(), 1u);
    w.Frames(1);
    EXPECT_EQ(w.world.FindObjectOfType<Holder>(), nullptr);
}

TEST_F(ContentTest, ValidateAllCoversScenesTemplatesAndData) {
    auto issues = w.content().ValidateAll();
    std::string all;
    for (auto& i : issues) all += i.Format() + "\n";
    EXPECT_NE(all.find("scenes/main.json:3"), std::string::npos) << all;
    EXPECT_NE(all.find("levels/broken.json"), std::string::npos) << all;
    EXPECT_EQ(all.find("levels/one.json"), std::string::npos) << all;
}

TEST_F(ContentTest, ValidationChecksEventAndScreenNamesAgainstTheDeclarationsAndTheScenes) {
    auto& r = w.world.registry();
    r.DeclareEvent("READY");
    r.DeclareEventArg("Holder.Say");
    r.DeclareScreenField("Holder.Hides", "Menu");
    r.DeclareScreenField("Holder.Goto", ".Category");
    r.DeclareScreen("Menu", "Loading");
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("skirmish_names_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "index.json") << R"({"scenes": ["s"]})";
    std::ofstream(dir / "scenes" / "s.json") << R"({"objects": [
  {"name": "Shop", "components": [{"type": "Screen", "Category": "Menu", "Name": "Shop"}]},
  {"name": "H", "components": [{"type": "Holder",
    "OnDone": [{"target": "/H", "op": "Holder.Say", "arg": "READY"},
               {"target": "/H", "op": "Holder.Say", "arg": "REDAY"}],
    "Hides": ["Shop", "Loading", "Shpo", "Elsewhere"]}]},
  {"name": "G", "components": [{"type": "Holder", "Category": "Menu", "Goto": "Loadin"}]},
  {"name": "Other", "components": [{"type": "Holder", "Category": "Game", "Goto": "Shop"}]}
]})";
    w.UseContent(dir.string());
    std::vector<std::string> got;
    for (auto& i : w.content().ValidateAll()) got.push_back(i.Format());
    std::filesystem::remove_all(dir);
    // A screen some scene defines or the code declares is known; the rest are named with the
    // nearest known name of their category. Fields are read in key order.
    const std::string file = (dir / "scenes" / "s.json").string();
    EXPECT_EQ(got, (std::vector<std::string>{
                       file + ":6: at /objects/1/components/0/Hides/2 object /H component Holder field Hides: "
                              "unknown screen \"Shpo\" in Menu (did you mean \"Shop\"?)",
                       file + ":6: at /objects/1/components/0/Hides/3 object /H component Holder field Hides: "
                              "unknown screen \"Elsewhere\" in Menu",
                       file + ":5: at /objects/1/components/0/OnDone/1/arg object /H component Holder field OnDone: "
                              "unknown event \"REDAY\" (did you mean \"READY\"?)",
                       file + ":7: at /objects/2/components/0/Goto object /G component Holder field Goto: "
                              "unknown screen \"Loadin\" in Menu (did you mean \"Loading\"?)",
                       file + ":8: at /objects/3/components/0/Goto object /Other component Holder field Goto: "
                              "unknown screen \"Shop\" in Game",
                   }));
    // Loading for play does not look at the names: a misspelt one is the bus's warning at run time.
    w.UseContent(std::string(SKIRMISH_SOURCE_DIR) + "/tests/platform/content/fixtures");
}

TEST(JsonPosition, PointsAtTheLineOfTheValue) {
    std::string text = "{\n  \"a\": [1,\n    {\"b\": \"x\"}],\n  \"c/d\": 2\n}";
    EXPECT_EQ(LineOfPointer(text, "/a/1/b"), 3);
    EXPECT_EQ(LineOfPointer(text, "/c~1d"), 4);
    EXPECT_EQ(LineOfPointer(text, "/a/9"), 2);  // nearest existing parent
}

}  // namespace
}  // namespace sk::test
