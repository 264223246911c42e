#include "app/session.h"

#include <filesystem>
#include <iostream>

#include "app/register_types.h"
#include "core/kdr_constants.h"
#include "platform/app/application.h"
#include "platform/content/content.h"
#include "platform/save/memory_store.h"
#include "platform/save/sqlite_store.h"
#include "platform/scenes/scene_manager.h"
#include "platform/sdk/android_device.h"

namespace sk {

std::string DefaultContentDir() {
    // Next to the program (an installed game), or one up (the program in a build folder),
    // else the working directory's: never a path of the machine the program was built on.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // For a program at /opt/game/bin/run this tries /opt/game/bin/content, then /opt/game/content.
    // A folder counts only if it holds scenes/index.json, so an unrelated folder named content is
    // passed over.
    if (!ec) {
        for (const auto& dir : {exe.parent_path() / "content", exe.parent_path().parent_path() / "content"})
            if (std::filesystem::exists(dir / "scenes" / "index.json", ec)) return dir.string();
    }
    return "content";
}

Session::Session(const SessionOptions& o) {
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
    if (!(o.fps >= kMinFps && o.fps <= kMaxFps))
        throw std::runtime_error("--fps must be from " + std::to_string(static_cast<int>(kMinFps)) + " to " +
                                 std::to_string(static_cast<int>(kMaxFps)));
    if (o.platform != "desktop" && o.platform != "android")
        throw std::runtime_error("--platform must be desktop or android, not " + o.platform);
    WorldConfig cfg;
    cfg.frameDuration = 1.0 / o.fps;
    cfg.seed = o.seed;
    cfg.verbose = o.verbose;
    world_ = std::make_unique<World>(cfg);
    RegisterAllTypes(world_->registry());
    // The game's globals belong to one run: a second session in the same process starts clean.
    world_->BeginRun();
    if (!o.trace.empty()) {
        if (o.trace == "-") {
            world_->trace().SetSink(&std::cout);
        } else {
            traceFile_.open(o.trace, std::ios::binary | std::ios::trunc);
            if (!traceFile_) throw std::runtime_error("cannot write the trace file " + o.trace);
            world_->trace().SetSink(&traceFile_);
        }
    }
    if (o.save == ":memory:") world_->SetStore(std::make_unique<MemoryStore>());
    else world_->SetStore(SqliteStore::Open(o.save.empty() ? DefaultSavePath() : o.save));
    world_->Get<Content>().SetRoot(o.content.empty() ? DefaultContentDir() : o.content);
    world_->Get<Application>().SetPlatform(o.platform == "android" ? RuntimePlatform::Android
                                                                   : RuntimePlatform::Desktop);
    if (!o.device.empty()) world_->Get<AndroidDevice>().LoadDescription(o.device);
}

Session::~Session() {
    // The trace holds a plain pointer to the sink, so it is detached before the world goes. What
    // the world does while being destroyed therefore does not reach the trace.
    world_->trace().SetSink(nullptr);
    world_.reset();
}

void Session::Start(int scene) {
    auto issues = world_->Get<Content>().ValidateAll();
    // Odd content plays; `skirmish validate` shows it.
    if (auto errors = ContentErrors(issues); !errors.empty()) throw ContentError(errors);
    world_->Get<SceneManager>().LoadSceneNow(scene);
}

}  // namespace sk
