/*
 * Reads JSON content through a test world and compares the objects it builds, or the problems it
 * reports, with exact expectations. The fixture registers small component and record types and
 * points the world at a content folder; tests then build snippets, load a scene or validate a
 * whole folder. A failed build throws ContentError, and the fixture turns its issues into a plain
 * list. Tests with their own files write them to a temporary folder before the world validates or
 * loads it. The last tests call the JSON parser and the line finder directly, without a world.
 */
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

// The initial values are the defaults for keys a file leaves out: the fixture asset gives Total as
// 4, and Delay stays 1.
struct Wave {
    int Total = 10;
    float Delay = 1;
    static void Describe(TypeBuilder<Wave>& t) { t.Field("Total", &Wave::Total).Field("Delay", &Wave::Delay); }
};

struct Level {
    std::string Title;
    Wave wave;
    std::vector<Ref<GameObject>> Enemies;
    // Templates and NonEmpty apply to Enemies, the field named just before them. Its entries
    // resolve to templates, not to live objects, and an empty list is reported as a problem.
    static void Describe(TypeBuilder<Level>& t) {
        t.Field("Title", &Level::Title)
            .Field("wave", &Level::wave)
            .Field("Enemies", &Level::Enemies)
            .Templates()
            .NonEmpty();
    }
};

// A component whose number sets how much is built, and one that inherits it.
class Builder : public Behaviour {
public:
    int Segments = 4;
    float Height = 1;
    // Range and its optional reason belong to the field before them. Segments takes 100 but not
    // 1000, and the reason is quoted in brackets in the message; Height has no reason, so its
    // message has no brackets.
    static void Describe(TypeBuilder<Builder>& t) {
        t.Field("Segments", &Builder::Segments)
            .Range(1, 100, "each one is built")
            .Field("Height", &Builder::Height)
            .Range(0.5, 10)
            // Odd but playable: validation warns, a load builds it.
            .Check([](const Builder& b, ReadContext& ctx) {
                // 1 lies inside the range of Segments, so only this check can catch it. Naming the
                // field makes the issue point at the path and line of that value instead of the
                // whole component.
                if (b.Segments == 1) ctx.WarningNamingField("Segments", "one segment draws no arc");
            });
    }
};
class TallBuilder : public Builder {
public:
    // Base brings in the inherited fields with their ranges, yet issues name the component
    // TallBuilder, the type written in the file.
    static void Describe(TypeBuilder<TallBuilder>& t) { t.Base<Builder>(); }
};

// Carries one field for each way of reading that the tests need: a number, an asset, a list of
// assets, a reference, a binding and plain names.
class Holder : public Behaviour {
public:
    int Count = 0;
    // Shared ownership lets two components that name the same asset hold the same Level object.
    std::shared_ptr<Level> level;
    std::vector<std::shared_ptr<Level>> levels;
    Ref<Holder> peer;
    Binding OnDone;
    // To the reader these are ordinary strings. They are checked as screen names only in tests
    // that declare Holder.Hides or Holder.Goto as screen fields.
    std::vector<std::string> Hides;  // screen names
    std::string Category, Goto;      // a screen name and its category
    void Add(int n) { Count += n; }
    // Does nothing when run; it exists so that a binding can carry a string argument for
    // validation to check as an event name.
    void Say(std::string event) {}
    // Being an operation as well, it lets one object's binding run the binding of another.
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

// A component of our own that defines the screen Menu/Room, and one that inherits it.
class Door : public Behaviour {
public:
    std::string Room;
    static void Describe(TypeBuilder<Door>& t) {
        // The function gets the component with its values read, so a Room of "Vault" defines the
        // screen Menu/Vault.
        t.Field("Room", &Door::Room).DefinesScreen([](const Door& d) { return DeclaredScreen{"Menu", d.Room}; });
    }
};
class SideDoor : public Door {
public:
    // Inheriting the Room field also inherits the screen it defines; nothing is repeated here.
    static void Describe(TypeBuilder<SideDoor>& t) { t.Base<Door>(); }
};

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Types must be registered before content that names them is read. GoogleTest makes a new
        // fixture for each test, so declarations added by one test do not reach the next.
        auto& r = w.world.registry();
        r.Record<Wave>("Wave");
        r.Record<Level>("Level");
        r.Component<Holder>("Holder");
        r.Component<Builder>("Builder");
        r.Component<TallBuilder>("TallBuilder");
        w.UseContent(std::string(SKIRMISH_SOURCE_DIR) + "/tests/platform/content/fixtures");
    }
    // Returns the issues of a failed build, or an empty list when the build succeeds. The built
    // roots are dropped, so tests that need the objects call Build themselves.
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

