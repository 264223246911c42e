// `skirmish types`: the content reference and the JSON Schema, checked against the default content
// with an independent validator so the schema cannot drift from what the loader reads.
#include <gtest/gtest.h>

#include "app/register_types.h"
#include "fixture_copy.h"
#include "platform/engine/world.h"
#include "program_fixture.h"

// A namespace of its own: the tests of a folder compile together in unity batches, and this
// file's helpers share names with another's.
namespace sk::test::types_command_test {
namespace {

const std::string kSource = SKIRMISH_SOURCE_DIR;

TEST_F(Program, TypesListsEverySubsystemAndShowsFieldsWithDefaults) {
    std::string out;
    ASSERT_EQ(Run("types", &out), 0) << out;
    for (const char* heading : {"platform (", "core (", "shooting (", "level_flow (", "guidance (", "presentation ("})
        EXPECT_NE(out.find(heading), std::string::npos) << heading << "\n" << out;

    ASSERT_EQ(Run("types KDR_Sensore", &out), 0) << out;
    EXPECT_NE(out.find("KDR_Sensore: component of shooting"), std::string::npos) << out;
    EXPECT_NE(out.find("OuterRadious                    float; default 50"), std::string::npos) << out;
    EXPECT_NE(out.find("Puls()"), std::string::npos) << out;

    // A field the game sets at run time says so, and from what.
    ASSERT_EQ(Run("types CharacterDamage", &out), 0) << out;
    EXPECT_NE(out.find("hitPoints                       float; default 100\n"
                       "                                  set at run time: EnemyHealth"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("onDie                           binding"), std::string::npos) << out;

    // A number with bounds shows them.
    ASSERT_EQ(Run("types KDR_ArrowRenderer", &out), 0) << out;
    EXPECT_NE(out.find("height                          float, from 0.001 to 10; default 0.01"), std::string::npos)
        << out;

    // Records, lists of records and component references name what they hold.
    ASSERT_EQ(Run("types KDR_LevelInfo", &out), 0) << out;
    EXPECT_NE(out.find("record of core"), std::string::npos) << out;

    EXPECT_EQ(Run("types KDR_Sensor", &out), 2);
    EXPECT_NE(out.find("no type \"KDR_Sensor\" (did you mean \"KDR_Sensore\"?)"), std::string::npos) << out;
}

TEST_F(Program, TypesListsTheDeclaredEventsAndScreens) {
    std::string out;
    ASSERT_EQ(Run("types --events", &out), 0) << out;
    for (const char* e : {"START_SPAWNING\n", "AI_KILLED\n", "GameFinished\n", "REWARDED_VIDEO_COMPLETED\n"})
        EXPECT_NE(out.find(e), std::string::npos) << e << out;
    ASSERT_EQ(Run("types --screens", &out), 0) << out;
    for (const char* sc : {"GamePlay LevelCleared\n", "Menu Loading\n", "Menu ObjectSelection\n"})
        EXPECT_NE(out.find(sc), std::string::npos) << sc << out;
}

TEST(ContentReference, EveryDeclaredRunTimeOverwriteNamesARealField) {
    World world;
    RegisterAllTypes(world.registry());
    const TypeRegistry& r = world.registry();
    ASSERT_FALSE(r.declarations().overwrites().empty());
    for (const auto& o : r.declarations().overwrites()) {
        const TypeInfo* t = r.Find(o.type);
        ASSERT_NE(t, nullptr) << o.type;
        EXPECT_NE(t->FindField(o.field), nullptr) << o.type << "." << o.field;
    }
}

class Schema : public Program {
protected:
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
    EXPECT_NE(out.find(" 0 problems"), std::string::npos) << out;
}

TEST_F(Schema, MisspeltFieldsTypesAndBadValuesAreCaught) {
    FixtureCopy copy;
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
        const std::string original = copy.Read(m.file);
        copy.Replace(m.file, m.from, m.to);
        std::string out;
        EXPECT_EQ(Check(copy.dir().string(), &out), 1) << out;
        EXPECT_NE(out.find(m.file), std::string::npos) << out;
        copy.Write(m.file, original);
    }
}

}  // namespace
}  // namespace sk::test::types_command_test
