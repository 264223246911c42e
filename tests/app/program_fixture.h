#pragma once
// The program itself, as a user runs it: a scratch folder, and the skirmish binary run in a shell.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace sk::test {

namespace fs = std::filesystem;

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("skirmish_cli_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Write(const std::string& name, const std::string& text) {
        fs::path p = dir_ / name;
        std::ofstream(p) << text;
        return p.string();
    }
    // The program with these arguments; its exit code, and what it printed in *out.
    int Run(const std::string& args, std::string* out = nullptr) {
        return Shell(std::string(SKIRMISH_CLI) + " " + args, out);
    }
    int Shell(const std::string& command, std::string* out = nullptr) {
        std::string outFile = (dir_ / "out.txt").string();
        std::string cmd = command + " > " + outFile + " 2>&1";
        int rc = std::system(cmd.c_str());
        if (out) {
            std::ifstream in(outFile);
            std::stringstream ss;
            ss << in.rdbuf();
            *out = ss.str();
        }
        return WEXITSTATUS(rc);
    }
    std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path dir_;
};

}  // namespace sk::test
