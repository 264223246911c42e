#pragma once
// `skirmish run`: one or more scripts, each against a fresh start of the game, with a JUnit
// XML report for a studio's CI when asked.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/script.h"
#include "app/session.h"

namespace sk {

struct RunCommandOptions {
    std::vector<std::string> scripts;
    int scene = 0;  // for scripts without a scene line of their own
    bool strict = false;
    std::string junit;  // empty: no report; "-": standard output
    // Only the scripts whose file name (without its folder) holds this text, or matches it as a
    // shell glob when it has * ? or [; empty: all.
    std::string pattern;
    int maxFail = 0;     // stop after this many failed scripts, the rest not run; 0: run them all
    bool quiet = false;  // only failures and the closing count
};

// Whether `-k pattern` picks the script at this path.
bool ScriptPicked(const std::string& pattern, const std::string& path);

struct ScriptOutcome {
    std::string script;
    ScriptResult result = ScriptResult::Done;
    std::string message;  // what stopped it, empty when it ran to its end
    double seconds = 0;   // wall time
    int line = 0;         // of the command that stopped it; 0 when none or the file as a whole
    bool run = true;      // false: --maxfail stopped the run before it
};

// What the report says about the whole run.
struct RunProperties {
    uint64_t seed = 0;
    std::string content;
};

// Runs every script in turn (each in its own session); the exit code is the first failure's.
// A line per script and a closing "N passed, N failed" go to err; a --junit of "-" to out.
int RunScripts(const SessionOptions& session, const RunCommandOptions& options, std::ostream& out, std::ostream& err);

// The JUnit XML of these outcomes: one test case per script.
std::string JUnitReport(const std::vector<ScriptOutcome>& outcomes, const RunProperties& properties = {});

}  // namespace sk
