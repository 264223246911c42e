#pragma once
// The application around the game: identifier, running platform, opening addresses, quitting.
#include <string>

#include "platform/engine/service.h"

namespace sk {

enum class RuntimePlatform { Desktop, Android };

class Application : public Service {
public:
    explicit Application(World& world) : Service(world) {}

    RuntimePlatform platform() const { return platform_; }
    void SetPlatform(RuntimePlatform p) { platform_ = p; }
    const std::string& identifier() const { return identifier_; }
    void SetIdentifier(std::string id) { identifier_ = std::move(id); }

    // Nothing is opened headless; the address is recorded in the trace.
    void OpenURL(const std::string& url);
    void Quit();
    bool quitRequested() const { return quit_; }

    static Application& Get();

private:
    RuntimePlatform platform_ = RuntimePlatform::Desktop;
    std::string identifier_ = "com.skirmish.game";
    bool quit_ = false;
};

}  // namespace sk
