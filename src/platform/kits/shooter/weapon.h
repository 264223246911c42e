#pragma once
// One weapon: the aim ray, the target in sight, firing at its rate.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/physics/raycast_hit.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class CharacterDamage;
class PlayerInput;
class WeaponList;

// One weapon. After each frame while its object is active it casts the aim ray from the main
// camera, reports whether a target is in sight, and fires at most fireRate shots a second while
// the trigger is held (or the game's auto-shoot asks and a target is in sight).
class Weapon : public Behaviour {
public:
    bool haveWeapon = false;  // the player owns it; content grants the starting weapons
    float range = 100;
    float damage = 25;
    float fireRate = 4;  // shots per second
    bool melee = false;
    LayerMask hitMask = -1;
    std::string fireSound;
    bool triggerHeld = false;  // fires as if the player held fire (tests, scripted turrets)

    int shotsFired = 0;

    // The aim rule: the first thing hit is flesh (tag "Flesh" or layer 13) of a living character,
    // or is tagged "Metal".
    static bool IsTarget(const RaycastHit& hit);
    // What the aim ray met on the last frame.
    bool targetInSight() const { return inSight_; }

    // Casts the aim ray now; false when it meets nothing.
    bool Aim(RaycastHit& hit) const;
    // One shot along the aim ray, whatever the fire rate.
    void Shoot();

    void LateUpdate() override;
    // A weapon put away no longer sees anything.
    void OnDisable() override;

    static void Describe(TypeBuilder<Weapon>& t);

private:
    PlayerInput* FindInput();
    WeaponList* FindList() const;
    // One shot at what an aim ray cast this frame met (any: it met something).
    void ShootAlong(bool any, const RaycastHit& hit);

    Ref<PlayerInput> input_;
    bool inSight_ = false;
    double nextShotTime_ = 0;
};

}  // namespace sk
