#pragma once
// Haptic feedback of the device, by type.
#include <string>
#include <vector>

namespace sk {

enum class HapticTypes {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};
inline std::vector<std::string> EnumNames(HapticTypes) {
    return {"Selection",    "Success",     "Warning",     "Failure",   "LightImpact",
            "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact"};
}
const char* HapticTypeName(HapticTypes type);

// The device's vibration patterns; headless, each one played is traced.
struct Haptics {
    // A global switch for the game to consult; Haptic itself plays regardless, callers decide.
    static inline bool hapticsAllowed = true;

    static void Haptic(HapticTypes type);
};

}  // namespace sk
