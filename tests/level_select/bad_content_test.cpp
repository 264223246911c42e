// Level layouts that cannot work are refused by `skirmish validate`, each problem named with its
// file, object, component and field: a grid with no buttons, a button without its behaviour,
// environments of unequal size, a layout reaching a level index that a mode does not have.
#include <gtest/gtest.h>

#include "fixture_copy.h"

namespace sk::test {
namespace {

using nlohmann::json;

// One way to spoil a working layout, and what the report must then say. Each case edits a single
// fixture file, so the problem it causes can be tied to that edit.
struct BadLayout {
    // Becomes part of the test name, where gtest accepts only letters, digits and underscores and
    // needs each name to be unique in the table.
    const char* name;
    const char* file;
    // Changes the parsed file in place. It runs on a copy, so the fixtures used by the other cases
    // stay as they are.
    std::function<void(json&)> spoil;
    std::vector<std::string> expected;  // on one line of the report
};

// gtest finds this through the namespace of BadLayout and prints the case name in its messages.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const BadLayout& c, std::ostream* os) { *os << c.name; }

class BadLayouts : public ::testing::TestWithParam<BadLayout> {};

TEST_P(BadLayouts, AreNamedWhereTheyAreWritten) {
    const BadLayout& c = GetParam();
    FixtureCopy copy("tests/level_select/fixtures");
    copy.Edit(c.file, c.spoil);
    std::string out;
    // 2 is the result expected for refused content. The report is added to the message, so a
    // failure shows what was said instead.
    EXPECT_EQ(copy.Validate(out), 2) << out;
    // The fragments must stand together on one line. Found on separate lines, they could belong to
    // different problems and still seem to match.
    EXPECT_TRUE(OnOneLine(out, c.expected)) << out;
}

INSTANTIATE_TEST_SUITE_P(
    LevelSelection, BadLayouts,
    ::testing::Values(
        BadLayout{"GridAWithNoButtons",
                  "scenes/grid_a.json",
                  [](json& d) {
                      // The field stays in place and only its list becomes empty, so the report
                      // has to be about the missing buttons and not about a missing field.
                      ComponentOf(*ObjectNamed(d, "LevelSelection"),
                                  "KDR_LevelSelectionThree")["kDR_LevelSelectionThreeButtons"] = json::array();
                  },
                  {"grid_a.json", "object /Canvas/LevelSelection", "component KDR_LevelSelectionThree",
                   "field kDR_LevelSelectionThreeButtons", "must not be empty"}},
        BadLayout{"GridBWithNoButtons",
                  "scenes/grid_b.json",
                  [](json& d) {
                      ComponentOf(*ObjectNamed(d, "LevelSelection"),
                                  "KDR_LevelSelectionAll")["kDR_LevelSelectionThreeButtons"] = json::array();
                  },
                  {"grid_b.json", "component KDR_LevelSelectionAll", "field kDR_LevelSelectionThreeButtons",
                   "must not be empty"}},
        BadLayout{"GridCWithNoButtons",
                  "scenes/grid_c.json",
                  [](json& d) { (*ObjectNamed(d, "Grid"))["children"] = json::array(); },
                  {"grid_c.json", "object /Canvas/LevelSelection/Grid", "component KDR_GiveNumberingToLevel",
                   "field children", "the grid has no buttons"}},
        BadLayout{"GridCChildWithoutItsButton",
                  "scenes/grid_c.json",
                  [](json& d) {
                      // Takes the level behaviour off one child and keeps its other components in
                      // their order.
                      json& child = *ObjectNamed(d, "C4");
                      json kept = json::array();
                      for (auto& comp : child["components"])
                          if (comp["type"] != "KDR_NewLevelUiSystem") kept.push_back(comp);
                      child["components"] = kept;
                      // Index 2 is counted after the removal, so this depends on the order of the
                      // components of C4 in the fixture. Emptying onClick leaves no call there
                      // that could still name the removed component.
                      child["components"][2]["onClick"] = json::array();
                  },
                  {"grid_c.json", "component KDR_GiveNumberingToLevel", "field children",
                   "/Canvas/LevelSelection/Grid/C4 has no KDR_NewLevelUiSystem"}},
        BadLayout{"GridCPastItsMode",
                  "scenes/grid_c.json",
                  [](json& d) {
                      // 30 levels reach index 29, while a mode of 25 levels ends at index 24.
                      ComponentOf(*ObjectNamed(d, "Grid"), "KDR_GiveNumberingToLevel")["MaximumNumbersOfLevels"] = 30;
                  },
                  {"grid_c.json", "component KDR_GiveNumberingToLevel", "field MaximumNumbersOfLevels",
                   "level index 29, outside mode 0", "levels are 0 to 24"}},
        BadLayout{"GridDPastItsMode",
                  "scenes/grid_d.json",
                  [](json& d) {
                      // The limit is lowered here instead of the grid being enlarged: four levels
                      // allow indexes 0 to 3, and the six buttons reach 5.
                      json& data = ComponentOf(*ObjectNamed(d, "Data"), "KDR_DataContainerFromMenu");
                      data["modeDatas"][0]["NumberOfLevelsInMode"] = 4;
                  },
                  {"grid_d.json", "object /Canvas/LevelSelection/Grid", "component GiveNumberingToLevels",
                   "field children", "the 6 buttons of the grid reach level index 5, outside mode 0"}},
        BadLayout{"ManualListPastASecondMode",
                  "scenes/manual_list.json",
                  [](json& d) {
                      // Adds a second mode that is too short for the list and leaves the first as
                      // it was. Both arrays get an entry, so they keep matching by index, and the
                      // report must name mode 1: twelve levels end at index 11.
                      json& data = ComponentOf(*ObjectNamed(d, "Data"), "KDR_DataContainerFromMenu");
                      data["modeDatas"].push_back({{"ModeName", "Short"}, {"NumberOfLevelsInMode", 12}});
                      data["modeBaseLevelInfos"].push_back({{"LevelInfo", json::array({"asset:levels/any"})}});
                  },
                  {"manual_list.json", "component KDR_LevelSelectionFour", "field LevelButtonManualInScrolView",
                   "outside mode 1 (\"Short\")"}},
        BadLayout{"EnvironmentsOfUnequalSize",
                  "scenes/environments.json",
                  [](json& d) {
                      // Dropping one button leaves the second environment with 9 against the 10 of
                      // the first, and the report counts environments from 1.
                      json& env = ComponentOf(*ObjectNamed(d, "Env2"), "KDR_LevelMenuTwoEnvieroment");
                      env["kDR_LevelMenuTwoButtons"].erase(env["kDR_LevelMenuTwoButtons"].begin());
                  },
                  {"environments.json", "component KDR_LevelMenuTwo", "field kDR_LevelMenuTwoEnvieroments",
                   "environment 2 has 9 level buttons, the first has 10"}},
        BadLayout{"EnvironmentsPastTheirMode",
                  "scenes/environments.json",
                  [](json& d) {
                      // Three environments of ten levels number them from 0 to 29, while 25 levels
                      // end at index 24. The environments stay equal in size, so only the reach is
                      // wrong.
                      ComponentOf(*ObjectNamed(d, "Data"),
                                  "KDR_DataContainerFromMenu")["modeDatas"][0]["NumberOfLevelsInMode"] = 25;
                  },
                  {"environments.json", "component KDR_LevelMenuTwo", "field kDR_LevelMenuTwoEnvieroments",
                   "3 environments of 10 levels reach level index 29"}}),
    [](const ::testing::TestParamInfo<BadLayout>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sk::test
