#pragma once
// The script language that drives a headless run: one command per line. The commands
// themselves are one table, in script_commands.h.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>
// The runner keeps trace lines by value.
#include <nlohmann/json.hpp>

namespace sk {

class World;

// The longest a script may wait or run frames in one command, and the pointer's reach: beyond
// these a number is a mistake in the script, not a wish to run for ever.
constexpr double kMaxScriptSeconds = 86400;
constexpr long long kMaxScriptFrames = 10'000'000;
constexpr double kMaxPointerPixels = 100000;

struct ScriptCommand {
    int line = 0;
    std::vector<std::string> words;
};

class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), line_(line) {}
    int line() const { return line_; }  // 0: the file as a whole

private:
    int line_;
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;
    // The build index the script starts in, from a `scene` line before its first command;
    // -1 when it names none (the run's --scene then holds).
    int scene = -1;
    int sceneLine = 0;

    // Splits lines into words (double quotes keep blanks, # starts a comment) and checks each
    // command's shape; throws ScriptError naming the file and line.
    static Script Parse(const std::string& text, const std::string& file);
    static Script Load(const std::string& path);
};

enum class ScriptResult { Done = 0, Failed = 1, BadScript = 2, TimedOut = 3, ExpectFailed = 4 };

struct ScriptOptions {
    // A refused press, an unknown screen, event or key, or a call nobody can take stops the
    // run (exit 2) instead of being traced and passed over.
    bool strict = false;
};

// What the runner remembers of the run for `until` and `expect`: no more than they read, so a
// long run (a level restarted thousands of times) keeps the same few bytes.
struct ScriptMemory {
    // Events raised and log lines written in the frame in progress, so that `until` also sees
    // what the command just before it caused (a press that raises an event at once).
    struct Recent {
        bool isLog;
        uint32_t event;       // an event's id (EventId::index)
        std::string logText;  // a log line's
    };
    long long recentFrame = -1;
    std::vector<Recent> recent;
    // Since the script started: how often each event was raised, and of the log only what
    // `expect log` reads: which of the texts the script's expectations look for some line held,
    // how many lines there were, and the last one.
    std::map<std::string, int, std::less<>> eventCounts;
    std::map<std::string, bool, std::less<>> logTextsSeen;  // keyed by the texts looked for
    long long logLines = 0;
    std::string lastLog;
};

// Runs a script against a started world; messages go to err.
class ScriptRunner {
public:
    explicit ScriptRunner(World& world, ScriptOptions options = {}) : world_(world), options_(options) {}
    ScriptResult Run(const Script& script, std::string& err);
    const ScriptMemory& memory() const { return memory_; }
    // The line of the command that stopped the last run, 0 when it ran to its end.
    int failedLine() const { return failedLine_; }

private:
    World& world_;
    ScriptOptions options_;
    int failedLine_ = 0;
    ScriptMemory memory_;
};

}  // namespace sk
