// The bot's weapon: what the level's third mission asks for, as the start screen tells the player.
#include "app/autoplay.h"

#include "platform/kits/shooter/camera_control.h"
#include "platform/kits/shooter/weapon.h"
#include "platform/kits/shooter/weapon_list.h"
#include "platform/render/camera.h"
#include "shooting/kdr_npc_spawning_system.h"

namespace sk {

bool Autoplay::MeleeOnlyLevel() const {
    const auto& spawner = KDR_NPC_Spawning_System::Instance();
    return spawner && spawner->Current_LevelInfo &&
           spawner->Current_LevelInfo->levelInfoForShootingGames.MissionUseOnlyMelleWeapon;
}

// On a melee-only level a melee weapon, taken out again whenever the level or a pickup hands
// the player a gun (before the gun is out); elsewhere the last gun of the list the player owns
// (the menu's object comes last) rather than a knife left in hand from such a level.
bool Autoplay::HoldWeaponForLevel(CameraControl* control) {
    WeaponList* list = control ? control->weaponList() : nullptr;
    if (!list) return false;
    const int coming = list->selectingIndex();
    const Weapon* held = list->WeaponAt(coming >= 0 ? coming : list->currentWeaponIndex);
    const bool melee = meleeLevel_;
    if (held && held->melee == melee) return false;
    int choice = -1;
    for (int i = 0; i < list->Count(); ++i) {
        const Weapon* w = list->WeaponAt(i);
        if (!w || !w->haveWeapon || w->melee != melee) continue;
        choice = i;
        if (melee) break;  // the first melee weapon; the last gun
    }
    if (choice < 0 || choice == coming) return false;
    list->StartSelectWeapon(choice);
    return true;
}

}  // namespace sk
