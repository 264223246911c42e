/*
 * Sets which entries of the player's weapon list count as owned and which one is in hand, at three
 * moments of a level: preparation, start and end. The list is looked up through the main camera on
 * every call, so nothing is cached between them. Entry 0 is the fallback weapon, the next
 * SkipNumberOfDemoWeapons entries are stepped over, and the menu's objects follow.
 * HandOutFreeWeapons has to run before TakeOutStartWeapon, because it overwrites the owned flag of
 * every weapon in the list.
 */
#include "shooting/shooter_loadout.h"

#include <string>

#include "core/kdr_constants.h"
#include "core/kdr_data_container_from_menu.h"
#include "core/progress_keys.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/kits/shooter/camera_control.h"
#include "platform/kits/shooter/weapon.h"
#include "platform/kits/shooter/weapon_list.h"
#include "platform/render/camera.h"
#include "shooting/kdr_shooter_game_play_manager.h"
#include "shooting/kdr_weapon_behavior.h"

namespace sk {

namespace {

// Null when there is no main camera or it has no CameraControl, so each caller tests the result.
WeaponList* PlayerWeapons() {
    Camera* cam = Camera::main();
    CameraControl* cc = cam ? cam->gameObject().GetComponent<CameraControl>() : nullptr;
    return cc ? cc->weaponList() : nullptr;
}

}  // namespace

void ShooterLoadout::HandOutFreeWeapons() {
    if (WeaponList* list = PlayerWeapons()) {
        for (int i = 0; i < list->Count(); ++i) {
            Weapon* w = list->WeaponAt(i);
            if (!w) continue;
            auto* kind = w->gameObject().GetComponent<KDR_WeaponBehavior>();
            // A weapon without a KDR_WeaponBehavior counts as not free, and one owned before loses
            // its flag here.
            w->haveWeapon = kind && kind->IsWeaponAvailableforFree;
        }
    }
    SetHasWeapon(0, true);
    SelectWeapon(0);
}

void ShooterLoadout::TakeOutStartWeapon() {
    const int s = owner_.SkipNumberOfDemoWeapons;
    const int c = KDR_Constants::CurrenlySelectedObject();
    SaveStore& store = owner_.world().store();
    // Menu object c sits at list entry s + c + 1: with s = 2 and c = 1 that is entry 4. It is
    // given even when a free weapon is taken out below.
    SetHasWeapon(s + c + 1, true);
    const bool fromMenu =
        store.LoadBool(ProgressKeys::USING_OBJECT_FROM_MENU, ProgressKeys::kUsingObjectFromMenuDefault);
    // StoredFreeWeapon returns an offset counted like c, so both cases share the same shift. A
    // stored offset of 3 with s = 2 selects entry 6.
    const int w = fromMenu ? c : StoredFreeWeapon(c);
    SelectWeapon(w + s + 1);
    Log::Info("__Current Weaopn in Start fuction is  " + std::to_string(s + c + 1));

    KDR_DataContainerFromMenu* container = KDR_DataContainerFromMenu::instance().get();
    // By now the start weapon is already given and selected, so a missing container costs only the
    // extra unlocked weapons.
    if (!owner_.GiveAllUnlockedWeapons || !container) return;
    const int count = static_cast<int>(container->PlayerSelectables.size());
    for (int i = 0; i < count; ++i) {
        const bool locked = store.LoadBool(ProgressKeys::ObjectLockKey(i), ProgressKeys::kObjectLockDefaultInLevel);
        Log::Info("__weaon number " + std::to_string(i) + "   " + (locked ? "True" : "False"));
        if (!locked) {
            Log::Info("__" + std::to_string(i + s + 1) + " Have Wapon == true");
            SetHasWeapon(s + i + 1, true);
        }
    }
}

int ShooterLoadout::StoredFreeWeapon(int menuObject) {
    // The stored offset, not only this run's: a new run on the same save must take out the
    // free weapon the stored flag speaks of.
    SaveStore& store = owner_.world().store();
    const int s = owner_.SkipNumberOfDemoWeapons;
    if (store.HasKey(ProgressKeys::FREE_WEAPON_INDEX)) {
        const int offset = store.LoadInt(ProgressKeys::FREE_WEAPON_INDEX);
        WeaponList* list = PlayerWeapons();
        Weapon* weapon = list ? list->WeaponAt(offset + s + 1) : nullptr;
        auto* kind = weapon ? weapon->gameObject().GetComponent<KDR_WeaponBehavior>() : nullptr;
        // The same test as in HandOutFreeWeapons, so a weapon accepted here is already owned if
        // that ran first. The run's FreeWeaponIndex changes only on this path.
        if (kind && kind->IsWeaponAvailableforFree) {
            KDR_Shooter_GamePlayManager::FreeWeaponIndex() = offset;
            return offset;
        }
        Log::Warning("KDR_Shooter_GamePlayManager: the stored free weapon " + std::to_string(offset) +
                     " is no free weapon of this level; taking out the menu's object");
    } else {
        // A save from before the offset was stored: the flag names no weapon.
        Log::Warning(
            "KDR_Shooter_GamePlayManager: no free weapon stored with USING_OBJECT_FROM_MENU false; "
            "taking out the menu's object");
    }
    return menuObject;
}

void ShooterLoadout::PutAway() {
    if (WeaponList* list = PlayerWeapons()) {
        for (int i = 0; i < list->Count(); ++i)
            if (Weapon* w = list->WeaponAt(i)) w->haveWeapon = false;
    }
    SetHasWeapon(0, true);
    SelectWeapon(0);
}

// A missing list or entry is logged and otherwise ignored, whereas SelectWeapon does nothing
// silently when there is no list.
void ShooterLoadout::SetHasWeapon(int index, bool has) {
    WeaponList* list = PlayerWeapons();
    Weapon* w = list ? list->WeaponAt(index) : nullptr;
    if (!w) {
        Log::Warning("KDR_Shooter_GamePlayManager: no weapon at list entry " + std::to_string(index));
        return;
    }
    w->haveWeapon = has;
}

void ShooterLoadout::SelectWeapon(int index) {
    if (WeaponList* list = PlayerWeapons()) list->StartSelectWeapon(index);
}

}  // namespace sk
