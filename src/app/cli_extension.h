#pragma once
// What a layer above the program adds to it (the window front end): a subcommand of its own and
// the camera's pictures for `skirmish snapshot`. The program calls them through these hooks and
// includes nothing of that layer; the executable's main installs them.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace sk {

class World;

class CliExtension {
public:
    virtual ~CliExtension() = default;
    // Adds the subcommand and its options; the command line runs it when it is the one chosen.
    virtual CLI::App* Add(CLI::App& app) = 0;
    // Exceptions are reported as the program's own commands' are (content and script errors: 2).
    virtual int Run(std::ostream& err) = 0;
};

void AddCliExtension(std::unique_ptr<CliExtension> extension);
const std::vector<std::unique_ptr<CliExtension>>& CliExtensions();

// Writes what the world's main camera sees now, UI included, as a PNG file; throws
// std::runtime_error naming what failed.
using CameraPictureWriter = std::function<void(World& world, const std::string& path)>;
void SetCameraPictureWriter(CameraPictureWriter writer);
// Empty when no layer has installed one.
const CameraPictureWriter& GetCameraPictureWriter();

}  // namespace sk