// A binding's operation may run another binding: each runs its own calls to the end, every
// time, whatever the inner one called.
TEST_F(ContentTest, ABindingRunFromABindingsCallLeavesTheOuterCallsAsTheyWere) {
    auto roots = w.Build(R"([
      {"name": "A", "components": [{"type": "Holder", "OnDone": [
          {"target": "/B", "op": "Holder.Fire"}, {"target": "/B", "op": "Holder.Add", "arg": 5}]}]},
      {"name": "B", "components": [{"type": "Holder", "OnDone": [
          {"target": "/C", "op": "Holder.Add", "arg": 2}, {"target": "/C", "op": "Holder.Add", "arg": 3},
          {"target": "/C", "op": "Holder.Add", "arg": 4}]}]},
      {"name": "C", "components": [{"type": "Holder"}]}])");
    Holder* a = roots[0]->GetComponent<Holder>();
    for (int i = 0; i < 3; ++i) a->Fire();
    // Each of the three rounds first runs B's own binding and then adds 5 to B, giving 15. If the
    // inner run disturbed the outer list of calls, the Add after it would be lost or changed.
    EXPECT_EQ(roots[1]->GetComponent<Holder>()->Count, 15);
    // One run of B's binding adds 2 + 3 + 4 = 9 to C, and three runs make 27.
    EXPECT_EQ(roots[2]->GetComponent<Holder>()->Count, 27);
}

TEST_F(ContentTest, AssetsTemplatesAndReferencesResolve) {
    // A names B before B appears in the text, so the reference and the binding target can resolve
    // only after both objects exist.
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
    // Stops the test here if the list is empty, as the next check reads its first entry.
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
    // A failed build may leave a root in the list, but then it must already be marked destroyed.
    EXPECT_TRUE(w.world.roots().empty() || w.world.roots()[0]->destroyed());
}

TEST_F(ContentTest, AssetProblemsNameTheAssetFile) {
    auto issues = Problems(
        R"({"name": "A", "components": [{"type": "Holder", "levels": ["asset:levels/broken", "asset:levels/none"]}]})");
    std::string all;
    for (auto& i : issues) all += i.Format() + "\n";
    // Problems inside an asset carry the asset's own file, line and path, not those of the snippet
    // that names it. One broken asset does not hide the missing one after it.
    EXPECT_NE(all.find("levels/broken.json:4: at /wave/Total"), std::string::npos) << all;
    EXPECT_NE(all.find("the list Enemies must not be empty"), std::string::npos) << all;
    EXPECT_NE(all.find("levels/none.json: cannot open the file"), std::string::npos) << all;
}

TEST_F(ContentTest, ABrokenSceneStartsNothing) {
    auto issues = Problems(R"([{"name": "Fine", "components": [{"type": "Holder"}]}, {"name": "Bad", "layer": 99}])");
    ASSERT_EQ(issues.size(), 1u);
    // Runs a frame before searching, so a Holder that was still waiting to start would show up.
    // The object Fine has no fault of its own, yet it must go along with Bad.
    w.Frames(1);
    EXPECT_EQ(w.world.FindObjectOfType<Holder>(), nullptr);
}

TEST_F(ContentTest, ValidateAllCoversScenesTemplatesAndData) {
    auto issues = w.content().ValidateAll();
    std::string all;
    for (auto& i : issues) all += i.Format() + "\n";
    EXPECT_NE(all.find("scenes/main.json:3"), std::string::npos) << all;
    EXPECT_NE(all.find("levels/broken.json"), std::string::npos) << all;
    // The good asset must stay out of the report, or the checks above could pass on a validator
    // that complains about every file.
    EXPECT_EQ(all.find("levels/one.json"), std::string::npos) << all;
}

