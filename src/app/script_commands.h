#pragma once
// The script language's commands, one table: each entry names a command, its usage, how its
// words are checked when the script is read, how names it uses are checked against the game
// before the run, and what it does. A new command is one entry here and one README row.
#include <map>
#include <string>
#include <vector>

#include "app/script.h"

namespace sk {

class TypeRegistry;
class World;

// What a running command may touch: the world, the runner's memory of the run, and the way to
// stop the script with a result and a message.
struct ScriptContext {
    World& world;
    const Script& script;
    const ScriptCommand& command;
    const ScriptOptions& options;
    ScriptMemory& memory;
    std::string& err;
    bool& quit;

    // "file:line: message", and the result to stop with.
    ScriptResult Stop(ScriptResult result, const std::string& message) const;
};

struct ScriptCommandSpec {
    const char* name;
    const char* usage;
    // The words' shape and numbers; empty when well formed, else what is wrong.
    std::string (*check)(const std::vector<std::string>& words);
    // Names the command uses (types, events, screens, keys) against what the game declares,
    // before anything runs; empty when they are known. Null: nothing to look up.
    std::string (*lint)(const std::vector<std::string>& words, World& world, bool strict);
    ScriptResult (*run)(ScriptContext& ctx);
};

// Every command, in the order the README lists them.
const std::vector<ScriptCommandSpec>& ScriptCommands();
const ScriptCommandSpec* FindScriptCommand(const std::string& name);

// Entries kept beside what they steer.
void AddExpectCommands(std::vector<ScriptCommandSpec>& table);
void AddSdkCommands(std::vector<ScriptCommandSpec>& table);

// Number words as scripts write them: no exceptions, overflow and non-finite values refused.
bool ParseScriptDouble(const std::string& s, double& out);
bool ParseScriptInt(const std::string& s, long long& out);
std::string ScriptNumberText(double v);
// ", did you mean \"X\"?" or empty.
std::string DidYouMean(const std::string& name, const std::vector<std::string>& candidates);

}  // namespace sk
