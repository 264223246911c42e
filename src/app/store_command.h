#pragma once
// `skirmish store`: look at and edit the player's progress file from the command line.
#include <functional>
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace sk {

struct StoreCommand {
    std::string save;     // empty: the default progress file
    std::string content;  // empty: the default content; gives each mode's number of levels
    bool json = false;
    bool yes = false;
    std::string key, value;
    CLI::App* get = nullptr;
    CLI::App* set = nullptr;
    CLI::App* reset = nullptr;

    // Adds `store` and its `get`, `set` and `reset` to app; saveCheck vets the --save value.
    CLI::App* Add(CLI::App& app, const std::function<std::string(const std::string&)>& saveCheck);
    // Runs the parsed command; messages and listings go to out/err, answers are read from in.
    int Run(std::istream& in, std::ostream& out, std::ostream& err) const;
};

}  // namespace sk
