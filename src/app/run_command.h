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
    int scene = 0;
    bool strict = false;
    std::string junit;  // empty: no report
};

struct ScriptOutcome {
    std::string script;
    ScriptResult result = ScriptResult::Done;
    std::string message;  // what stopped it, empty when it ran to its end
    double seconds = 0;   // wall time
};

// Runs every script in turn (each in its own session); the exit code is the first failure's.
int RunScripts(const SessionOptions& session, const RunCommandOptions& options, std::ostream& err);

// The JUnit XML of these outcomes: one test case per script.
std::string JUnitReport(const std::vector<ScriptOutcome>& outcomes);

}  // namespace sk
