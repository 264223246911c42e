// Mutants of the default content: each changes one value, one file or one relation between
// files, and validation must name the problem with its file and JSON path — never crash, hang
// or accept it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/register_types.h"
#include "app/session.h"
#include "fixture_copy.h"
#include "platform/content/content.h"
#include "platform/engine/world.h"

namespace sk::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The first object in the document holding key, depth first.
json* FindKey(json& j, const std::string& key) {
    // An object's own key wins over the same key deeper down. The json type keeps object members
    // sorted by name, so the descent goes in alphabetical order and not in the order of the file.
    // The pointer returned leads into the document passed in and lives no longer than it.
    if (j.is_object()) {
        if (j.contains(key)) return &j;
        for (auto& [k, v] : j.items())
            if (json* f = FindKey(v, key)) return f;
    } else if (j.is_array()) {
        // Array elements are visited in their order, so a key that several components share is
        // found in the earliest one that holds it.
        for (auto& v : j)
            if (json* f = FindKey(v, key)) return f;
    }
    // Reached for plain values too, which hold no keys; the callers above then go on with the next
    // member or element.
    return nullptr;
}

// Googletest builds a new fixture object for each test, so every mutant starts from its own copy
// and cannot disturb the next. The helpers are public because the mutants' functions call them
// from outside the class.
class ContentMutation : public ::testing::Test {
public:
    // Sets the first occurrence of key in file (a path under the content folder) to value.
    void Set(const std::string& file, const std::string& key, const json& value) {
        // The file is parsed, changed in memory and written back whole. What a json value cannot
        // hold, such as a key given twice or a number beyond a double, has to be put into the text
        // instead.
        json doc = json::parse(copy_.Read(file));
        json* holder = FindKey(doc, key);
        // A key that has left the content fails here, where otherwise the mutant would add it in
        // no sensible place. The assertion returns from Set only: the test still goes on to
        // validate the unchanged copy.
        ASSERT_NE(holder, nullptr) << key << " in " << file;
        (*holder)[key] = value;
        // Writing back sorts the keys and indents by one space, so text searches written for the
        // original layout may no longer match after a Set.
        copy_.Write(file, doc.dump(1));
    }
    void Edit(const std::string& file, const std::function<void(json&)>& change) { copy_.Edit(file, change); }
    // Validates the copy as it is now on disk, in a fresh World, so nothing loaded earlier can
    // hide a change. The result is one formatted issue per line, warnings included, and an empty
    // string when there is nothing to report.
    std::string Validate() {
        World world;
        // The component types go into the registry before the content is validated, because the
        // content names its components by type and an unregistered name counts as unknown.
        RegisterAllTypes(world.registry());
        world.Get<Content>().SetRoot(dir_);
        std::string all;
        for (const auto& i : world.Get<Content>().ValidateAll()) all += i.Format() + "\n";
        return all;
    }
    // Must stay declared before dir_: members are initialised in the order of declaration, and
    // dir_ is a reference obtained from this copy.
    FixtureCopy copy_;
    const fs::path& dir_ = copy_.dir();
};

// One broken variant of the content: how to break it, and what the report has to say about it.
struct Mutant {
    // Becomes part of the test's name, so it must be unique in the list and made of letters,
    // digits and underscores only, as googletest demands.
    const char* name;
    // Takes the plain fixture class, which is what the auto& t of the functions below resolves to.
    std::function<void(ContentMutation&)> apply;
    std::vector<std::string> expected;  // all of these in one reported line
};

// Joins the fixture with a Mutant parameter, while tests that need no parameter use
// ContentMutation directly.
class Mutants : public ContentMutation, public ::testing::WithParamInterface<Mutant> {};

TEST_P(Mutants, AreNamedWithFileAndPath) {
    const Mutant& m = GetParam();
    // The fixture itself is handed over, so the change lands in this test's copy and Validate then
    // reads the same folder.
    m.apply(*this);
    std::string report = Validate();
    // All the fragments must meet on one line. Spread over several, the file name of one problem
    // and the path of another could pass together for a report that nobody made. Further lines are
    // allowed, since one change may break more than one rule.
    EXPECT_TRUE(OnOneLine(report, m.expected)) << report;
}