TEST_F(ContentTest, ValidationChecksEventAndScreenNamesAgainstTheDeclarationsAndTheScenes) {
    auto& r = w.world.registry();
    // Validation knows only the names declared here or defined by a scene. "Menu" fixes the
    // category for every entry of Hides, while the leading dot in ".Category" takes it from the
    // Category field of the same component.
    r.DeclareEvent(EventId("READY"));
    r.DeclareEventArg("Holder.Say");
    r.DeclareScreenField("Holder.Hides", "Menu");
    r.DeclareScreenField("Holder.Goto", ".Category");
    r.DeclareScreen("Menu", "Loading");
    // The process id keeps test processes running at the same time out of each other's folders.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("skirmish_names_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // the world reads it.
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
    // Shop comes from the scene and Loading from the declaration, so neither is listed. A
    // suggestion needs a close name: Shpo gets Shop, Elsewhere gets none. The last entry shows
    // that categories are separate, since Shop exists in Menu but is looked up in Game.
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

TEST_F(ContentTest, AComponentTypeThatDefinesScreensMakesTheirNamesKnownToValidation) {
    auto& r = w.world.registry();
    // Registering the types is all that is needed: no screen is declared by hand in this test, so
    // Vault and Cellar can be known only through the two door components.
    r.Component<Door>("Door");
    r.Component<SideDoor>("SideDoor");
    r.DeclareScreenField("Holder.Hides", "Menu");
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("skirmish_doors_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "index.json") << R"({"scenes": ["s"]})";
    std::ofstream(dir / "scenes" / "s.json") << R"({"objects": [
  {"name": "Vault", "components": [{"type": "Door", "Room": "Vault"}]},
  {"name": "Cellar", "components": [{"type": "SideDoor", "Room": "Cellar"}]},
  {"name": "H", "components": [{"type": "Holder", "Hides": ["Vault", "Cellar", "Attic"]}]}
]})";
    w.UseContent(dir.string());
    std::vector<std::string> got;
    for (auto& i : w.content().ValidateAll()) got.push_back(i.Format());
    std::filesystem::remove_all(dir);
    const std::string file = (dir / "scenes" / "s.json").string();
    EXPECT_EQ(got, (std::vector<std::string>{file + ":4: at /objects/2/components/0/Hides/2 object /H component "
                                                    "Holder field Hides: unknown screen \"Attic\" in Menu"}));
    std::vector<std::string> defined;
    // The folder is already gone, so this list has to come from what validation gathered. The
    // screens stand in the order of their objects in the scene.
    for (const auto& d : w.content().definedScreens()) defined.push_back(d.category + "/" + d.name);
    EXPECT_EQ(defined, (std::vector<std::string>{"Menu/Vault", "Menu/Cellar"}));
    w.UseContent(std::string(SKIRMISH_SOURCE_DIR) + "/tests/platform/content/fixtures");
}

TEST_F(ContentTest, ANumberOutsideItsRangeIsNamedWithTheValueFound) {
    // Covers a value above the range, one below it and one exactly on a limit: Segments 100 on B
    // passes, so the upper limit is inclusive and B has only its Height reported.
    auto issues = Problems(R"([{"name": "A", "components": [{"type": "Builder", "Segments": 1000}]},
  {"name": "B", "components": [{"type": "TallBuilder", "Height": 1e9, "Segments": 100}]},
  {"name": "C", "components": [{"type": "Builder", "Height": 0.25}]}])");
    std::vector<std::string> got;
    for (auto& i : issues) got.push_back(i.Format());
    EXPECT_EQ(got, (std::vector<std::string>{
                       "snippet:1: at /0/components/0/Segments object /A component Builder field Segments: takes 1 "
                       "to 100 (each one is built), not 1000",
                       "snippet:2: at /1/components/0/Height object /B component TallBuilder field Height: takes 0.5 "
                       "to 10, not 1000000000.0",
                       "snippet:3: at /2/components/0/Height object /C component Builder field Height: takes 0.5 to "
                       "10, not 0.25",
                   }));
}

TEST_F(ContentTest, AWarningIsShownByValidationAndBuildsInALoad) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("skirmish_warn_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "templates");
    std::ofstream(dir / "scenes" / "index.json") << R"({"scenes": ["s"]})";
    std::ofstream(dir / "scenes" / "s.json") << R"({"objects": [{"name": "P", "template": "odd"}]})";
    std::ofstream(dir / "templates" / "odd.json") << R"({"name": "Odd", "components": [
  {"type": "Builder", "Segments": 1}]})";
    w.UseContent(dir.string());
    auto issues = w.content().ValidateAll();
    // The template is both a file of its own and placed by the scene, yet its warning must appear
    // once.
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_TRUE(issues[0].warning);
    EXPECT_EQ(issues[0].Format(), (dir / "templates" / "odd.json").string() +
                                      ":2: at /components/0/Segments object . component Builder field Segments: "
                                      "warning: one segment draws no arc");
    // ContentErrors leaves warnings out, so an empty result means nothing here would stop a load.
    EXPECT_TRUE(ContentErrors(issues).empty());
    // The scene that places the template still loads, and so does the template on its own.
    auto roots = w.content().LoadScene(0);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_NE(roots[0]->GetComponent<Builder>(), nullptr);
    EXPECT_NE(w.content().Template("odd"), nullptr);
    // The folder has to last until here because the load and the template lookup above use its
    // files.
    std::filesystem::remove_all(dir);
    w.UseContent(std::string(SKIRMISH_SOURCE_DIR) + "/tests/platform/content/fixtures");
}

// n objects "{"name": "O"}" in a list, one a line.
std::string Objects(size_t n) {
    // The comma goes before each object but the first, so the list is valid for any n, including
    // 0.
    std::string s = "[\n";
    for (size_t i = 0; i < n; ++i) s += std::string(i ? ",\n" : "") + "{\"name\": \"O\"}";
    return s + "\n]";
}

