// Bad menu content is a `skirmish validate` error naming file, line, object, component and
// field, never a failure at run time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

namespace sk::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Each case copies the real content folder to a temporary directory, spoils the menu scene there
// and runs the command line program on the copy as a separate process. Its exit code must be 2,
// and its error text must hold the expected message parts and problem count. The helpers find
// objects by name, depth first, and return pointers or references into the parsed document, so an
// edit through them changes the scene that is written back. A missing object or component throws,
// which stops a test whose edit no longer has a target.
json* FindObject(json& o, const std::string& name) {
    if (o.contains("name") && o["name"] == name) return &o;
    if (o.contains("children"))
        for (json& c : o["children"])
            if (json* r = FindObject(c, name)) return r;
    return nullptr;
}
// The first component of the type wins. The reference stays usable only while the components array
// is not resized.
json& Component(json& o, const std::string& type) {
    for (json& c : o["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error("no " + type);
}
// Searches the root objects in order, each with its whole subtree, so a name used twice gives the
// earlier one.
json& Object(json& scene, const std::string& name) {
    for (json& o : scene["objects"])
        if (json* r = FindObject(o, name)) return *r;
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
    // The process id and case name keep test processes running side by side out of each other's
    // copies.
    const fs::path dir = fs::temp_directory_path() / ("skirmish_badmenu_" + std::to_string(::getpid()) + "_" + c.name);
    // Clears leftovers first, because copying onto files that already exist would throw with these
    // options.
    fs::remove_all(dir);
    fs::copy(std::string(SKIRMISH_SOURCE_DIR) + "/content", dir, fs::copy_options::recursive);
    const fs::path menu = dir / "scenes/menu.json";
    json scene = json::parse(std::ifstream(menu));
    c.spoil(scene);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program reads it.
    std::ofstream(menu) << scene.dump(1);
    const std::string err = (dir / "err.txt").string();
    // system returns a wait status, from which WEXITSTATUS takes the program's own exit code.
    // Errors go to a file to be searched; normal output is dropped.
    const int rc = WEXITSTATUS(
        std::system((std::string(SKIRMISH_CLI) + " validate " + dir.string() + " > /dev/null 2> " + err).c_str()));
    std::stringstream text;
    // Must come before the directory is removed, since err.txt lies inside it.
    text << std::ifstream(err).rdbuf();
    // Removed before the checks, so a failed expectation leaves no copy behind.
    fs::remove_all(dir);
    EXPECT_EQ(rc, 2);
    // The singular matters: "1 problem in" cannot match "2 problems in", so an extra error fails
    // the case.
    EXPECT_NE(text.str().find(c.count), std::string::npos) << text.str();
    EXPECT_NE(text.str().find(menu.string() + ":"), std::string::npos) << text.str();
    // Parts are searched for one by one and may come from different error lines.
    for (const auto& part : c.expected)
        EXPECT_NE(text.str().find(part), std::string::npos) << part << "\n" << text.str();
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuContent,
    ::testing::Values(
        BadContent{
            "CatalogueEntryWithoutTemplate",
            [](json& s) {
                // The field stays present but becomes an empty list, which breaks two rules at
                // once.
                Component(Object(s, "DataContainer"),
                          "KDR_DataContainerFromMenu")["PlayerSelectables"][2]["SlectableTemplate"] = json::array();
            },
            {"object /DataContainer component KDR_DataContainerFromMenu field PlayerSelectables/2/SlectableTemplate",
             "catalogue entry 2 (\"Assault\") has no template"},
            // The list's own rule (it must not be empty) reports it too.
            "2 problems in"},
        BadContent{
            "ModeButtonWithAPrerequisiteThatIsNoMode",
            [](json& s) { Component(Object(s, "Mode1"), "KDR_ModeSeletion_Button")["PreQuieredModeIndex"] = 4; },
            {"object /Canvas/ModesScreen/Page2/Mode1 component KDR_ModeSeletion_Button field PreQuieredModeIndex",
             "mode 4 is not a mode"}},
        BadContent{"TooFewProfilePanels",
                   [](json& s) { Component(Object(s, "Profile"), "KDR_HeadsUpScreen")["PlayerProfiles"].erase(2); },
                   {"object /Canvas/CharacterSelection/Profile component KDR_HeadsUpScreen field PlayerProfiles",
                    "needs at least 3 profile panels",
                    // and the third card has no panel now
                    "field kDR_HeadsUpScreen: the card /Canvas/CharacterSelection/Cards/Character2 passes character 2"},
                   "2 problems in"},
        BadContent{"ScreenNameNoScreenHas",
                   [](json& s) { Component(Object(s, "Continue"), "KDR_ShowUiEllement")["UiElementName"] = "Strat"; },
                   {"object /Canvas/CharacterSelection/Continue component KDR_ShowUiEllement field UiElementName",
                    "unknown screen \"Strat\" in Menu (did you mean \"Start\"?)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A card passing a character number past the lists: each list that lacks it is named.
TEST(MenuContentCards, ACardPastTheProfilesIsReportedForEachListItMisses) {
    const fs::path dir = fs::temp_directory_path() / ("skirmish_badcards_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(std::string(SKIRMISH_SOURCE_DIR) + "/content", dir, fs::copy_options::recursive);
    const fs::path menu = dir / "scenes/menu.json";
    json scene = json::parse(std::ifstream(menu));
    // The cards pass 0 to 2, so 3 is one past the end of each list. One wrong argument therefore
    // gives three problems, one per list.
    Component(Object(scene, "Character2"), "Button")["onClick"][0]["arg"] = 3;
    std::ofstream(menu) << scene.dump(1);
    const std::string err = (dir / "err.txt").string();
    const int rc = WEXITSTATUS(
        std::system((std::string(SKIRMISH_CLI) + " validate " + dir.string() + " > /dev/null 2> " + err).c_str()));
    std::stringstream text;
    text << std::ifstream(err).rdbuf();
    fs::remove_all(dir);
    EXPECT_EQ(rc, 2);
    // The colon ends the field name, so a longer name that merely starts the same does not match.
    for (const char* field : {"field SelectGlow:", "field SelectCharacterProfile:", "field kDR_HeadsUpScreen:"})
        EXPECT_NE(text.str().find(field), std::string::npos) << field << "\n" << text.str();
    EXPECT_NE(text.str().find("the card /Canvas/CharacterSelection/Cards/Character2 passes character 3"),
              std::string::npos);
    EXPECT_NE(text.str().find("3 problems in"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace sk::test
