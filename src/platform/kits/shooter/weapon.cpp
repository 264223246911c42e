#include "platform/kits/shooter/weapon.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/engine/world.h"
#include "platform/kits/shooter/camera_control.h"
#include "platform/kits/shooter/character_damage.h"
#include "platform/kits/shooter/location_damage.h"
#include "platform/kits/shooter/player_controller.h"
#include "platform/kits/shooter/player_input.h"
#include "platform/kits/shooter/shooter_hooks.h"
#include "platform/kits/shooter/weapon_list.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

namespace sk {

namespace {

constexpr int kFleshLayer = 13;
// Frame times are sums of 1/60: a shot due "now" must not slip a frame on rounding.
constexpr double kTimeSlack = 1e-6;

}  // namespace

bool Weapon::IsTarget(const RaycastHit& hit) {
    GameObject* go = hit.gameObject();
    if (!go) return false;
    // Metal needs no character behind it, so it stays a target however often it is hit.
    if (go->CompareTag("Metal")) return true;
    if (!go->CompareTag("Flesh") && go->layer != kFleshLayer) return false;
    CharacterDamage* character = go->GetComponentInParent<CharacterDamage>();
    return character && character->hitPoints > 0;
}

bool Weapon::Aim(RaycastHit& hit) const {
    Vector3 origin, dir;
    if (Camera* cam = Camera::main()) {
        origin = cam->transform().position();
        dir = cam->transform().forward();
    } else {
        origin = transform().position();
        dir = transform().forward();
    }
    return World::Current().Get<PhysicsWorld>().Raycast(origin, dir, range, hitMask, hit);
}

// Tries the main camera's control first, then the weapon's parents, then the whole world, and
// keeps the result; while nothing is found, the search runs again on each call.
PlayerInput* Weapon::FindInput() {
    if (input_) return input_.get();
    PlayerInput* found = nullptr;
    if (Camera* cam = Camera::main())
        if (auto* control = cam->gameObject().GetComponent<CameraControl>()) found = control->input();
    if (!found) found = gameObject().GetComponentInParent<PlayerInput>();
    if (!found) found = World::Current().FindObjectOfType<PlayerInput>(true);
    input_ = found;
    return found;
}

WeaponList* Weapon::FindList() const {
    if (WeaponList* list = gameObject().GetComponentInParent<WeaponList>()) return list;
    // A list need not be a parent of its weapons, so the others are asked whether they hold this
    // one.
    for (WeaponList* list : World::Current().FindObjectsOfType<WeaponList>(true))
        if (list->IndexOf(&gameObject()) >= 0) return list;
    return nullptr;
}

void Weapon::Shoot() {
    RaycastHit hit;
    const bool any = Aim(hit);
    ShootAlong(any, hit);
}

void Weapon::ShootAlong(bool any, const RaycastHit& hit) {
    World& world = World::Current();
    ++shotsFired;
    GameObject* go = any ? hit.gameObject() : nullptr;
    auto* part = go ? go->GetComponentInParent<LocationDamage>() : nullptr;
    CharacterDamage* character = part ? part->target() : go ? go->GetComponentInParent<CharacterDamage>() : nullptr;
    const float dealt = part ? damage * part->damageMultiplier : damage;
    const bool hurts = character && !character->dead() && dealt > 0;
    if (Observations& seen = world.observations(); seen.Wants<observed::ShotFired>()) {
        WeaponList* list = FindList();
        const int index = list ? list->IndexOf(&gameObject()) : -1;
        const std::string hitPath = go ? go->path() : std::string();
        // A hit on a living character: what it dealt and what the target has left (the damage
        // lands just after, so the shot's record comes before a kill's own reports).
        seen.Publish(observed::ShotFired{index, gameObject().name, hitPath, hurts, hurts ? dealt : 0.0f,
                                         hurts ? std::max(0.0f, character->hitPoints - dealt) : 0.0f});
    }
    if (!fireSound.empty()) AudioSource::PlayClipAtPoint(fireSound, transform().position());
    if (!go) return;
    // Told before the damage lands, so a kill's own reports (death, head shot) come after it.
    if (hurts) ShooterHooks::Current().EnemyDamaged(melee);
    if (part) part->ApplyDamage(damage, hit.point);
    else if (character) character->ApplyDamage(damage);
}

void Weapon::LateUpdate() {
    World& world = World::Current();
    ShooterHooks& hooks = ShooterHooks::Current();
    RaycastHit hit;
    const bool any = Aim(hit);
    inSight_ = any && IsTarget(hit);
    hooks.EnemyInSight(inSight_);
    // Asked every frame, whether or not it matters this frame.
    bool autoFire = hooks.AutoShoot() && inSight_;

    PlayerInput* in = FindInput();
    bool wantsFire = triggerHeld || (in && in->fireHeld) || autoFire;
    if (!wantsFire || fireRate <= 0 || world.timeScale() <= 0) return;
    if (in)
        if (auto* body = in->gameObject().GetComponent<PlayerController>(); body && body->dead()) return;
    double now = world.time();
    if (now + kTimeSlack < nextShotTime_) return;
    nextShotTime_ = now + 1.0 / fireRate;
    // The shot flies along the ray just cast: nothing since (the hooks only report and ask, the
    // rest only looks up) moves the camera or the scene, so casting it again would meet the same.
    ShootAlong(any, hit);
}

void Weapon::OnDisable() {
    // With the flag down there is no sighting to take back, so the hook is not called.
    if (!inSight_) return;
    inSight_ = false;
    // Also reached while a world is torn down, when there may be no hooks left to tell.
    if (World* world = World::CurrentOrNull())
        if (ShooterHooks* hooks = world->Find<ShooterHooks>()) hooks->EnemyInSight(false);
}

void Weapon::Describe(TypeBuilder<Weapon>& t) {
    t.About("One of the player's weapons: an aim ray from the camera, firing while the trigger is held.");
    t.Field("haveWeapon", &Weapon::haveWeapon)
        .Doc("The player owns the weapon; content grants the starting weapons.")
        .Field("range", &Weapon::range)
        .Doc("Length of the aim ray.", Unit::Metres)
        .Field("damage", &Weapon::damage)
        .Doc("Damage of one hit, before a body part's multiplier.", Unit::HitPoints)
        .Range(0, 1000000, "hit points a shot takes")
        .Field("fireRate", &Weapon::fireRate)
        .Doc("Most shots in a second while firing.", Unit::PerSecond)
        // Below 0 a weapon would fire every frame; at 0 it fires once and never again.
        .Range(0, 1000, "shots a second")
        .Field("melee", &Weapon::melee)
        .Doc("A close-combat weapon: its hits count as melee.")
        .Field("hitMask", &Weapon::hitMask)
        .Doc("Layers the aim ray hits; others are shot through.")
        .Field("fireSound", &Weapon::fireSound)
        .Doc("Name of the clip played at each shot; empty for none.")
        .Field("triggerHeld", &Weapon::triggerHeld)
        .Doc("Fires as if the player held the trigger.")
        .Op("Shoot", &Weapon::Shoot)
        .Check([](const Weapon& w, ReadContext& ctx) {
            if (w.damage == 0) ctx.WarningNamingField("damage", "the weapon never hurts what it hits");
            if (w.fireRate == 0) ctx.WarningNamingField("fireRate", "the weapon fires once and never again");
        });
}

}  // namespace sk
