#pragma once
// On each weapon object of the player's weapon list: marks the weapons every player may use
// (those found in levels) and, when a weapon is taken out during a level, remembers whether the
// player now holds a free weapon or the object chosen in the menu.
#include "platform/engine/behaviour.h"

namespace sk {

template <class T>
class TypeBuilder;

class KDR_WeaponBehavior : public Behaviour {
public:
    bool IsWeaponAvailableforFree = false;

    void OnEnable() override;

    static void Describe(TypeBuilder<KDR_WeaponBehavior>& t);
};

}  // namespace sk
