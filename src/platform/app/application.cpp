/*
 * Finds the current world's application service, publishes opened addresses as observations, and
 * logs a quit request once, ignoring repeats.
 */
#include "platform/app/application.h"

#include "platform/engine/world.h"

namespace sk {

Application& Application::Get() { return World::Current().Get<Application>(); }

void Application::OpenURL(const std::string& url) { world().observations().Publish(observed::UrlOpened{url}); }

void Application::Quit() {
    if (quit_) return;
    quit_ = true;
    world().WriteLog(LogLevel::Info, "Application quit requested");
}

}  // namespace sk
