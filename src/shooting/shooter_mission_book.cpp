#include "shooting/shooter_mission_book.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/kdr_data_container_from_menu.h"
#include "shooting/kdr_shooter_game_play_manager.h"

namespace sk {

void ShooterMissionBook::Open() {
    MissionFinshInTimeStatus = true;
    MissionNoDamageToPlayerStatus = true;
    // Holds until the player hurts an enemy with a weapon that is not a melee weapon.
    MissionUseOnlyMelleWeaponStatus = true;
}

int ShooterMissionBook::CountHeadShot() {
    const int c = ++headShortCount;
    const auto& s = owner_.Settings();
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

std::vector<StoreEntry> ShooterMissionBook::StarsEarned() const {
    KDR_DataContainerFromMenu* container = KDR_DataContainerFromMenu::instance().get();
    std::vector<StoreEntry> stars;
    if (!container) return stars;
    auto secure = [&](int star) {
        std::optional<StoreEntry> e = container->StarToSecure(star);
        if (e && std::none_of(stars.begin(), stars.end(), [&](const StoreEntry& s) { return s.key == e->key; }))
            stars.push_back(*e);
    };
    secure(1);
    if (MissionFinshInTimeStatus) secure(2);
    const auto& s = owner_.Settings();
    if ((s.MissionHeadShot && MissionHeadShotStatus) || (s.MissionNoDamageToPlayer && MissionNoDamageToPlayerStatus) ||
        (s.MissionUseOnlyMelleWeapon && MissionUseOnlyMelleWeaponStatus) ||
        (s.MissionKillAllWithHeadShot && MissionAllHeadShotStatus))
        secure(3);
    return stars;
}

void ShooterMissionBook::Report(TraceFields& line, int kills, float damageTaken) const {
    line["kills"] = kills;
    line["headShots"] = headShortCount;
    line["damageTaken"] = damageTaken;
    const auto& s = owner_.Settings();
    const bool passed = line["outcome"] == "passed";
    TraceFields missions = TraceFields::array();
    missions.push_back({{"mission", "clear the wave"}, {"done", passed}});
    missions.push_back({{"mission", "finish in " + std::to_string(s.MissionCompletionTimeInMinutes) + " min"},
                        {"done", passed && MissionFinshInTimeStatus}});
    if (s.MissionHeadShot)
        missions.push_back({{"mission", std::to_string(s.HeadShortsRequired) +
                                            (s.HeadShortsRequired == 1 ? " head shot" : " head shots")},
                            {"done", passed && MissionHeadShotStatus}});
    if (s.MissionNoDamageToPlayer)
        missions.push_back({{"mission", "take no damage"}, {"done", passed && MissionNoDamageToPlayerStatus}});
    if (s.MissionUseOnlyMelleWeapon)
        missions.push_back({{"mission", "melee weapons only"}, {"done", passed && MissionUseOnlyMelleWeaponStatus}});
    if (s.MissionKillAllWithHeadShot)
        missions.push_back({{"mission", "every kill a head shot"}, {"done", passed && MissionAllHeadShotStatus}});
    line["missions"] = std::move(missions);
}

}  // namespace sk
