/*
 * Numbers the player's weapons by their place in the list and switches between them over time.
 * StartSelectWeapon runs SelectWeapon as a sequence, which puts all weapons away, waits
 * switchTime, then activates the chosen one. selecting_ holds the index being switched to during
 * that wait and is -1 otherwise.
 */
#include "platform/kits/shooter/weapon_list.h"

#include "platform/engine/world.h"
#include "platform/kits/shooter/weapon.h"

namespace sk {

// A bad index and an empty slot both give nullptr, so callers have one thing to test.
Weapon* WeaponList::WeaponAt(int i) const {
    if (i < 0 || i >= Count() || !weapons[static_cast<size_t>(i)]) return nullptr;
    return weapons[static_cast<size_t>(i)]->GetComponent<Weapon>();
}

int WeaponList::IndexOf(const GameObject* weaponObject) const {
    for (int i = 0; i < Count(); ++i)
        if (weapons[static_cast<size_t>(i)].get() == weaponObject) return i;
    return -1;
}

Sequence WeaponList::SelectWeapon(int index) {
    Weapon* chosen = WeaponAt(index);
    if (!chosen) {
        Log::Warning("WeaponList: no weapon at index " + std::to_string(index) + " on " + gameObject().path());
        co_return;
    }
    if (!chosen->haveWeapon) {
        Log::Warning("WeaponList: weapon " + std::to_string(index) + " (" + chosen->gameObject().name +
                     ") is not owned");
        co_return;
    }
    // The chosen weapon is put away too, so selecting the one already in hand also takes
    // switchTime.
    for (auto& w : weapons)
        if (w) w->SetActive(false);
    selecting_ = index;
    co_await WaitSeconds(switchTime);
    selecting_ = -1;
    // The list may have changed while the weapons were away.
    Weapon* still = WeaponAt(index);
    // Ownership is checked again along with the slot. If either is gone, the switch ends with no
    // weapon activated and currentWeaponIndex unchanged.
    if (!still || !still->haveWeapon) co_return;
    still->gameObject().SetActive(true);
    currentWeaponIndex = index;
    World::Current().observations().Publish(observed::WeaponSelected{index});
}

void WeaponList::StartSelectWeapon(int index) {
    // A switch still waiting is dropped first, so only the latest request brings out its weapon.
    // The stopped sequence never reaches its own reset of selecting_, so that is done here.
    StopSequence("SelectWeapon");
    selecting_ = -1;
    StartSequence("SelectWeapon", SelectWeapon(index));
}

void WeaponList::Describe(TypeBuilder<WeaponList>& t) {
    t.About("The player's weapons in order; one is active, and switching takes a moment.");
    t.Field("weapons", &WeaponList::weapons)
        .Doc("The weapon objects, in the order weapons are numbered.")
        .Field("currentWeaponIndex", &WeaponList::currentWeaponIndex)
        .Doc("Index of the weapon active at the start.")
        .Field("switchTime", &WeaponList::switchTime)
        .Doc("Time a switch of weapons takes.", Unit::Seconds)
        .Check([](const WeaponList& l, ReadContext& ctx) {
            const int n = static_cast<int>(l.weapons.size());
            // -1 is allowed and means no weapon; in a list of 3, index 3 is an error. An empty
            // list accepts higher indexes too.
            if (l.currentWeaponIndex < -1 || (n > 0 && l.currentWeaponIndex >= n))
                ctx.FieldError("currentWeaponIndex", "no weapon " + std::to_string(l.currentWeaponIndex) +
                                                         " in a list of " + std::to_string(n));
            // Written as a negated comparison so that NaN is refused as well.
            if (!(l.switchTime >= 0)) ctx.FieldError("switchTime", "cannot be negative");
            // A whole-game rule: a scene built for a test may hold weapons that fire once.
            if (!ctx.validating() || n == 0) return;
            // One weapon that both hurts and keeps firing is enough to pass; empty slots are
            // stepped over.
            for (int i = 0; i < n; ++i)
                if (const Weapon* w = l.WeaponAt(i); w && w->fireRate > 0 && w->damage > 0) return;
            ctx.FieldError("weapons", "none of the " + std::to_string(n) +
                                          " weapons both fires more than once and hurts (fireRate and damage above "
                                          "0): no wave can be cleared");
        })
        .Op("StartSelectWeapon", &WeaponList::StartSelectWeapon);
}

}  // namespace sk
