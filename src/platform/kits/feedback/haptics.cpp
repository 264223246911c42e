/*
 * Turns a haptic request into a published observation that carries the pattern's name, found by a
 * plain switch; nothing here drives a device itself.
 */
#include "platform/kits/feedback/haptics.h"

#include "platform/engine/world.h"

namespace sk {

const char* HapticTypeName(HapticTypes type) {
    switch (type) {
        case HapticTypes::Selection: return "Selection";
        case HapticTypes::Success: return "Success";
        case HapticTypes::Warning: return "Warning";
        case HapticTypes::Failure: return "Failure";
        case HapticTypes::LightImpact: return "LightImpact";
        case HapticTypes::MediumImpact: return "MediumImpact";
        case HapticTypes::HeavyImpact: return "HeavyImpact";
        case HapticTypes::RigidImpact: return "RigidImpact";
        case HapticTypes::SoftImpact: return "SoftImpact";
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer.
    return "Unknown";
}

void Haptics::Haptic(HapticTypes type) {
    World::Current().observations().Publish(observed::HapticPlayed{HapticTypeName(type)});
}

}  // namespace sk
