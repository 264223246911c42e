// The mission side of the shooting level manager: head-shot counting, damage, time-up, and the
// stars recorded when the wave is cleared.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/kdr_data_container_from_menu.h"
#include "level_flow/kdr_general_gui_manager.h"
#include "platform/engine/world.h"
#include "platform/kits/feedback/haptics.h"
#include "platform/ui/text.h"
#include "shooting/kdr_shooter_game_play_manager.h"

namespace sk {

int KDR_Shooter_GamePlayManager::WaveTotal() const {
    return KDR_LevelInfo ? KDR_LevelInfo->SigleWaveSettings.TotalNumberOfEnemiesToSpawn : 0;
}

void KDR_Shooter_GamePlayManager::ShowHeadShotCounter(int target) {
    // Target first, count second: "5/0".
    if (HeadShortCount) HeadShortCount->text = std::to_string(target) + "/" + std::to_string(headShortCount);
}

// The count is raised first, so every test below already includes this hit. The position is not
// used; the overload taking an object only converts to it.
void KDR_Shooter_GamePlayManager::AncounteredHeadShot(Vector3) {
    Haptics::Haptic(HapticTypes::HeavyImpact);
    const int c = ++headShortCount;
    const auto& s = Settings();
    // The label stops at the target: with 5 required, the fifth head shot writes "5/5" and a sixth
    // leaves it alone.
    if (c <= s.HeadShortsRequired && s.MissionHeadShot) ShowHeadShotCounter(s.HeadShortsRequired);
    // This is recorded even when the level does not set the mission; the end check pairs it with
    // the setting.
    if (c == s.HeadShortsRequired) MissionHeadShotStatus = true;
    const int total = WaveTotal();
    // With both head-shot missions set, this later write wins: 5 required, a wave of 12 and a
    // third head shot leave "12/3" on the label.
    if (c <= total && s.MissionKillAllWithHeadShot) ShowHeadShotCounter(total);
    if (c == total && s.MissionKillAllWithHeadShot) {
        ShowHeadShotCounter(total);
        MissionAllHeadShotStatus = true;
    }
}

void KDR_Shooter_GamePlayManager::AncounteredHeadShot(GameObject* hitPart) {
    AncounteredHeadShot(hitPart ? hitPart->transform().position() : Vector3{});
}

// Unlike PlayerTakeDamage, this clears the flag only when the level sets the mission. The third
// star comes out the same either way, since the end check reads the flag together with that
// setting.
void KDR_Shooter_GamePlayManager::PlayerGotDamage() {
    if (Settings().MissionNoDamageToPlayer) MissionNoDamageToPlayerStatus = false;
}

void KDR_Shooter_GamePlayManager::PlayerTakeDamage() { MissionNoDamageToPlayerStatus = false; }

// Running out of time does not end the level here; it only withholds the second star at the end
// check.
void KDR_Shooter_GamePlayManager::TimeUp() { MissionFinshInTimeStatus = false; }

void KDR_Shooter_GamePlayManager::EnemyDamagedByPlayer(bool melee) {
    if (!melee) MissionUseOnlyMelleWeaponStatus = false;
}

void KDR_Shooter_GamePlayManager::Secured3rdStar() {
    KDR_DataContainerFromMenu* container = KDR_DataContainerFromMenu::instance.get();
    if (container && !container->ReturnStar3Status()) container->Star3Secured();
}

void KDR_Shooter_GamePlayManager::CheckMissionsAtTheEndWhenAllEnemiesDie() {
    KDR_DataContainerFromMenu* container = KDR_DataContainerFromMenu::instance.get();
    KDR_General_GUI_Manager* gui = KDR_General_GUI_Manager::instance.get();
    // A level already failed (the player died while the last kill was being counted) earns
    // nothing: no star, and no pass over the failed screen.
    if (gui && gui->LevelEnded()) return;

    // The stars earned, each at most once, saved with the pass they belong to.
    std::vector<StoreEntry> stars;
    // Collects instead of saving, so that the stars and the pass can go out together. A star for
    // which the container returns no entry is skipped, and so is one whose key is already in the
    // list.
    auto secure = [&](int star) {
        if (!container) return;
        std::optional<StoreEntry> e = container->StarToSecure(star);
        if (e && std::none_of(stars.begin(), stars.end(), [&](const StoreEntry& s) { return s.key == e->key; }))
            stars.push_back(*e);
    };
    secure(1);
    if (MissionFinshInTimeStatus) {
        secure(2);
        if (gui) gui->StopCounter();
    }

    const auto& s = Settings();
    // One fulfilled mission is enough for the third star. Each flag counts only beside its
    // setting, so a level without the no-damage mission gives nothing for an unhurt player.
    if ((s.MissionHeadShot && MissionHeadShotStatus) || (s.MissionNoDamageToPlayer && MissionNoDamageToPlayerStatus) ||
        (s.MissionUseOnlyMelleWeapon && MissionUseOnlyMelleWeaponStatus) ||
        (s.MissionKillAllWithHeadShot && MissionAllHeadShotStatus))
        secure(3);

    // With no GUI manager there is no pass to attach the stars to, so they go straight to the
    // store in one call. Otherwise each must be handed over before LevelPassed.
    if (!gui) {
        World::Current().store().SaveTogether(stars);
        return;
    }
    for (const StoreEntry& e : stars) gui->SaveWithOutcome(e);
    gui->LevelPassed();
}

}  // namespace sk
