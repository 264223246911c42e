#pragma once
// One run of the game: a world with every type, the content, the store and the trace set up.
#include <fstream>
#include <memory>
#include <string>

#include "platform/engine/world.h"

namespace sk {

// The frame rates a run may use: one frame a second is already longer than the game's short
// timers, and a thousand is far past any device; outside them the number is a slip.
constexpr double kMinFps = 1;
constexpr double kMaxFps = 1000;

struct SessionOptions {
    std::string content;  // empty: ./content, else the repository's
    std::string save;     // empty: the default progress file; ":memory:" keeps nothing
    uint64_t seed = 20261223;
    std::string trace;  // empty: none; "-": standard output
    double fps = 60;
    std::string platform = "desktop";
    std::string device;  // empty: a device with no applications installed
    bool verbose = false;
};

std::string DefaultContentDir();

class Session {
public:
    // Opens the store and the trace; throws StoreError or std::runtime_error naming the file.
    explicit Session(const SessionOptions& options);
    ~Session();

    World& world() { return *world_; }
    // Checks all content (the game never starts on invalid content), then opens scene 0.
    // Throws ContentError listing every problem.
    void Start(int scene = 0);

private:
    std::unique_ptr<World> world_;
    std::ofstream traceFile_;
};

}  // namespace sk
