/*
 * Keeps the score of a level's missions while it is played and turns it into stars and record
 * lines at the end. Open sets the missions that hold until broken, the event methods then clear or
 * complete statuses, and StarsEarned and Report only read them. No status is tied to the level's
 * settings everywhere, so the readers check whether the level has a mission before they count its
 * status.
 */
#include "shooting/shooter_mission_book.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "core/kdr_data_container_from_menu.h"
#include "shooting/kdr_shooter_game_play_manager.h"

namespace sk {

// Touches only the statuses that start out true; the head-shot count and its two statuses keep
// their values.
void ShooterMissionBook::Open() {
    MissionFinshInTimeStatus = true;
    MissionNoDamageToPlayerStatus = true;
    // Holds until the player hurts an enemy with a weapon that is not a melee weapon.
    MissionUseOnlyMelleWeaponStatus = true;
}

int ShooterMissionBook::CountHeadShot() {
    const int c = ++headShortCount;
    const auto& s = owner_.Settings();
    // The count rises by one per call, so equality is met once and the status then stays set. With
    // 3 required, the third head shot sets it and a fourth changes nothing.
    if (c == s.HeadShortsRequired) MissionHeadShotStatus = true;
    if (c == owner_.WaveTotal() && s.MissionKillAllWithHeadShot) MissionAllHeadShotStatus = true;
    return c;
}

void ShooterMissionBook::PlayerDamaged() {
    if (owner_.Settings().MissionNoDamageToPlayer) MissionNoDamageToPlayerStatus = false;
}

void ShooterMissionBook::PlayerTookDamage() { MissionNoDamageToPlayerStatus = false; }

void ShooterMissionBook::TimeUp() { MissionFinshInTimeStatus = false; }

void ShooterMissionBook::EnemyDamaged(bool melee) {
    if (!melee) MissionUseOnlyMelleWeaponStatus = false;
}

// The first star is asked for without any test, so call this only for a cleared wave. The entries
// are returned, not stored here, and without a container the list is empty.
std::vector<StoreEntry> ShooterMissionBook::StarsEarned() const {
    KDR_DataContainerFromMenu* container = KDR_DataContainerFromMenu::instance().get();
    std::vector<StoreEntry> stars;
    if (!container) return stars;
    auto secure = [&](int star) {
        std::optional<StoreEntry> e = container->StarToSecure(star);
        // Two stars may yield the same store key; only the first entry with a key is kept.
        if (e && std::none_of(stars.begin(), stars.end(), [&](const StoreEntry& s) { return s.key == e->key; }))
            stars.push_back(*e);
    };
    secure(1);
    if (MissionFinshInTimeStatus) secure(2);
    const auto& s = owner_.Settings();
    // Each setting is tested with its status because a status such as no damage can still be true
    // in a level without that mission. Several missions done still earn one third star.
    if ((s.MissionHeadShot && MissionHeadShotStatus) || (s.MissionNoDamageToPlayer && MissionNoDamageToPlayerStatus) ||
        (s.MissionUseOnlyMelleWeapon && MissionUseOnlyMelleWeaponStatus) ||
        (s.MissionKillAllWithHeadShot && MissionAllHeadShotStatus))
        secure(3);
    return stars;
}

void ShooterMissionBook::Report(observed::LevelReport& report, int kills, float damageTaken) const {
    report.kills = kills;
    report.headShots = headShortCount;
    report.damageTaken = damageTaken;
    const auto& s = owner_.Settings();
    // Missions that hold until broken are still true when a level is lost early, so each line
    // below also requires a pass. A level lost in its first minute is not recorded as finished in
    // time.
    const bool passed = report.passed();
    std::vector<observed::LevelMission>& missions = report.missions.emplace();
    missions.push_back({"clear the wave", passed});
    missions.push_back(
        {"finish in " + std::to_string(s.MissionCompletionTimeInMinutes) + " min", passed && MissionFinshInTimeStatus});
    if (s.MissionHeadShot)
        missions.push_back(
            {std::to_string(s.HeadShortsRequired) + (s.HeadShortsRequired == 1 ? " head shot" : " head shots"),
             passed && MissionHeadShotStatus});
    if (s.MissionNoDamageToPlayer) missions.push_back({"take no damage", passed && MissionNoDamageToPlayerStatus});
    if (s.MissionUseOnlyMelleWeapon)
        missions.push_back({"melee weapons only", passed && MissionUseOnlyMelleWeaponStatus});
    if (s.MissionKillAllWithHeadShot)
        missions.push_back({"every kill a head shot", passed && MissionAllHeadShotStatus});
}

}  // namespace sk
