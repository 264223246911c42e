#include "shooting/kdr_weapon_behavior.h"

#include <string>

#include "core/progress_keys.h"
#include "level_flow/kdr_general_gui_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/kits/shooter/camera_control.h"
#include "platform/kits/shooter/weapon_list.h"
#include "platform/render/camera.h"
#include "platform/reflect/type_registry.h"
#include "shooting/kdr_shooter_game_play_manager.h"

namespace sk {

namespace {

// The player's list: the one the main camera names, else the one this weapon hangs under.
WeaponList* ListOf(const GameObject& weapon) {
    if (Camera* cam = Camera::main())
        if (auto* cc = cam->gameObject().GetComponent<CameraControl>())
            if (WeaponList* list = cc->weaponList(); list && list->IndexOf(&weapon) >= 0) return list;
    return weapon.GetComponentInParent<WeaponList>();
}

}  // namespace

void KDR_WeaponBehavior::OnEnable() {
    if (!KDR_General_GUI_Manager::GameStarted()) return;
    WeaponList* list = ListOf(gameObject());
    const int i = list ? list->IndexOf(&gameObject()) : -1;
    Log::Info("__Index of this weapon is  " + std::to_string(i));
    // A weapon outside the list has no index to remember.
    if (i < 0) return;
    SaveStore& store = world().store();
    if (IsWeaponAvailableforFree) {
        const auto& manager = KDR_Shooter_GamePlayManager::Instance();
        const int skip =
            manager ? manager->SkipNumberOfDemoWeapons : KDR_Shooter_GamePlayManager::kDefaultSkipNumberOfDemoWeapons;
        KDR_Shooter_GamePlayManager::FreeWeaponIndex() = i - skip - 1;
        // The flag outlives the run, so the weapon it points at must too.
        store.SaveInt(ProgressKeys::FREE_WEAPON_INDEX, KDR_Shooter_GamePlayManager::FreeWeaponIndex());
        store.SaveBool(ProgressKeys::USING_OBJECT_FROM_MENU, false);
    } else {
        store.SaveBool(ProgressKeys::USING_OBJECT_FROM_MENU, true);
    }
}

void KDR_WeaponBehavior::Describe(TypeBuilder<KDR_WeaponBehavior>& t) {
    t.About("On each of the player's weapons: records whether a free weapon or the chosen one is in hand.");
    t.Field("IsWeaponAvailableforFree", &KDR_WeaponBehavior::IsWeaponAvailableforFree)
        .Doc("Every player may use the weapon without owning it (weapons found in levels).");
}

}  // namespace sk
