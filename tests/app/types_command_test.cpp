// `skirmish types`: the content reference and the JSON Schema, checked against the default content
// with an independent validator so the schema cannot drift from what the loader reads.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <regex>

#include "app/field_defaults.h"
#include "app/register_types.h"
#include "fixture_copy.h"
#include "platform/engine/world.h"
#include "platform/kits/sensor/range_sensor.h"
#include "program_fixture.h"
#include "test_world.h"

// A namespace of its own: the tests of a folder compile together in unity batches, and this
// file's helpers share names with another's.
namespace sk::test::types_command_test {
namespace {

// Compares what the program's types command prints and writes with known entries of the default
// content's types, fields, events, screens and layers. The Program tests run the command line and
// judge its exit code and output, as text or as parsed JSON. The ContentReference tests fill a
// registry in process and read it directly. The Schema tests have the command write a schema file,
// then read that file or hand it to a Python script, with or without a content folder.
const std::string kSource = SKIRMISH_SOURCE_DIR;

TEST_F(Program, TypesListsEverySubsystemAndShowsFieldsWithDefaults) {
    std::string out;
    ASSERT_EQ(Run("types", &out), 0) << out;
    // The open parenthesis belongs to the searched text, so a subsystem name merely mentioned in a
    // description does not count as its heading.
    for (const char* heading : {"platform (", "core (", "shooting (", "level_flow (", "guidance (", "presentation ("})
        EXPECT_NE(out.find(heading), std::string::npos) << heading << "\n" << out;

    ASSERT_EQ(Run("types KDR_Sensore", &out), 0) << out;
    EXPECT_NE(out.find("KDR_Sensore: component of shooting"), std::string::npos) << out;
    // Each field says what it means, under its shape, unit and default.
    EXPECT_NE(out.find("OuterRadious                    float, metres; default 50\n"
                       "                                  Outer radius of detection.\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("  The player's sensor"), std::string::npos) << out;
    EXPECT_NE(out.find("Puls()"), std::string::npos) << out;

    // A field the game sets at run time says so, and from what.
    ASSERT_EQ(Run("types CharacterDamage", &out), 0) << out;
    // The three rows are matched as one run of text, so the order of shape, description and
    // run-time note is checked along with the exact column spacing. A change to the listing's
    // layout fails here even if its words stay the same.
    EXPECT_NE(out.find("hitPoints                       float, hit points; default 100\n"
                       "                                  Hit points at the start.\n"
                       "                                  set at run time: EnemyHealth"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("onDie                           binding"), std::string::npos) << out;

    // A number with bounds shows them.
    ASSERT_EQ(Run("types KDR_ArrowRenderer", &out), 0) << out;
    EXPECT_NE(out.find("height                          float, metres, from 0.001 to 10; default 0.01"),
              std::string::npos)
        << out;

    // Records, lists of records and component references name what they hold.
    ASSERT_EQ(Run("types KDR_LevelInfo", &out), 0) << out;
    EXPECT_NE(out.find("record of core"), std::string::npos) << out;

    // A layer mask reads as its layers' names, and the list ends with the game's layers.
    ASSERT_EQ(Run("types Weapon", &out), 0) << out;
    EXPECT_NE(out.find("hitMask                         layer list [0..31]; default every layer\n"), std::string::npos)
        << out;
    ASSERT_EQ(Run("types", &out), 0) << out;
    // One unbroken string pins that 8 Vehicle is the first layer listed and that 9 Wall follows
    // directly, in number order.
    EXPECT_NE(out.find("layers (content gives a layer, or a list of them, by number):\n  8 Vehicle\n  9 Wall\n"),
              std::string::npos)
        << out;

    // The name is one letter short of a real type. A near miss is still an error, with exit code
    // 2, and the nearest name is only suggested, never used in its place.
    EXPECT_EQ(Run("types KDR_Sensor", &out), 2);
    EXPECT_NE(out.find("no type \"KDR_Sensor\" (did you mean \"KDR_Sensore\"?)"), std::string::npos) << out;
}

TEST_F(Program, TypesListsTheDeclaredEventsAndScreens) {
    std::string out;
    ASSERT_EQ(Run("types --events", &out), 0) << out;
    // The newline in each name makes it end its line, so a longer event name that merely starts
    // the same way does not match.
    for (const char* e : {"START_SPAWNING\n", "AI_KILLED\n", "GameFinished\n", "REWARDED_VIDEO_COMPLETED\n"})
        EXPECT_NE(out.find(e), std::string::npos) << e << out;
    ASSERT_EQ(Run("types --screens", &out), 0) << out;
    for (const char* sc : {"GamePlay LevelCleared\n", "Menu Loading\n", "Menu ObjectSelection\n"})
        EXPECT_NE(out.find(sc), std::string::npos) << sc << out;
}

// A type or field registered without saying what it is fails here, by name.
TEST(ContentReference, EveryRegisteredTypeAndFieldSaysWhatItIsInOneLine) {
    World world;
    RegisterAllTypes(world.registry());
    // Gaps are gathered into one string and checked once at the end, so a single run names all of
    // them instead of stopping at the first.
    std::string missing;
    auto check = [&](const std::string& what, const std::string& text) {
        if (text.empty()) missing += "  " + what + ": no description\n";
        else if (text.find('\n') != std::string::npos) missing += "  " + what + ": more than one line\n";
    };
    for (const auto& t : world.registry().types()) {
        check(t->name, t->description);
        for (const FieldInfo& f : t->fields) check(t->name + "." + f.name, f.description);
    }
    EXPECT_TRUE(missing.empty()) << "describe each with TypeBuilder::About (a type) or Doc (a field):\n" << missing;
}

TEST_F(Program, TypesJsonHoldsTheWholeReferenceInSnakeCase) {
    std::string out;
    ASSERT_EQ(Run("types --json", &out), 0) << out;
    // parse throws unless the whole output is one JSON document, so a stray line of text before or
    // after it fails the test too.
    const nlohmann::json all = nlohmann::json::parse(out);
    // Keys in the style of the other commands' JSON; field and type names are values, never keys.
    const std::regex snake("[a-z][a-z0-9_]*");
    // A std::function, because a lambda held in an auto variable cannot call itself by name. The
    // second argument grows into a path for the failure message: a bad key in a field's entry is
    // reported as /types[]/fields[]/ and the key. Values that are neither object nor array end the
    // descent.
    std::function<void(const nlohmann::json&, const std::string&)> keys = [&](const nlohmann::json& j,
                                                                              const std::string& at) {
        if (j.is_object())
            for (const auto& [k, v] : j.items()) {
                // regex_match must cover the whole key, so a field name such as OuterRadious used
                // as a key fails on its capitals.
                EXPECT_TRUE(std::regex_match(k, snake)) << at << "/" << k;
                keys(v, at + "/" + k);
            }
        else if (j.is_array())
            for (const auto& v : j) keys(v, at + "[]");
    };
    keys(all, "");

    auto field = [&](const std::string& type, const std::string& name) {
        for (const auto& t : all["types"])
            if (t["name"] == type)
                for (const auto& f : t["fields"])
                    if (f["name"] == name) return f;
        // ADD_FAILURE rather than FAIL, since FAIL returns without a value and this lambda must
        // return JSON. The test is already marked failed when the null value goes back.
        ADD_FAILURE() << type << "." << name << " not in types --json";
        return nlohmann::json();
    };
    const nlohmann::json outer = field("KDR_Sensore", "OuterRadious");
    EXPECT_EQ(outer["type"], "float");
    EXPECT_EQ(outer["unit"], "metres");
    EXPECT_EQ(outer["default"], 50);
    EXPECT_EQ(outer["description"], "Outer radius of detection.");
    const nlohmann::json height = field("KDR_ArrowRenderer", "height");
    // This compares doubles exactly. A float 0.001 widened to double is about 0.00100000005 and
    // would not be equal, so the bound has to be printed as the short decimal.
    EXPECT_EQ(height["minimum"], 0.001);
    EXPECT_EQ(height["maximum"], 10);
    EXPECT_EQ(field("CharacterDamage", "hitPoints")["set_at_run_time"],
              "EnemyHealth from the level record when the enemy is created (KDR_NPC_AI)");
    const nlohmann::json mask = field("Weapon", "hitMask");
    // As a signed 32-bit number, -1 has all its bits set, one for each layer from 0 to 31;
    // default_text carries the same default in words.
    EXPECT_EQ(mask["default"], -1);
    EXPECT_EQ(mask["default_text"], "every layer");
    EXPECT_EQ(field("CanvasGroup", "alpha").count("unit"), 0u);  // a fraction has no unit
    // dump writes no spaces and sorts keys by name, so layer comes before name here whatever order
    // the program printed them in. The searches in dumps below rely on the same.
    EXPECT_NE(all["layers"].dump().find(R"({"layer":9,"name":"Wall"})"), std::string::npos) << all["layers"];

    // One type alone is the same object as its entry in the whole list.
    ASSERT_EQ(Run("types KDR_Sensore --json", &out), 0) << out;
    const nlohmann::json one = nlohmann::json::parse(out);
    // The loop would pass silently if the type were not in the list, but the field look-up above
    // has already found KDR_Sensore there.
    for (const auto& t : all["types"])
        if (t["name"] == "KDR_Sensore") {
            EXPECT_EQ(one, t);
        }
    EXPECT_EQ(one["kind"], "component");
    EXPECT_EQ(one["subsystem"], "shooting");
    EXPECT_NE(one["operations"].dump().find(R"({"name":"Puls"})"), std::string::npos) << one["operations"];

    ASSERT_EQ(Run("types --events --screens --json", &out), 0) << out;
    const nlohmann::json names = nlohmann::json::parse(out);
    EXPECT_NE(names["events"].dump().find("\"START_SPAWNING\""), std::string::npos);
    EXPECT_NE(names["screens"].dump().find(R"({"category":"Menu","name":"Loading"})"), std::string::npos);

    EXPECT_EQ(Run("types KDR_Sensor --json", &out), 2);
    EXPECT_NE(out.find("no type \"KDR_Sensor\" (did you mean \"KDR_Sensore\"?)"), std::string::npos) << out;
}

// Where a designer reads a mask (the content reference, the window's inspector), it names the
// layers content gave as numbers.
TEST(ContentReference, AMaskFromContentReadsAsItsLayersNames) {
    TestWorld w;
    auto roots = w.Build(R"({"name": "Eye", "components": [{"type": "RangeSensor", "detectsOnLayers": [9, 13, 20]}]})");
    const TypeInfo* sensor = w.world.registry().Find("RangeSensor");
    ASSERT_NE(sensor, nullptr);
    const FieldInfo* layers = sensor->FindField("detectsOnLayers");
    ASSERT_NE(layers, nullptr);
    const void* obj = sensor->cast(roots[0]->GetComponent<RangeSensor>());
    // Layers 9 and 13 have names; 20 has none and stays a bare number.
    EXPECT_EQ(FieldText(w.world.registry(), *layers, obj), "[9 Wall, 13 HitZone, 20]");
    // The content above does not give sensorRange, so 10 is the value the field has when left out.
    EXPECT_EQ(FieldText(w.world.registry(), *sensor->FindField("sensorRange"), obj), "10");
}

TEST(ContentReference, EveryDeclaredRunTimeOverwriteNamesARealField) {
    World world;
    RegisterAllTypes(world.registry());
    const TypeRegistry& r = world.registry();
    // Without this an empty list would let the loop below pass having checked nothing.
    ASSERT_FALSE(r.declarations().overwrites().empty());
    for (const auto& o : r.declarations().overwrites()) {
        const TypeInfo* t = r.Find(o.type);
        // ASSERT, because the next line dereferences the pointer.
        ASSERT_NE(t, nullptr) << o.type;
        EXPECT_NE(t->FindField(o.field), nullptr) << o.type << "." << o.field;
    }
}

class Schema : public Program {
protected:
    // Writes a fresh schema, runs the checker on it with the given content folder and returns the
    // checker's exit code, with its output in out. The tests below expect 0 for valid content and
    // 1 when problems are found. The schema step uses EXPECT because ASSERT works only in
    // functions that return void.
    int Check(const std::string& contentDir, std::string* out) {
        const std::string schema = (dir_ / "schema.json").string();
        EXPECT_EQ(Run("types --schema " + schema), 0);
        return Shell("/usr/bin/python3 " + kSource + "/tests/app/tools/check_schema.py " + schema + " " + contentDir,
                     out);
    }
};

TEST_F(Schema, TheDefaultContentIsValidUnderTheSchema) {
    std::string out;
    EXPECT_EQ(Check(kSource + "/content", &out), 0) << out;
    // The leading space matters: without it "10 problems" would match as well.
    EXPECT_NE(out.find(" 0 problems"), std::string::npos) << out;
}

// An editor shows what each field means, its unit, its layers' names and its default; every
// default is itself valid content.
TEST_F(Schema, DescribesEachFieldWithADefaultThatFits) {
    const std::string schema = (dir_ / "schema.json").string();
    ASSERT_EQ(Run("types --schema " + schema), 0);
    const nlohmann::json s = nlohmann::json::parse(Read(schema));
    const nlohmann::json& sensor = s["$defs"]["component.KDR_Sensore"];
    EXPECT_NE(sensor.value("description", "").find("The player's sensor"), std::string::npos) << sensor;
    // The schema folds the unit into the description, in parentheses, where types --json keeps it
    // under a key of its own.
    EXPECT_EQ(sensor["properties"]["OuterRadious"]["description"], "Outer radius of detection. (metres)");
    EXPECT_EQ(sensor["properties"]["OuterRadious"]["default"], 50);
    EXPECT_NE(sensor["properties"]["detectionLayer"]["description"].get<std::string>().find("9 Wall, 10 SpawnPoint"),
              std::string::npos);
    EXPECT_EQ(sensor["properties"]["detectionLayer"]["default"], -1);
    const nlohmann::json& arrow = s["$defs"]["component.KDR_ArrowRenderer"]["properties"]["height"];
    EXPECT_EQ(arrow["minimum"], 0.001);
    EXPECT_EQ(arrow["default"], 0.01);
    EXPECT_NE(s["$defs"]["object"]["properties"]["layer"]["description"].get<std::string>().find("11 Player"),
              std::string::npos);
    // A reference keeps saying what it points at.
    EXPECT_NE(s["$defs"]["component.Countdown"]["properties"]["TargetText"]["description"].get<std::string>().find(
                  "a reference to a Text"),
              std::string::npos);

    std::string out;
    // With --defaults the script gets the schema alone and no content folder.
    EXPECT_EQ(Shell("/usr/bin/python3 " + kSource + "/tests/app/tools/check_schema.py --defaults " + schema, &out), 0)
        << out;
    EXPECT_NE(out.find(" 0 problems"), std::string::npos) << out;
}

TEST_F(Schema, MisspeltFieldsTypesAndBadValuesAreCaught) {
    FixtureCopy copy;
    // One edit to a content file: the text to find and what replaces it. The four cases are a
    // misspelt field, a misspelt type, a layer number above 31 and a negative rate.
    struct Mutation {
        const char* file;
        const char* from;
        const char* to;
    } mutations[] = {
        {"data/levels/mode0/level1.json", "\"EnemyHealth\"", "\"EnemyHelth\""},
        {"scenes/shooting.json", "\"KDR_Sensore\"", "\"KDR_Sensor\""},
        {"scenes/shooting.json", "\"layer\": 11", "\"layer\": 40"},
        {"scenes/shooting.json", "\"fireRate\": 3", "\"fireRate\": -3"},
    };
    for (const Mutation& m : mutations) {
        SCOPED_TRACE(std::string(m.file) + ": " + m.from + " -> " + m.to);
        // The original text is kept and written back at the end of each round, so each check sees
        // one mutation alone. Three of them edit scenes/shooting.json; if an earlier one stayed in
        // place, it would give the expected exit code and file name for the later ones too.
        const std::string original = copy.Read(m.file);
        copy.Replace(m.file, m.from, m.to);
        std::string out;
        EXPECT_EQ(Check(copy.dir().string(), &out), 1) << out;
        // The exit code says only that something was wrong; the file's name ties the report to
        // this mutation.
        EXPECT_NE(out.find(m.file), std::string::npos) << out;
        copy.Write(m.file, original);
    }
}

}  // namespace
}  // namespace sk::test::types_command_test
