#pragma once
// A player's taps on the UI, as the script runner and autoplay make them: each attempt is
// checked as a real tap would be and recorded in the trace, accepted or refused.
#include <optional>
#include <string>

namespace sk {

class World;

struct UiPressResult {
    bool accepted = false;
    // Why a refused tap was refused: "absent", "destroyed", "inactive", "disabled",
    // "not interactable", "raycasts off" (a CanvasGroup lets taps through), "canvas disabled".
    std::string reason;
};

// Presses the Button of the object at the scene path.
UiPressResult PressButtonAt(World& world, const std::string& path);
// Sets the Toggle of the object at the scene path; setting the value it has fires nothing.
UiPressResult SetToggleAt(World& world, const std::string& path, bool on);

// One "ui" trace line: {"op", "path", ["value",] "accepted", ["reason"]}.
void TraceTap(World& world, const char* op, const std::string& path, std::optional<bool> value,
              const UiPressResult& result);

}  // namespace sk
