/*
 * Turns a pickup into a weapon or a health box, then removes it when touched or when its time runs
 * out. Start launches PickupRoutine, which draws the kind, shows a model and waits out the stay
 * time. OnTriggerEnter acts on the WeaponNumber and isHealthBox the routine left behind, so the
 * two methods meet only through those fields.
 */
#include "shooting/kdr_custom_weapon_pick_up.h"

#include <string>

#include "core/kdr_data_container_from_menu.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/kits/shooter/player_controller.h"
#include "platform/kits/shooter/weapon.h"
#include "platform/kits/shooter/weapon_list.h"
#include "platform/physics/collider.h"

namespace sk {

namespace {

// Choices are drawn as 0 to 4 and stored as weapon list indices 1 to 5, so index 0 of the list is
// never drawn.
constexpr int kWeaponChoices = 5;
constexpr float kStayTimeWithoutLevel = 3;  // seconds

WeaponList* PlayersWeapons() { return World::Current().FindObjectOfType<WeaponList>(); }

}  // namespace

void KDR_CustomWeaponPickUp::Awake() { myTransform = &transform(); }

void KDR_CustomWeaponPickUp::Start() { StartSequence(PickupRoutine()); }

void KDR_CustomWeaponPickUp::Update() {
    // Developer key: draw again; the earlier run keeps its own removal timer.
    if (Input::GetKeyDown("L")) StartSequence(PickupRoutine());
}

Sequence KDR_CustomWeaponPickUp::PickupRoutine() {
    const bool fromMenu = static_cast<bool>(KDR_DataContainerFromMenu::instance());
    if (fromMenu)
        if (auto level = KDR_DataContainerFromMenu::CurrentLevel()) levelInfo = level;

    // This draw settles only the kind: 0 means a health box, anything else a weapon, so five
    // models give a health box about one time in five. Which weapon it is comes from a separate
    // draw below.
    const int r = Random::Range(0, static_cast<int>(AllWeapons.size()));
    if (r != 0) {
        // A redraw may find the model of an earlier run still showing, so all are hidden before
        // one is chosen.
        for (const Ref<GameObject>& model : AllWeapons)
            if (model) model->SetActive(false);
        // The held weapon is read after this wait, so a switch made in the meantime is taken into
        // account.
        co_await WaitSeconds(0.11f);
        WeaponList* weapons = PlayersWeapons();
        // Without a weapon list, -1 matches none of the indices 1 to 5, so every choice stays
        // open.
        const int held = weapons ? weapons->currentWeaponIndex : -1;
        Log::Info(std::to_string(held));
        // Never offer the weapon the player holds right now.
        int a = 0;
        // If the player holds index 3, a drawn 2 is thrown back. At most one of the five choices
        // is barred, so another can always come up.
        do {
            a = Random::Range(0, kWeaponChoices);
        } while (held == a + 1);
        // Fewer models than weapons: the weapon is still offered, just without a model to show.
        if (static_cast<size_t>(a) < AllWeapons.size() && AllWeapons[static_cast<size_t>(a)])
            AllWeapons[static_cast<size_t>(a)]->SetActive(true);
        WeaponNumber = a + 1;
    } else {
        isHealthBox = true;
        if (HealthBox) HealthBox->SetActive(true);
    }

    // The level's time counts only when the menu container exists; a levelInfo set on the object
    // alone still gets the three-second fallback.
    const float stay =
        fromMenu && levelInfo ? levelInfo->levelInfoForShootingGames.WeaponStayTime : kStayTimeWithoutLevel;
    co_await WaitSeconds(stay);
    world().Destroy(&gameObject());
}

void KDR_CustomWeaponPickUp::OnTriggerEnter(Collider& other) {
    GameObject& visitor = other.gameObject();
    // The layer is read from the object that carries the collider, not from its root. Visitors on
    // other layers leave the pickup in place and only set off the sound.
    if (visitor.layer == kPlayerLayer) {
        if (isHealthBox) {
            // The collider may sit on a child of the player, so the parents are searched first and
            // the whole world only after that.
            PlayerController* player = visitor.GetComponentInParent<PlayerController>();
            if (!player) player = world().FindObjectOfType<PlayerController>();
            if (player && player->hitPoints < player->maximumHitPoints)
                player->HealPlayer(static_cast<float>(healthToAdd));
        } else if (WeaponList* weapons = PlayersWeapons()) {
            if (Weapon* weapon = weapons->WeaponAt(WeaponNumber)) {
                weapon->haveWeapon = true;
                weapons->StartSelectWeapon(WeaponNumber);
            }
        }
        // Reached whether or not anything was given: a player at full health uses up the health
        // box too.
        world().Destroy(&gameObject());
    }
    if (!pickupSound.empty()) AudioSource::PlayClipAtPoint(pickupSound, myTransform->position(), 0.75f, 1, 1, 1, 500);
}

void KDR_CustomWeaponPickUp::Describe(TypeBuilder<KDR_CustomWeaponPickUp>& t) {
    t.About("A weapon or health box lying in a level, taken up when the player walks into it.");
    using P = KDR_CustomWeaponPickUp;
    t.Field("WeaponNumber", &P::WeaponNumber)
        .Doc("Weapon list index the pickup gives (1 to 5).")
        .Field("pickupSound", &P::pickupSound)
        .Doc("Name of the clip played when something enters the pickup.")
        .Field("AllWeapons", &P::AllWeapons)
        .Doc("One model per weapon choice; model a stands for weapon list index a + 1.")
        .Field("HealthBox", &P::HealthBox)
        .Doc("The health box model.")
        .Field("healthToAdd", &P::healthToAdd)
        .Doc("Hit points a health box restores.", Unit::HitPoints)
        .Field("levelInfo", &P::levelInfo)
        .Doc("The level being played.");
}

}  // namespace sk