const char* kLevel1 = "data/levels/mode0/level1.json";
const char* kGrunt = "templates/enemies/grunt.json";

// Building the list touches no file: each change is stored as a function and runs only inside its
// own test. A new mutant should break one rule and keep clear of the others, so that the expected
// line comes from the check it is meant for.
std::vector<Mutant> AllMutants() {
    return {
        // Numbers.
        {"FloatBeyondItsType",
         [](auto& t) { t.Set(kLevel1, "WeaponStayTime", 1e39); },
         {"level1.json", "/levelInfoForShootingGames/WeaponStayTime", "beyond the range of a float"}},
        {"IntBeyondItsType",
         [](auto& t) { t.Set(kLevel1, "TotalNumberOfEnemiesToSpawn", 3000000000LL); },
         {"level1.json", "/SigleWaveSettings/TotalNumberOfEnemiesToSpawn", "beyond the range of an int"}},
        {"HugeUnsignedIsNotMinusOne",
         [](auto& t) { t.Set(kLevel1, "TotalNumberOfEnemiesToSpawn", 18446744073709551615ULL); },
         {"level1.json", "TotalNumberOfEnemiesToSpawn", "beyond the range of an int"}},
        {"FloatGivenToAnIntThatDoesNotFit",
         [](auto& t) { t.Set(kLevel1, "NumberOfActiveEnemiesAtTheTime", 1e20); },
         {"level1.json", "/SigleWaveSettings/NumberOfActiveEnemiesAtTheTime", "beyond the range of an int"}},
        {"LiteralBeyondDouble",
         [](auto& t) {
             // Edited as text because 1e400 overflows a double: the parser refuses the number, so
             // no json value could carry it into the file.
             std::string text = t.copy_.Read(kLevel1);
             // 22 is the length of the text searched for, from the opening quote to the 4. If the
             // level no longer holds exactly this text, find returns npos and replace throws, so
             // the test fails instead of validating an unchanged file.
             text.replace(text.find("\"DelaybetweenWaves\": 4"), 22, "\"DelaybetweenWaves\": 1e400");
             t.copy_.Write(kLevel1, text);
         },
         {"level1.json", "cannot be read", "number overflow"}},
        {"HugeCoordinateOnACollider",
         [](auto& t) {
             // 1e38 still fits a float, whose largest value is about 3.4e38. The bound on
             // coordinates has to catch it, not the check on the range of the type.
             t.Edit("templates/Levels/Level (1).json", [](json& j) { j["children"][0]["position"] = {1e38, 1.5, 30}; });
         },
         {"Level (1).json", "/children/0/position", "beyond the 100000 units"}},
        {"HugeColliderSize",
         [](auto& t) {
             // Again a value that a float can hold, so it is the limit on sizes that must refuse
             // it.
             t.Set("templates/arena/wall.json", "size", json::array({1e30, 1, 1}));
         },
         {"wall.json", "/components/0/size", "a size from 0 to 100000"}},
        // Waves and missions.
        {"WaveOfNobody",
         [](auto& t) { t.Set(kLevel1, "TotalNumberOfEnemiesToSpawn", 0); },
         {"level1.json", "/SigleWaveSettings/TotalNumberOfEnemiesToSpawn", "at least 1 enemy"}},
        {"NoRoomForAnyEnemy",
         [](auto& t) { t.Set(kLevel1, "NumberOfActiveEnemiesAtTheTime", 0); },
         {"level1.json", "/SigleWaveSettings/NumberOfActiveEnemiesAtTheTime", "at least 1 enemy"}},
        {"NegativeSpawnDelay",
         [](auto& t) { t.Set(kLevel1, "timeDelayBetweenSpawning", -1); },
         {"level1.json", "/SigleWaveSettings/timeDelayBetweenSpawning", "cannot be negative"}},
        {"NoEnemyTemplates",
         [](auto& t) { t.Set(kLevel1, "NPCSToSpawn", json::array()); },
         {"level1.json", "/levelInfoForShootingGames/NPCSToSpawn", "must not be empty"}},
        {"MoreHeadShotsThanEnemies",
         [](auto& t) { t.Set(kLevel1, "HeadShortsRequired", 7); },
         {"level1.json", "/levelInfoForShootingGames/HeadShortsRequired", "from 1 to the wave's 6 enemies"}},
        {"TwoThirdStarMissions",
         [](auto& t) {
             // Level 1 already has the head-shot mission, so switching on a second one makes two.
             // The problem is reported at MissionHeadShot, not at the key changed here.
             t.Edit(kLevel1, [](json& j) { j["levelInfoForShootingGames"]["MissionNoDamageToPlayer"] = true; });
         },
         {"level1.json", "/levelInfoForShootingGames/MissionHeadShot", "at most one third-star mission"}},
        {"NoTimeAtAll",
         [](auto& t) { t.Set(kLevel1, "MissionCompletionTimeInMinutes", 0); },
         {"level1.json", "MissionCompletionTimeInMinutes", "from 1 to 60 minutes"}},
        {"TimeBeyondAnyLevel",
         [](auto& t) { t.Set(kLevel1, "MissionCompletionTimeInMinutes", 40000000); },
         {"level1.json", "MissionCompletionTimeInMinutes", "from 1 to 60 minutes"}},
        {"ChanceAboveCertain",
         [](auto& t) { t.Set(kLevel1, "WeaponSpawnPosibillity", 101); },
         {"level1.json", "WeaponSpawnPosibillity", "from 0 to 100"}},
        {"AccuracyAboveOne",
         [](auto& t) { t.Set(kGrunt, "accuracy", 1.5); },
         {"grunt.json", "/components/1/accuracy", "a chance from 0 to 1"}},
        {"DropChanceAboveCertain",
         [](auto& t) { t.Set(kGrunt, "dropChance", 150); },
         {"grunt.json", "/components/2/dropChance", "from 0 to 100"}},
        // What a level hands its enemies and dropped weapons.
        {"EnemyWithoutHitPoints",
         [](auto& t) { t.Set(kLevel1, "EnemyHealth", 0); },
         {"level1.json", "/levelInfoForShootingGames/EnemyHealth", "at least 1 hit point"}},
        {"NegativeAttackRange",
         [](auto& t) { t.Set(kLevel1, "AttackRange", -1); },
         {"level1.json", "/levelInfoForShootingGames/AttackRange", "cannot be negative"}},
        {"NegativeShootRange",
         [](auto& t) { t.Set(kLevel1, "ShootRange", -1); },
         {"level1.json", "/levelInfoForShootingGames/ShootRange", "cannot be negative"}},
        {"NegativeDamageOnThePlayer",
         [](auto& t) { t.Set(kLevel1, "DamageOnPlayerPerShoot", -1); },
         {"level1.json", "/levelInfoForShootingGames/DamageOnPlayerPerShoot", "cannot be negative"}},
        {"NegativeWeaponStayTime",
         [](auto& t) { t.Set(kLevel1, "WeaponStayTime", -0.5); },
         {"level1.json", "/levelInfoForShootingGames/WeaponStayTime", "cannot be negative"}},
        // Level 2's third star is for taking no damage: the head-shot count is checked on its own.
        {"NegativeHeadShotsWithoutTheHeadShotMission",
         [](auto& t) {
             t.Edit("data/levels/mode0/level2.json", [](json& j) {
                 // Guards the premise of this mutant. With the head-shot mission on, the count
                 // would fall under the rule of 1 to the number of enemies, and the separate check
                 // for a negative count would go untested. A failure leaves only this inner
                 // function.
                 ASSERT_FALSE(j["levelInfoForShootingGames"].value("MissionHeadShot", false));
                 j["levelInfoForShootingGames"]["HeadShortsRequired"] = -1;
             });
         },
         {"level2.json", "/levelInfoForShootingGames/HeadShortsRequired", "cannot be negative"}},
        // Modes, levels and their scenery.
        {"MoreLevelsOfferedThanAssets",
         [](auto& t) { t.Set("scenes/menu.json", "NumberOfLevelsInMode", 11); },
         {"menu.json", "NumberOfLevelsInMode", "mode 0 offers 11 levels but has 10 level assets"}},
        {"NoLevelsOffered",
         [](auto& t) { t.Set("scenes/menu.json", "NumberOfLevelsInMode", 0); },
         {"menu.json", "NumberOfLevelsInMode", "offers 0 levels"}},
        {"MissingScenery",
         [](auto& t) { fs::remove(t.dir_ / "templates/Levels/Level (3).json"); },
         {"shooting.json", "ResourceFolderName", "1 of the 10 levels have no scenery template: \"Levels/Level (3)\""}},
        {"MenuSceneOutOfRange",
         [](auto& t) { t.Set("scenes/shooting.json", "MenuScenIndex", 9); },
         {"shooting.json", "MenuScenIndex", "no scene with build index 9"}},
        {"MaskBeyondAnInt",
         [](auto& t) { t.Set(kGrunt, "sightMask", 8589934592LL); },
         {"grunt.json", "/components/0/sightMask", "layer mask 8589934592 has bits beyond the 32 layers"}},
        {"LayerBeyondTheLast", [](auto& t) { t.Set(kGrunt, "layer", 32); }, {"grunt.json", "/layer", "outside 0..31"}},
        // References.
        {"TemplateWhereASceneObjectBelongs",
         [](auto& t) { t.Set("scenes/shooting.json", "ShooterPlayer", "template:enemies/grunt"); },
         {"shooting.json", "ShooterPlayer", "is a template where an object of the scene is expected"}},
        {"DanglingReferenceGetsAHint",
         [](auto& t) { t.Set("scenes/shooting.json", "ShooterPlayer", "/Playr"); },
         {"shooting.json", "ShooterPlayer", "dangling reference \"/Playr\"", "did you mean \"/Player\""}},
        {"TemplateOutsideTheFolder",
         [](auto& t) { t.Set(kLevel1, "NPCSToSpawn", json::array({"template:../../../etc/passwd"})); },
         {"leads outside the templates folder"}},
        {"AssetOutsideTheFolder",
         [](auto& t) { t.Set("scenes/shooting.json", "Current_LevelInfo", "asset:../scenes/index"); },
         {"leads outside the data folder"}},
        {"SceneOutsideTheFolder",
         [](auto& t) { t.Edit("scenes/index.json", [](json& j) { j["scenes"].push_back("../../x"); }); },
         {"index.json", "/scenes/", "leads outside the scenes folder"}},
        // Structure.
        {"DuplicateKey",
         [](auto& t) {
             // Parsed json keeps one value per key, so Set and Edit could not write the key twice.
             std::string text = t.copy_.Read(kLevel1);
             // Replaces the 22 characters of the first pair with two pairs. Both values are
             // acceptable by themselves, so only the repetition is wrong.
             text.replace(text.find("\"DelaybetweenWaves\": 4"), 22,
                          "\"DelaybetweenWaves\": 4, \"DelaybetweenWaves\": 5");
             t.copy_.Write(kLevel1, text);
         },
         {"level1.json", "/DelaybetweenWaves", "the key is given twice"}},
        {"DuplicateSiblings",
         [](auto& t) {
             // The nested braces build an object with the single member name, which joins the
             // GameManager already at the top of the scene.
             t.Edit("scenes/shooting.json", [](json& j) { j["objects"].push_back({{"name", "GameManager"}}); });
         },
         {"shooting.json", "a second object named \"GameManager\" under the scene root"}},
        {"DeepNesting",
         [](auto& t) {
             // The brackets balance and the text is valid JSON, so depth is the only thing wrong
             // with it: 5000 levels where 96 are allowed.
             std::string deep = std::string(5000, '[') + std::string(5000, ']');
             t.copy_.Write("scenes/sample.json", "{\"objects\": " + deep + "}");
         },
         {"sample.json", "nested deeper than 96 levels"}},
        {"TemplatesThatMultiply",
         [](auto& t) {
             // Each template places the next one twice, so the copies double at every step: t39
             // holds 2 leaves, t38 holds 4 and t0 would hold 2 to the power of 40. Validation has
             // to stop counting early, as building them all would never end in practice. Counting
             // one object per copy, t26 already makes 32767 at only 14 steps deep, so the limit on
             // objects is passed before the limit of 24 on nesting.
             for (int i = 0; i < 40; ++i)
                 t.copy_.Write(("templates/mult/t" + std::to_string(i) + ".json"),
                               "{\"name\": \"T\", \"children\": [{\"template\": \"mult/t" + std::to_string(i + 1) +
                                   "\", \"name\": \"A\"}, {\"template\": \"mult/t" + std::to_string(i + 1) +
                                   "\", \"name\": \"B\"}]}");
             // A leaf without children ends the doubling.
             t.copy_.Write("templates/mult/t40.json", "{\"name\": \"Leaf\"}");
         },
         {"more than 20000 objects"}},
        {"TemplatesNestedTooDeep",
         [](auto& t) {
             // With a single child each, the whole chain stays far below the limit of 20000
             // objects, so here it is the depth alone, 60 against 24, that goes too far.
             for (int i = 0; i < 60; ++i)
                 t.copy_.Write(
                     ("templates/chain/t" + std::to_string(i) + ".json"),
                     "{\"name\": \"T\", \"children\": [{\"template\": \"chain/t" + std::to_string(i + 1) + "\"}]}");
         },
         {"placed inside each other more than 24 deep"}},
        {"VeryLongUnknownName",
         [](auto& t) { t.Edit(kGrunt, [](json& j) { j["components"][0]["type"] = std::string(1 << 20, 'E'); }); },
         {"grunt.json", "/components/0/type", "unknown component type"}},
        // Levels no player reaches, scenes the game cannot start or play in.
        {"LevelInNoModesList",
         [](auto& t) {
             // The copy has the content of a listed level, so nothing inside the file gives cause
             // for complaint; only its absence from the mode's list does.
             fs::copy_file(t.dir_ / "data/levels/mode1/level5.json", t.dir_ / "data/levels/mode1/level6.json");
         },
         {"mode1/level6.json", "level asset \"mode1/level6\" is in no mode's list"}},
        {"FewerLevelsOfferedThanAssets",
         [](auto& t) { t.Set("scenes/menu.json", "NumberOfLevelsInMode", 9); },
         {"menu.json", "/modeDatas/0/NumberOfLevelsInMode", "mode 0 offers 9 levels but has 10 level assets",
          "must agree"}},
        {"MisspeltSceneryIsTheHint",
         [](auto& t) {
             // The new name lacks just the space before the bracket. That makes it a misspelling
             // of level 3 and so a fair hint, unlike the name of another level's scenery.
             fs::rename(t.dir_ / "templates/Levels/Level (3).json", t.dir_ / "templates/Levels/Level(3).json");
         },
         {"shooting.json", "ResourceFolderName", "\"Levels/Level (3)\" (did you mean \"Levels/Level(3)\"?)"}},
        {"MenuSceneAnEmptyList",
         [](auto& t) { t.copy_.Write("scenes/menu.json", "[]"); },
         {"menu.json:1", "the scene holds no objects", "build index 0"}},
        {"ShootingSceneAnEmptyObject",
         [](auto& t) { t.copy_.Write("scenes/shooting.json", "{}"); },
         {"shooting.json:1", "the scene holds no components", "build index 1"}},
        {"DrivingSceneNoObjects",
         [](auto& t) { t.copy_.Write("scenes/driving.json", "{\"objects\": []}"); },
         {"driving.json:1", "the scene holds no objects", "build index 3"}},
        {"ModeSceneWithoutLevels",
         [](auto& t) {
             // One object with a Camera gets the scene past the checks for missing objects and
             // missing components, leaving the absent KDR_Level_Manager. The problem is expected
             // in menu.json, the file that sends the mode to this scene.
             t.copy_.Write("scenes/shooting.json",
                           R"({"objects": [{"name": "Eye", "components": [{"type": "Camera"}]}]})");
         },
         {"menu.json", "ModeSceneNumberInBuiltSetting", "mode 0 loads scene 1 (\"shooting\")",
          "holds no KDR_Level_Manager"}},
        {"HomeToASceneWithoutTheMenu",
         [](auto& t) { t.Set("scenes/shooting.json", "MenuScenIndex", 2); },
         {"shooting.json", "MenuScenIndex", "scene 2 (\"sample\") holds no KDR_MenuManager"}},
        // Counts and sizes that set how much is built.
        {"ArcHigherThanAnyPath",
         [](auto& t) { t.Set("scenes/driving.json", "height", 1e9); },
         {"driving.json", "/components/1/height", "field height", "takes 0.001 to 10", "not 1000000000.0"}},
        {"ArcOfAThousandTimesTheSegments",
         [](auto& t) { t.Set("scenes/driving.json", "height", 99999); },
         {"driving.json", "field height", "takes 0.001 to 10", "not 99999"}},
        {"SegmentsTooShort",
         [](auto& t) { t.Set("scenes/driving.json", "segmentLength", 0.001); },
         {"driving.json", "component KDR_ArrowManager field segmentLength", "takes 0.1 to 100", "not 0.001"}},
        {"WayPointsTooFarApart",
         [](auto& t) {
             // Only point 3 moves. Its 90000 stays within the 100000 units allowed for a
             // coordinate, so the gap to point 4, limited to 2000, is what must be reported.
             t.Edit("scenes/driving.json", [](json& j) {
                 for (auto& o : j["objects"])
                     if (o["name"] == "Path")
                         for (auto& c : o["children"])
                             if (c["name"] == "Path Point 3") c["position"] = {0, 0.05, 90000};
             });
         },
         {"driving.json", "AllRenderesOnGround", "way points 3 (Path Point 3) and 4 (Path Point 4)", "more than 2000"}},
        {"PoolBeyondItsBound",
         [](auto& t) { t.Set("scenes/sample.json", "amountToPool", 1000000); },
         {"sample.json", "/objectToPools/0/amountToPool", "takes 0 to 1000", "not 1000000"}},
        {"WayPointGroupsBeyondTheirBound",
         [](auto& t) { t.Set("scenes/shooting.json", "NumberOfWaypointGroups", 100000000); },
         {"shooting.json", "NumberOfWaypointGroups", "takes 0 to 100", "not 100000000"}},
        {"WayPointsOfAGroupBeyondTheirBound",
         [](auto& t) { t.Set("scenes/shooting.json", "NumberOfPathPointInAOneGroup", -1); },
         {"shooting.json", "NumberOfPathPointInAOneGroup", "takes 0 to 100", "not -1"}},
        {"WaveBeyondItsBound",
         [](auto& t) { t.Set(kLevel1, "TotalNumberOfEnemiesToSpawn", 2000000000); },
         {"level1.json", "/SigleWaveSettings/TotalNumberOfEnemiesToSpawn", "at most 10000 enemies, not 2000000000"}},
        {"CrowdBeyondItsBound",
         [](auto& t) { t.Set(kLevel1, "NumberOfActiveEnemiesAtTheTime", 5000); },
         {"level1.json", "/SigleWaveSettings/NumberOfActiveEnemiesAtTheTime", "at most 256 enemies", "not 5000"}},
        // Content no run can win (errors) or that plays oddly (warnings).
        {"SpawnPointsOutOfReach",
         [](auto& t) {
             // 99999 lies just inside the coordinate limit of 100000, so each position is legal by
             // itself. Every spawn point is moved, which leaves the level with no usable one and
             // makes this an error.
             t.Edit("scenes/shooting.json", [](json& j) {
                 for (auto& o : j["objects"])
                     if (o["name"] == "SpawnPoints")
                         for (auto& c : o["children"]) c["position"] = {99999, 0, 99999};
             });
         },
         {"shooting.json", "component KDR_NPC_Spawning_System", "level 1 of mode 0 can never spawn an enemy",
          "its nearest spawn point, /SpawnPoints/SP", "units from the player's start"}},
        {"OneSpawnPointOutOfReach",
         [](auto& t) {
             // Only the first spawn point moves and the others can still be used, so the same
             // distance earns a warning and not an error.
             t.Edit("scenes/shooting.json", [](json& j) {
                 for (auto& o : j["objects"])
                     if (o["name"] == "SpawnPoints") o["children"][0]["position"] = {0, 0, 99999};
             });
         },
         {"shooting.json", "warning: spawn point /SpawnPoints/SP01 is 99999 units from the player's start"}},
        {"WeaponThatFiresOnce",
         [](auto& t) { t.Set("scenes/shooting.json", "fireRate", 0); },
         {"shooting.json", "component Weapon field fireRate", "warning: the weapon fires once and never again"}},
        {"WeaponThatFiresEveryFrame",
         [](auto& t) { t.Set("scenes/shooting.json", "fireRate", -2); },
         {"shooting.json", "component Weapon field fireRate", "takes 0 to 1000 (shots a second), not -2"}},
        {"NoWeaponThatCanClearAWave",
         [](auto& t) {
             // Set would change the first fireRate only, and another weapon could still clear a
             // wave. The whole scene is walked so that no weapon is left firing.
             t.Edit("scenes/shooting.json", [](json& j) {
                 // A lambda cannot name itself, so the recursion goes through a std::function
                 // captured by reference. It runs only while that variable is alive, within this
                 // edit.
                 std::function<void(json&)> once = [&](json& v) {
                     // Assigning through the key also adds a fireRate where a weapon leaves it
                     // out, so a default value cannot save one.
                     if (v.is_object() && v.value("type", "") == "Weapon") v["fireRate"] = 0;
                     // True for objects and arrays alike; iterating over an object yields its
                     // values, so nested children and components are all reached.
                     if (v.is_structured())
                         for (auto& e : v) once(e);
                 };
                 once(j);
             });
         },
         {"shooting.json", "component WeaponList field weapons", "none of the", "no wave can be cleared"}},
        {"WeaponThatNeverHurts",
         [](auto& t) { t.Set("scenes/shooting.json", "damage", 0); },
         {"shooting.json", "/damage", "component Weapon field damage", "warning: the weapon never hurts"}},
        {"EnemyNothingCanKill",
         [](auto& t) {
             // Every hit part has to be numbed before the enemy counts as unkillable.
             // EnemyWithANumbPart below changes only the first of the two parts and expects just a
             // warning.
             t.Edit(kGrunt, [](json& j) {
                 std::function<void(json&)> numb = [&](json& v) {
                     // Matches on the component's type, so the multiplier is written even for a
                     // part that does not state one.
                     if (v.is_object() && v.value("type", "") == "LocationDamage") v["damageMultiplier"] = 0;
                     if (v.is_structured())
                         for (auto& e : v) numb(e);
                 };
                 numb(j);
             });
         },
         {"grunt.json", "component CharacterDamage", "has a damageMultiplier of 0: nothing can ever kill it"}},
        {"EnemyWithANumbPart",
         [](auto& t) { t.Set(kGrunt, "damageMultiplier", 0); },
         {"grunt.json", "warning: 1 of its 2 hit parts", "have a damageMultiplier of 0"}},
        {"HitThatHeals",
         [](auto& t) { t.Set(kGrunt, "damageMultiplier", -1); },
         {"grunt.json", "field damageMultiplier", "takes 0 to 1000", "not -1"}},
        {"FinishOutOfReach",
         [](auto& t) {
             // The driving levels of mode 1 share this scene, so one distant finish puts levels 1
             // to 5 out of reach together, and the message must list them all.
             t.Edit("scenes/driving.json", [](json& j) {
                 for (auto& o : j["objects"])
                     if (o["name"] == "Finish") o["position"] = {99999, 0, 4};
             });
         },
         {"driving.json", "field Finish", "the finish /Finish is", "units from the car /Car",
          "no run of levels 1, 2, 3, 4, 5 of mode 1 reaches it"}},
        {"CarOutOfReach",
         [](auto& t) {
             // The other end of the same distance: the finish stays and the car moves back. The
             // report still belongs to the Finish field, because the check measures from one to
             // the other.
             t.Edit("scenes/driving.json", [](json& j) {
                 for (auto& o : j["objects"])
                     if (o["name"] == "Car") o["position"] = {0, 1, -99999};
             });
         },
         {"driving.json", "field Finish", "units from the car /Car"}},
        {"PriceThatPaysThePlayer",
         [](auto& t) { t.Set("scenes/menu.json", "SelectablePrice", -100); },
         {"menu.json", "/PlayerSelectables/0/SelectablePrice", "takes 0 to 2147483647 (coins), not -100"}},
        {"LifeThatPaysThePlayer",
         [](auto& t) { t.Set("scenes/menu.json", "LifePrice", -1); },
         {"menu.json", "field LifePrice", "takes 0 to 2147483647 (coins), not -1"}},
        {"CoinThatTakesCoins",
         [](auto& t) { t.Set("templates/DrivingLevels/Level (1).json", "AmmountToAdd", -5); },
         {"Level (1).json", "field AmmountToAdd", "takes 0 to 2147483647 (coins a pick-up pays), not -5"}},
        {"CoinWorthNothing",
         [](auto& t) { t.Set("templates/DrivingLevels/Level (1).json", "AmmountToAdd", 0); },
         {"Level (1).json", "/AmmountToAdd", "warning: the coin pays nothing"}},
        // The UI catalogues.
        {"NegativeSpriteSize",
         [](auto& t) {
             // Replaces the whole White entry with an object whose size is the array of -4 and 4.
             // One negative side is enough to break the rule.
             t.Set("ui/sprites.json", "White", {{"size", {-4, 4}}});
         },
         {"sprites.json", "/sprites/White/size", "each from 0 to"}},
        {"BrokenFontCatalogue",
         [](auto& t) { t.copy_.Write("ui/fonts.json", "{\"fonts\": [\"Regular\", 7]}"); },
         {"fonts.json", "/fonts/1", "a font is named by a string"}},
    };
}