TEST(ContentJson, ReadingStopsAtTheObjectLimitWhereItIsPassed) {
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        std::string path;
    };
    const size_t n = kMaxObjectsPerFile;
    // The limit is 20000 objects, counted over the whole file at every depth, and the path names
    // the first one past it. In a plain list that is index 20000. A root uses up one place, so its
    // children fail at index 19999; two ancestors move that to 19998. Five times the limit still
    // gives a single issue, because reading stops there.
    const std::vector<Case> cases = {
        {"at the limit", "{\"objects\": " + Objects(n) + "}", true, ""},
        {"one more", "{\"objects\": " + Objects(n + 1) + "}", false, "/objects/20000"},
        {"far more, as a list", Objects(5 * n), false, "/20000"},
        {"children count", "{\"name\": \"Root\", \"children\": " + Objects(n) + "}", false, "/children/19999"},
        {"deeper children count",
         "[{\"name\": \"A\", \"children\": [{\"name\": \"B\", \"children\": " + Objects(n) + "}]}]", false,
         "/0/children/0/children/19998"},
    };
    for (const Case& c : cases) {
        nlohmann::json doc;
        std::vector<ContentIssue> issues;
        EXPECT_EQ(ParseContentJson("s.json", c.text, doc, issues, JsonDocument::Objects), c.ok) << c.name;
        if (c.ok) {
            EXPECT_TRUE(issues.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(issues.size(), 1u) << c.name;
        EXPECT_EQ(issues[0].jsonPath, c.path) << c.name;
        EXPECT_EQ(issues[0].line, LineOfPointer(c.text, c.path)) << c.name;
        EXPECT_NE(issues[0].message.find("more than 20000 objects"), std::string::npos) << issues[0].message;
    }
    // Lists in a data asset or in a component's field are no objects of a scene.
    nlohmann::json doc;
    std::vector<ContentIssue> issues;
    // Without JsonDocument::Objects the limit does not apply, so 40000 entries pass.
    EXPECT_TRUE(ParseContentJson("a.json", "{\"list\": " + Objects(2 * n) + "}", doc, issues));
    EXPECT_TRUE(ParseContentJson(
        "s.json", "[{\"name\": \"A\", \"components\": [{\"type\": \"T\", \"list\": " + Objects(2 * n) + "}]}]", doc,
        issues, JsonDocument::Objects));
    EXPECT_TRUE(issues.empty());
}

TEST(ContentJson, ReadsWhatTheLibraryReadsAndNamesEachProblem) {
    // Mixes the kinds of value a parser can get wrong: a negative, a fraction, the largest
    // unsigned 64-bit integer, null and empty containers, along with the repeated key b.
    const std::string text = R"({"a": [1, -2, 3.5, 18446744073709551615, true, null, "s", {}, []],
 "b": {"c": {"d": "e"}}, "a2": "x", "b": 7})";
    nlohmann::json doc;
    std::vector<ContentIssue> issues;
    ASSERT_TRUE(ParseContentJson("f.json", text, doc, issues));
    nlohmann::json expected = nlohmann::json::parse(text);
    EXPECT_EQ(doc, expected);  // a key given twice keeps its last value, as the library does
    // A repeated key is reported, but the parse still succeeds and fills doc.
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].Format(), "f.json:2: at /b: the key is given twice in one object; only one value can count");

    struct Bad {
        std::string text;
        std::string expected;
    };
    // In turn: a stray comma, a number too large for a double, 200 nested lists against a limit of
    // 96, and a second value after the document has ended. Only the number has a path to name, and
    // the nesting problem gives no line.
    for (const Bad& b : std::vector<Bad>{
             {"{\"a\": [1,\n 2,,]}", "f.json:2: not valid JSON: "},
             {"{\"a\": {\"b\":\n 1e400}}", "f.json:2: at /a/b: cannot be read: "},
             {std::string(200, '[') + std::string(200, ']'), "f.json: nested deeper than 96 levels"},
             {"{} {}", "f.json:1: not valid JSON: "},
         }) {
        issues.clear();
        EXPECT_FALSE(ParseContentJson("f.json", b.text, doc, issues)) << b.text;
        ASSERT_EQ(issues.size(), 1u) << b.text;
        // Compares only the start of the message, leaving the detail after it open.
        EXPECT_EQ(issues[0].Format().rfind(b.expected, 0), 0u) << issues[0].Format();
    }
}

TEST(JsonPosition, PointsAtTheLineOfTheValue) {
    std::string text = "{\n  \"a\": [1,\n    {\"b\": \"x\"}],\n  \"c/d\": 2\n}";
    EXPECT_EQ(LineOfPointer(text, "/a/1/b"), 3);
    EXPECT_EQ(LineOfPointer(text, "/c~1d"), 4);
    EXPECT_EQ(LineOfPointer(text, "/a/9"), 2);  // nearest existing parent
}

}  // namespace
}  // namespace sk::test
