/*
 * Turns script text into commands and runs them against a world. Parsing goes line by line:
 * SplitWords cuts the words, the command's spec checks them, and the first problem throws a
 * ScriptError with its line. ScriptRunner::Run lints the commands before it runs the first, then
 * keeps events and log lines in memory_ while they run, for commands to look back on. It expects a
 * script that came through Parse, because it looks commands up again without testing for an
 * unknown one.
 */
#include "app/script.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/script_commands.h"
#include "platform/app/application.h"
#include "platform/content/input_file.h"
#include "platform/engine/world.h"
#include "platform/observe/subscriptions.h"

namespace sk {

namespace {

// Quotes may open anywhere in a word and join what they hold to it: a"b c"d is the single word ab
// cd. There is no escape character, so a word cannot contain a double quote.
std::vector<std::string> SplitWords(const std::string& line, const std::string& file, int n) {
    std::vector<std::string> words;
    std::string cur;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"') quoted = false;
            else cur += c;
            continue;
        }
        if (c == '"') {
            quoted = true;
            // Makes "" an empty word instead of nothing.
            inWord = true;
        } else if (c == '#' && !inWord) {
            // Only a # that starts a word opens a comment; a#b stays one word.
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(cur);
            cur.clear();
            inWord = false;
        } else {
            cur += c;
            inWord = true;
        }
    }
    if (quoted) throw ScriptError(file, n, "unclosed double quote");
    if (inWord) words.push_back(cur);
    return words;
}

}  // namespace

Script Script::Parse(const std::string& text, const std::string& file) {
    Script s;
    s.file = file;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number matches the file.
        ++n;
        ScriptCommand c;
        c.line = n;
        c.words = SplitWords(line, file, n);
        if (c.words.empty()) continue;
        const ScriptCommandSpec* spec = FindScriptCommand(c.words[0]);
        if (!spec) {
            std::vector<std::string> names;
            for (const auto& e : ScriptCommands()) names.push_back(e.name);
            throw ScriptError(file, n, "unknown command \"" + c.words[0] + "\"" + DidYouMean(c.words[0], names));
        }
        if (std::string problem = spec->check(c.words); !problem.empty()) throw ScriptError(file, n, problem);
        if (c.words[0] == "scene") {
            // A header, not a step: where the game starts before the first command runs.
            if (!s.commands.empty() || s.scene >= 0)
                throw ScriptError(file, n, "scene names the scene the script starts in: it comes before every command");
            // The command's own check has already passed these words, so strtol's result is taken
            // as it is.
            s.scene = static_cast<int>(std::strtol(c.words[1].c_str(), nullptr, 10));
            s.sceneLine = n;
            continue;
        }
        s.commands.push_back(std::move(c));
    }
    return s;
}

Script Script::Load(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) throw ScriptError(path, 0, "is a folder, not a script file");
    std::string text;
    if (auto problem = ReadInputFile(path, kMaxScriptFileBytes, text)) throw ScriptError(path, 0, problem.message);
    return Parse(text, path);
}

ScriptResult ScriptRunner::Run(const Script& script, std::string& err) {
    // Names the commands use are checked against the game before anything runs.
    for (const auto& c : script.commands) {
        const ScriptCommandSpec* spec = FindScriptCommand(c.words[0]);
        if (!spec->lint) continue;
        if (std::string problem = spec->lint(c.words, world_, options_.strict); !problem.empty()) {
            err = ScriptError(script.file, c.line, problem).what();
            failedLine_ = c.line;
            return ScriptResult::BadScript;
        }
    }
    // Registered before the first command runs, so that a text logged early counts for an expect
    // further down. A repeated text keeps its one entry.
    for (const auto& c : script.commands)
        if (c.words[0] == "expect" && c.words[1] == "log") memory_.logTextsSeen.emplace(c.words[2], false);
    // The frame's events and log lines are kept for `until`; a line of another frame drops them.
    auto thisFrame = [this] {
        if (world_.frame() != memory_.recentFrame) {
            memory_.recentFrame = world_.frame();
            memory_.recent.clear();
        }
    };
    Subscriptions seen(world_.observations());
    seen.On<observed::EventRaised>([this, thisFrame](const observed::EventRaised& r) {
            thisFrame();
            memory_.recent.push_back({false, r.id, {}});
            auto it = memory_.eventCounts.find(r.name);
            // The name is copied only the first time it occurs.
            if (it == memory_.eventCounts.end()) it = memory_.eventCounts.emplace(std::string(r.name), 0).first;
            ++it->second;
        })
        .On<observed::LogWritten>([this, thisFrame](const observed::LogWritten& r) {
            thisFrame();
            memory_.recent.push_back({true, 0, std::string(r.text)});
            ++memory_.logLines;
            memory_.lastLog.assign(r.text);
            for (auto& [wanted, found] : memory_.logTextsSeen)
                if (!found && r.text.find(wanted) != std::string_view::npos) found = true;
        });
    bool quit = false;
    ScriptResult result = ScriptResult::Done;
    for (const auto& c : script.commands) {
        ScriptContext ctx{world_, script, c, options_, memory_, err, quit};
        result = FindScriptCommand(c.words[0])->run(ctx);
        if (result != ScriptResult::Done) {
            failedLine_ = c.line;
            break;
        }
        // A quit ends the script with the result still Done, whatever commands remain.
        if (quit || world_.Get<Application>().quitRequested()) break;
    }
    // The handlers write through this runner's pointer, so they are dropped before Run returns.
    seen.Clear();
    return result;
}

}  // namespace sk
