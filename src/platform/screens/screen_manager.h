#pragma once
// Shows and hides the named screens by category and name.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/service.h"
#include "platform/engine/world.h"

namespace sk {

class Screen;

// Shows and hides the named screens of the loaded scenes by category and name.
class ScreenManager : public Service {
public:
    explicit ScreenManager(World& world) : Service(world) {}

    // Activates the screen's object and runs its shown bindings; an unknown screen is logged
    // as an error and otherwise ignored.
    void Show(const std::string& category, const std::string& name);
    void Hide(const std::string& category, const std::string& name);
    // Look-ups take views, so a caller with a literal makes no string.
    bool IsShown(std::string_view category, std::string_view name) const;
    Screen* Find(std::string_view category, std::string_view name) const;
    // Changes whenever a Find answer may change (a screen added, destroyed, switched or moved),
    // so a caller may keep what it found until then.
    unsigned long long screensVersion() const;

    // The static way game code reaches the manager of the current world.
    static void ShowScreen(const std::string& category, const std::string& name);
    static void HideScreen(const std::string& category, const std::string& name);

private:
    mutable CachedFind<Screen> screens_;
};

}  // namespace sk
