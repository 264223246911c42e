// Files named from outside are read only when they are regular files within a bound: devices,
// pipes and folders are named problems at once, never a hang or memory eaten without end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/input_file.h"

namespace sk::test {

TEST(InputFile, OnlyRegularFilesWithinTheBoundAreRead) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("skirmish_input_" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left; mkfifo fails if the pipe
    // already exists.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "small.json") << "0123456789abcdef";  // 16 bytes
    std::ofstream(dir / "big.json") << "0123456789abcdefX";   // 17 bytes
    std::ofstream(dir / "empty.json");
    // Opening a pipe for reading normally blocks until a writer comes, and none ever does here, so
    // a reader that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    using Kind = InputFileProblem::Kind;
    struct Case {
        std::string path;
        Kind kind;
        const char* message;
        const char* text;
    };
    // The bound of 16 is inclusive: 16 bytes are read and 17 are refused. An empty file is a
    // success with empty text.
    for (const Case& c :
         {Case{(dir / "small.json").string(), Kind::None, "", "0123456789abcdef"},
          Case{(dir / "empty.json").string(), Kind::None, "", ""},
          Case{(dir / "big.json").string(), Kind::TooLarge, "is larger than 16 bytes", ""},
          Case{dir.string(), Kind::Folder, "is a folder, not a file", ""},
          Case{(dir / "pipe").string(), Kind::NotRegular, "is not a regular file", ""},
          Case{"/dev/zero", Kind::NotRegular, "is not a regular file", ""},
          Case{"/dev/urandom", Kind::NotRegular, "is not a regular file", ""},
          Case{(dir / "missing.json").string(), Kind::CannotOpen, "cannot be opened (No such file", ""}}) {
        // Starts with old content so that a refused file is seen to clear the text.
        std::string text = "left over";
        const InputFileProblem p = ReadInputFile(c.path, 16, text);
        EXPECT_EQ(p.kind, c.kind) << c.path << ": " << p.message;
        // Matches the start of the message only; an empty expectation matches any message, so Kind
        // decides those cases.
        EXPECT_EQ(p.message.find(c.message), 0u) << c.path << ": " << p.message;
        EXPECT_EQ(text, c.text) << c.path;
    }
    fs::remove_all(dir);
}

}  // namespace sk::test