// Makes one test per mutant and names it after the mutant instead of its index, so a failure says
// which change went unnoticed and a test filter can pick it out.
INSTANTIATE_TEST_SUITE_P(DefaultContent, Mutants, ::testing::ValuesIn(AllMutants()),
                         [](const auto& info) { return std::string(info.param.name); });

// The baseline for every mutant: as the untouched copy gives no line at all, not even a warning,
// whatever a mutant's report holds was caused by its change.
TEST_F(ContentMutation, TheDefaultContentIsValid) { EXPECT_EQ(Validate(), ""); }

// The scenery of another level is never the hint for a missing one.
TEST_F(ContentMutation, AMissingSceneryIsNotToldToUseAnotherLevels) {
    // The templates of the other levels stay in place with names only one digit away, which a
    // plain search for the nearest name would offer as a hint.
    fs::remove(dir_ / "templates/Levels/Level (3).json");
    std::string report = Validate();
    EXPECT_NE(report.find("\"Levels/Level (3)\""), std::string::npos) << report;
    // Searches the whole report, so no other line may carry a hint either.
    EXPECT_EQ(report.find("did you mean"), std::string::npos) << report;
}

// A size needs three numbers and gets two. The wall is placed by many objects, and the fault must
// appear once, at the template, with its users summed up, not once for each place it is used.
TEST_F(ContentMutation, ABrokenTemplateIsReportedOnceWithTheObjectsThatUseIt) {
    Set("templates/arena/wall.json", "size", json::array({1, 1}));
    std::string report = Validate();
    size_t first = report.find("wall.json");
    ASSERT_NE(first, std::string::npos) << report;
    // The search resumes one character after the start of the first match, so any second mention
    // of the file is found.
    EXPECT_EQ(report.find("wall.json", first + 1), std::string::npos) << report;
    EXPECT_NE(report.find("used by "), std::string::npos) << report;
    EXPECT_NE(report.find(" objects: "), std::string::npos) << report;
    // The objects using the wall must not add follow-up complaints of their own about a template
    // that is already reported.
    EXPECT_EQ(report.find("cannot be used"), std::string::npos) << report;
}

}  // namespace
}  // namespace sk::test
