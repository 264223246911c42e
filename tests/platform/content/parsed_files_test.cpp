/*
 * Checks that parsed JSON files are shared across the worlds of a process and parsed again once
 * their bytes change. The fixture writes files to a temporary folder, and its helper reads a
 * template through a new world each time, so a result that is reused cannot come from the world
 * itself. The last test reads the files directly and expects the same issues on every read.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/content/content.h"
#include "platform/content/parsed_files.h"
#include "platform/engine/game_object.h"
#include "test_world.h"

namespace sk::test {
namespace {

namespace fs = std::filesystem;

class ParsedFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("skirmish_parsed_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "templates");
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(dir_ / rel, std::ios::binary | std::ios::trunc) << text;
    }
    // The name of the template's root as a fresh world reads it.
    std::string TemplateName(const std::string& path) {
        // The world dies on return, so the name is copied out as a string while the template still
        // exists.
        TestWorld w;
        w.UseContent(dir_.string());
        GameObject* t = w.content().Template(path);
        return t ? t->name : "(none)";
    }
    fs::path dir_;
};

TEST_F(ParsedFilesTest, EveryWorldOfTheProcessSharesOneParseOfAFile) {
    Write("templates/crate.json", R"({"name": "Crate"})");
    // The counter covers the whole process, so only its growth from here says anything about this
    // file.
    const size_t before = ParsedJsonFileParses();
    EXPECT_EQ(TemplateName("crate"), "Crate");
    EXPECT_EQ(ParsedJsonFileParses(), before + 1);
    EXPECT_EQ(TemplateName("crate"), "Crate");
    EXPECT_EQ(TemplateName("crate"), "Crate");
    EXPECT_EQ(ParsedJsonFileParses(), before + 1);
}

TEST_F(ParsedFilesTest, AFileRewrittenIsParsedAgain) {
    Write("templates/crate.json", R"({"name": "Crate"})");
    EXPECT_EQ(TemplateName("crate"), "Crate");
    // The same length, so only its bytes tell the new text from the old.
    Write("templates/crate.json", R"({"name": "Chest"})");
    // Going back to Crate afterwards shows that an older text is not mistaken for the current one
    // either.
    EXPECT_EQ(TemplateName("crate"), "Chest");
    Write("templates/crate.json", R"({"name": "Crate"})");
    EXPECT_EQ(TemplateName("crate"), "Crate");
}

TEST_F(ParsedFilesTest, ASharedParseReportsItsProblemsToEveryReader) {
    Write("templates/twice.json", R"({"name": "A",
 "name": "B"})");
    Write("templates/broken.json", R"({"name": )");
    // The second round repeats the reads with the files unchanged; the problems must be reported
    // again, not just on the first read.
    for (int round = 0; round < 2; ++round) {
        std::vector<ContentIssue> issues;
        auto twice = ReadParsedJsonFile(dir_ / "templates" / "twice.json", issues);
        ASSERT_TRUE(twice && twice->ok);
        ASSERT_EQ(issues.size(), 1u) << "round " << round;
        EXPECT_EQ(issues[0].jsonPath, "/name");
        EXPECT_NE(issues[0].message.find("given twice"), std::string::npos);
        issues.clear();
        auto broken = ReadParsedJsonFile(dir_ / "templates" / "broken.json", issues);
        // A file that is not valid JSON still gives a result with ok false, whereas one that
        // cannot be opened gives null.
        ASSERT_TRUE(broken);
        EXPECT_FALSE(broken->ok);
        ASSERT_EQ(issues.size(), 1u) << "round " << round;
        EXPECT_NE(issues[0].message.find("not valid JSON"), std::string::npos);
        issues.clear();
        EXPECT_EQ(ReadParsedJsonFile(dir_ / "templates" / "none.json", issues), nullptr);
        ASSERT_EQ(issues.size(), 1u);
        EXPECT_EQ(issues[0].message, "cannot open the file");
    }
}

}  // namespace
}  // namespace sk::test
