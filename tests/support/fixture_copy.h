#pragma once
// A scratch copy of a content folder (the default content, or a folder of test fixtures) that a
// test spoils on purpose, and `skirmish validate` run on it as a user would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace sk::test {

class FixtureCopy {
public:
    // source: a folder under the repository ("tests/menus/fixtures"); by default the game's content.
    explicit FixtureCopy(const std::string& source = "content") {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = std::filesystem::temp_directory_path() / ("skirmish_fixture_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::copy(std::filesystem::path(SKIRMISH_SOURCE_DIR) / source, dir_,
                              std::filesystem::copy_options::recursive);
    }
    ~FixtureCopy() { std::filesystem::remove_all(dir_); }
    FixtureCopy(const FixtureCopy&) = delete;
    FixtureCopy& operator=(const FixtureCopy&) = delete;

    const std::filesystem::path& dir() const { return dir_; }

    // file: a path under the copy ("scenes/menu.json").
    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json doc = nlohmann::json::parse(Read(file));
        change(doc);
        Write(file, doc.dump(1));
    }
    std::string Read(const std::string& file) const {
        std::ifstream in(dir_ / file, std::ios::binary);
        if (!in) throw std::runtime_error("no file " + file + " in the copy");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Creates the folders on the way.
    void Write(const std::string& file, const std::string& text) const {
        std::filesystem::create_directories((dir_ / file).parent_path());
        std::ofstream(dir_ / file, std::ios::binary | std::ios::trunc) << text;
    }
    // The first occurrence of from in the file's text becomes to; a from the file lacks throws,
    // so a test whose spoiling no longer applies fails instead of testing good content.
    void Replace(const std::string& file, const std::string& from, const std::string& to) const {
        std::string text = Read(file);
        const size_t at = text.find(from);
        if (at == std::string::npos) throw std::runtime_error("no " + from + " in " + file);
        text.replace(at, from.size(), to);
        Write(file, text);
    }

    // `skirmish validate` on the copy: its exit code, and what it printed in out.
    int Validate(std::string& out) const {
        const auto log = dir_.string() + ".out";
        const std::string cmd = std::string(SKIRMISH_CLI) + " validate " + dir_.string() + " > " + log + " 2>&1";
        const int rc = std::system(cmd.c_str());
        std::ifstream in(log);
        std::stringstream ss;
        ss << in.rdbuf();
        out = ss.str();
        std::filesystem::remove(log);
        return WEXITSTATUS(rc);
    }

private:
    std::filesystem::path dir_;
};

// The first object named `name` in a scene document, depth first.
inline nlohmann::json* ObjectNamed(nlohmann::json& j, const std::string& name) {
    if (j.is_object()) {
        if (j.contains("name") && j["name"] == name) return &j;
        for (auto& [k, v] : j.items())
            if (auto* f = ObjectNamed(v, name)) return f;
    } else if (j.is_array()) {
        for (auto& v : j)
            if (auto* f = ObjectNamed(v, name)) return f;
    }
    return nullptr;
}
// The component of that type on the object.
inline nlohmann::json& ComponentOf(nlohmann::json& object, const std::string& type) {
    for (auto& c : object["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error("no component " + type);
}

// Each fragment must appear on one line of the report.
inline bool OnOneLine(const std::string& report, const std::vector<std::string>& parts) {
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        bool all = true;
        for (const auto& p : parts) all = all && line.find(p) != std::string::npos;
        if (all) return true;
    }
    return false;
}

}  // namespace sk::test
