// `skirmish validate --json`: each issue one JSON object on its own line of standard output,
// located down to the column, with the nearest-name hint apart from the message, and the same
// exit codes as the text form.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "fixture_copy.h"
#include "program_fixture.h"

namespace sk::test {
namespace {

class ValidateJson : public Program {
protected:
    // Standard output alone, parsed line by line; every line must be one JSON object.
    std::vector<nlohmann::json> Issues(const std::string& args, int& code) {
        std::string out;
        code = Shell("(" + std::string(SKIRMISH_CLI) + " validate --json " + args + " 2>/dev/null)", &out);
        std::vector<nlohmann::json> issues;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            EXPECT_TRUE(j.is_object()) << line;
            issues.push_back(j);
        }
        return issues;
    }
    const nlohmann::json* Find(const std::vector<nlohmann::json>& issues, const std::string& text) {
        for (const auto& i : issues)
            if (i.value("message", "").find(text) != std::string::npos) return &i;
        return nullptr;
    }
    std::string c() const { return copy_.dir().string(); }
    FixtureCopy copy_;
};

TEST_F(ValidateJson, ValidContentPrintsNothingOnStandardOutput) {
    int code = -1;
    EXPECT_TRUE(Issues(c(), code).empty());
    EXPECT_EQ(code, 0);
    std::string out;
    EXPECT_EQ(Run("validate --json " + c(), &out), 0);
    EXPECT_NE(out.find("the content is valid (4 scenes)"), std::string::npos) << out;
}

TEST_F(ValidateJson, EachIssueIsOneObjectWithItsPlaceAndHint) {
    copy_.Replace("data/levels/mode0/level1.json", "\"EnemyHealth\": 100", "\"EnemyHealth\": \"lots\"");
    copy_.Replace("templates/DrivingLevels/Level (1).json", "\"AmmountToAdd\": 10", "\"AmmountToAdd\": 0");
    int code = -1;
    const auto issues = Issues(c(), code);
    EXPECT_EQ(code, 2);

    // A wrong value: the line and column of the value itself.
    const std::string levelText = copy_.Read("data/levels/mode0/level1.json");
    const size_t at = levelText.find("\"lots\"");
    const size_t lineStart = levelText.rfind('\n', at) + 1;
    const int line = static_cast<int>(std::count(levelText.begin(), levelText.begin() + at, '\n')) + 1;
    const nlohmann::json* bad = nullptr;
    for (const auto& i : issues)
        if (i.value("file", "").find("level1.json") != std::string::npos) bad = &i;
    ASSERT_NE(bad, nullptr) << nlohmann::json(issues).dump(1);
    EXPECT_EQ(bad->value("line", 0), line) << bad->dump();
    EXPECT_EQ(bad->value("column", 0), static_cast<int>(at - lineStart) + 1) << bad->dump();
    EXPECT_EQ(bad->value("severity", ""), "error");
    EXPECT_NE(bad->value("json_path", "").find("EnemyHealth"), std::string::npos) << bad->dump();

    // A warning says so, with its object and component.
    const nlohmann::json* warning = Find(issues, "the coin pays nothing");
    ASSERT_NE(warning, nullptr) << nlohmann::json(issues).dump(1);
    EXPECT_EQ(warning->value("severity", ""), "warning");
    EXPECT_TRUE(warning->contains("object")) << warning->dump();
    EXPECT_TRUE(warning->contains("component")) << warning->dump();
    EXPECT_EQ(warning->value("message", "").rfind("warning", 0), std::string::npos) << warning->dump();

    // Fields an issue does not have are left out, never empty strings or nulls.
    for (const auto& i : issues) {
        EXPECT_FALSE(i.contains("hint")) << i.dump();
        for (const auto& [key, value] : i.items()) {
            EXPECT_FALSE(value.is_null()) << key << " " << i.dump();
            if (value.is_string()) {
                EXPECT_FALSE(value.get<std::string>().empty()) << key << " " << i.dump();
            }
        }
    }
}

TEST_F(ValidateJson, AMisspeltNameHasItsHintApartAndABrokenFileNoColumn) {
    copy_.Replace("templates/DrivingLevels/Level (1).json", "\"AmmountToAdd\": 10", "\"AmmountToAd\": 10");
    copy_.Write("scenes/index.json", "{\"scenes\": [\n  \"menu\",, ]}");
    int code = -1;
    const auto issues = Issues(c(), code);
    EXPECT_EQ(code, 2);
    const nlohmann::json* misspelt = nullptr;
    for (const auto& i : issues)
        if (i.value("hint", "") == "AmmountToAdd") misspelt = &i;
    ASSERT_NE(misspelt, nullptr) << nlohmann::json(issues).dump(1);
    EXPECT_EQ(misspelt->value("message", "").find("did you mean"), std::string::npos) << misspelt->dump();
    EXPECT_TRUE(misspelt->contains("column")) << misspelt->dump();

    const nlohmann::json* broken = nullptr;
    for (const auto& i : issues)
        if (i.value("file", "").find("index.json") != std::string::npos) broken = &i;
    ASSERT_NE(broken, nullptr) << nlohmann::json(issues).dump(1);
    EXPECT_EQ(broken->value("line", 0), 2) << broken->dump();
    EXPECT_FALSE(broken->contains("column")) << broken->dump();
}

// The text and JSON forms report the same issues with the same exit code.
TEST_F(ValidateJson, ExitCodesAreThoseOfTheTextForm) {
    copy_.Replace("templates/DrivingLevels/Level (1).json", "\"AmmountToAdd\": 10", "\"AmmountToAdd\": 0");
    for (const std::string flags : {"", "--strict"}) {
        int code = -1;
        const auto issues = Issues(flags + " " + c(), code);
        EXPECT_EQ(code, Run("validate " + flags + " " + c())) << flags;
        EXPECT_EQ(issues.size(), 1u) << flags;
    }
}

}  // namespace
}  // namespace sk::test
