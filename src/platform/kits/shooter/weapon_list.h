#pragma once
// The player's weapon list and the switch between weapons.
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class Weapon;

// The player's weapons in authored order; one is active at a time and switching takes a moment.
class WeaponList : public Behaviour {
public:
    std::vector<Ref<GameObject>> weapons;  // each entry's object carries a Weapon
    int currentWeaponIndex = 0;
    float switchTime = 0.1f;

    Weapon* WeaponAt(int i) const;
    Weapon* CurrentWeapon() const { return WeaponAt(currentWeaponIndex); }
    int Count() const { return static_cast<int>(weapons.size()); }
    // Index of the weapon's object in the list, or -1.
    int IndexOf(const GameObject* weaponObject) const;

    // Refuses (with a warning) an index out of range or a weapon not owned; otherwise puts every
    // weapon away, waits switchTime and takes out the chosen one.
    Sequence SelectWeapon(int index);
    // Runs SelectWeapon as the sequence "SelectWeapon", replacing a selection under way.
    void StartSelectWeapon(int index);
    // The index being taken out while every weapon is put away, or -1.
    int selectingIndex() const { return selecting_; }
    // Switching the list off stops a selection under way.
    void OnDisable() override { selecting_ = -1; }

    static void Describe(TypeBuilder<WeaponList>& t);

private:
    int selecting_ = -1;
};

}  // namespace sk
