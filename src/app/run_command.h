#pragma once
// `skirmish run`: one or more scripts, each against a fresh start of the game, with a JUnit
// XML report for a studio's CI when asked.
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
};

struct ScriptOutcome {
    std::string script;
    ScriptResult result = ScriptResult::Done;
    std::string message;  // what stopped it, empty when it ran to its end
    double seconds = 0;   // wall time
};

// Runs every script in turn (each in its own session); the exit code is the first failure's.
// A line per script and a closing "N passed, N failed" go to err; a --junit of "-" to out.
int RunScripts(const SessionOptions& session, const RunCommandOptions& options, std::ostream& out, std::ostream& err);

// The JUnit XML of these outcomes: one test case per script.
std::string JUnitReport(const std::vector<ScriptOutcome>& outcomes);

}  // namespace sk
