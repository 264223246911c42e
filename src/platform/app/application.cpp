#include "platform/app/application.h"

#include <nlohmann/json.hpp>

#include "platform/engine/world.h"
#include "platform/trace/trace_field.h"

namespace sk {

Application& Application::Get() { return World::Current().Get<Application>(); }

void Application::OpenURL(const std::string& url) {
    world().trace().Emit("android", {{"op", "open_url"}, {"url", url}});
}

void Application::Quit() {
    if (quit_) return;
    quit_ = true;
    world().WriteLog(LogLevel::Info, "Application quit requested");
}

}  // namespace sk
