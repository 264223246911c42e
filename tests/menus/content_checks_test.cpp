// Bad menu content is a `skirmish validate` error naming file, line, object, component and
// field, never a failure at run time.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "fixture_copy.h"

namespace sk::test {
namespace {

using json = nlohmann::json;

// The object of that name in the scene; a spoiling that no longer finds it fails the test.
json& Object(json& scene, const std::string& name) {
    if (json* o = ObjectNamed(scene, name)) return *o;
    throw std::runtime_error("no object " + name);
}

// One way to spoil the menu and what must be said about it. The count defaults to a single
// problem; a case whose edit breaks two rules overrides it.
struct BadContent {
    const char* name;
    std::function<void(json& menu)> spoil;
    std::vector<std::string> expected;  // parts of the message
    const char* count = "1 problem in";
};

class MenuContent : public ::testing::TestWithParam<BadContent> {};

TEST_P(MenuContent, IsReportedWhereItIsWritten) {
    const BadContent& c = GetParam();
    FixtureCopy copy;
    copy.Edit("scenes/menu.json", c.spoil);
    std::string text;
    EXPECT_EQ(copy.Validate(text), 2);
    EXPECT_NE(text.find(c.count), std::string::npos) << text;
    EXPECT_NE(text.find((copy.dir() / "scenes/menu.json").string() + ":"), std::string::npos) << text;
    for (const auto& part : c.expected) EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuContent,
    ::testing::Values(
        BadContent{
            "CatalogueEntryWithoutTemplate",
            [](json& s) {
                ComponentOf(Object(s, "DataContainer"),
                            "KDR_DataContainerFromMenu")["PlayerSelectables"][2]["SlectableTemplate"] = json::array();
            },
            {"object /DataContainer component KDR_DataContainerFromMenu field PlayerSelectables/2/SlectableTemplate",
             "catalogue entry 2 (\"Assault\") has no template"},
            // The list's own rule (it must not be empty) reports it too.
            "2 problems in"},
        BadContent{
            "ModeButtonWithAPrerequisiteThatIsNoMode",
            [](json& s) { ComponentOf(Object(s, "Mode1"), "KDR_ModeSeletion_Button")["PreQuieredModeIndex"] = 4; },
            {"object /Canvas/ModesScreen/Page2/Mode1 component KDR_ModeSeletion_Button field PreQuieredModeIndex",
             "mode 4 is not a mode"}},
        BadContent{"TooFewProfilePanels",
                   [](json& s) { ComponentOf(Object(s, "Profile"), "KDR_HeadsUpScreen")["PlayerProfiles"].erase(2); },
                   {"object /Canvas/CharacterSelection/Profile component KDR_HeadsUpScreen field PlayerProfiles",
                    "needs at least 3 profile panels",
                    // and the third card has no panel now
                    "field kDR_HeadsUpScreen: the card /Canvas/CharacterSelection/Cards/Character2 passes character 2"},
                   "2 problems in"},
        BadContent{"ScreenNameNoScreenHas",
                   [](json& s) { ComponentOf(Object(s, "Continue"), "KDR_ShowUiEllement")["UiElementName"] = "Strat"; },
                   {"object /Canvas/CharacterSelection/Continue component KDR_ShowUiEllement field UiElementName",
                    "unknown screen \"Strat\" in Menu (did you mean \"Start\"?)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A card passing a character number past the lists: each list that lacks it is named.
TEST(MenuContentCards, ACardPastTheProfilesIsReportedForEachListItMisses) {
    FixtureCopy copy;
    copy.Edit("scenes/menu.json",
              [](json& scene) { ComponentOf(Object(scene, "Character2"), "Button")["onClick"][0]["arg"] = 3; });
    std::string text;
    EXPECT_EQ(copy.Validate(text), 2);
    for (const char* field : {"field SelectGlow:", "field SelectCharacterProfile:", "field kDR_HeadsUpScreen:"})
        EXPECT_NE(text.find(field), std::string::npos) << field << "\n" << text;
    EXPECT_NE(text.find("the card /Canvas/CharacterSelection/Cards/Character2 passes character 3"), std::string::npos);
    EXPECT_NE(text.find("3 problems in"), std::string::npos) << text;
}

}  // namespace
}  // namespace sk::test
