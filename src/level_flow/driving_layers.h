#pragma once
// The layer of the player's vehicle: the driving level's objects react to it and nothing else.
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"

namespace sk {

constexpr int kPlayerVehicleLayer = 8;

inline bool IsPlayerVehicle(const GameObject& go) { return go.layer == kPlayerVehicleLayer; }
inline bool IsPlayerVehicle(const Collider& c) { return IsPlayerVehicle(c.gameObject()); }

// A trigger volume on the object itself: a collider marked as trigger.
inline bool HasTriggerVolume(const GameObject& go) {
    for (const auto& c : go.components())
        if (auto* col = dynamic_cast<const Collider*>(c.get()); col && !col->destroyed() && col->isTrigger) return true;
    return false;
}

}  // namespace sk
