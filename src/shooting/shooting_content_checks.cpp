/*
 * Checks the shooting content for levels whose wave could not be fought. One check looks for
 * played levels with an empty enemy list, the other for levels whose spawn points all lie too far
 * from the player. Both start from each wave spawner, find its scene and go through the levels
 * played there, reporting problems to the ContentChecker. They share no state, so their order does
 * not matter.
 */
#include "shooting/shooting_content_checks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/kdr_data_container_from_menu.h"
#include "core/level_info.h"
#include "level_flow/kdr_level_manager.h"
#include "level_select/mode_selection.h"
#include "platform/content/content_check.h"
#include "platform/kits/shooter/player_controller.h"
#include "platform/reflect/type_registry.h"
#include "shooting/kdr_npc_spawning_system.h"
#include "shooting/kdr_sensore.h"
#include "shooting/kdr_spawnpoint.h"

namespace sk {

namespace {

// The wave spawner of a scene draws each enemy from its level's NPCSToSpawn: every level of the
// modes that scene plays needs at least one enemy template.
void CheckEnemyTemplates(ContentChecker& c) {
    // Maps each level asset to its place in the content, so that an error can point at the level
    // itself instead of at the container that refers to it.
    std::map<const KDR_LevelInfo*, const ContentChecker::Site*> sites;
    for (auto [level, at] : c.Assets<KDR_LevelInfo>()) sites[level] = at;
    // A level may be reached through several spawners, modes or containers; this set keeps it to
    // one error.
    std::set<const KDR_LevelInfo*> reported;
    for (auto [spawner, at] : c.Components<KDR_NPC_Spawning_System>()) {
        const int scene = c.SceneOf(*at);
        if (scene < 0) continue;
        for (int m : ModesPlayedInScene(c, scene))
            for (auto [container, cat] : c.Components<KDR_DataContainerFromMenu>()) {
                // A scene's mode number need not exist in every container, so it is checked
                // against this one's list before it is used as an index.
                if (m < 0 || static_cast<size_t>(m) >= container->modeBaseLevelInfos.size()) continue;
                const auto& levels = container->modeBaseLevelInfos[static_cast<size_t>(m)].LevelInfo;
                for (size_t i = 0; i < levels.size(); ++i) {
                    const KDR_LevelInfo* level = levels[i].get();
                    // The order matters: the null test guards the access after it, and the insert
                    // runs last, so only levels with an empty list are remembered as reported.
                    if (!level || !level->levelInfoForShootingGames.NPCSToSpawn.empty() ||
                        !reported.insert(level).second)
                        continue;
                    auto it = sites.find(level);
                    // A copy, because the path is extended below and the checker's own site must
                    // stay as it is. A level that is not found among the assets is reported at its
                    // container.
                    ContentChecker::Site where = it != sites.end() ? *it->second : *cat;
                    where.jsonPath += "/levelInfoForShootingGames";
                    c.Error(where, "NPCSToSpawn",
                            "the list NPCSToSpawn must not be empty: level " + std::to_string(i + 1) + " of mode " +
                                std::to_string(m) + " is played in scene " + std::to_string(scene) + " (" +
                                c.sceneName(scene) + "), whose wave spawns from it");
                }
            }
    }
}

// Results follow the order of the roots, which decides the sensor and player that callers take
// with front().
template <class T>
std::vector<T*> InScene(const std::vector<GameObject*>& roots) {
    std::vector<T*> out;
    for (GameObject* r : roots)
        for (T* t : r->GetComponentsInChildren<T>(true)) out.push_back(t);
    return out;
}

// Rounds to a whole number for messages, halves away from zero: 12.5 gives "13". The value must be
// finite.
std::string Units(double d) { return std::to_string(static_cast<long long>(std::llround(d))); }

// A spawn point becomes available when the player's sensor finds it, within the sensor's outer
// radius of the player; in a level's time the player walks at most moveSpeed times that far
// from the start. A point beyond both can never be used, and a level with no other point can
// never spawn an enemy, so never be cleared.
void CheckSpawnPointsCanBeReached(ContentChecker& c) {
    for (auto [spawner, at] : c.Components<KDR_NPC_Spawning_System>()) {
        const int scene = c.SceneOf(*at);
        if (scene < 0) continue;
        const std::vector<GameObject*> roots = c.SceneRoots(scene);
        const auto sensors = InScene<KDR_Sensore>(roots);
        const auto players = InScene<PlayerController>(roots);
        // Without a sensor or a player there is no start or speed to measure with, so the scene is
        // passed over.
        if (sensors.empty() || players.empty()) continue;
        const KDR_Sensore& sensor = *sensors.front();
        // Distances are measured from the sensor's placed position, which stands for the player's
        // start.
        const Vector3 start = sensor.transform().position();
        // A negative speed counts as standing still, so it cannot shrink the reach below the
        // sensor's radius.
        const float speed = std::max(0.0f, players.front()->moveSpeed);
        std::vector<KDR_Spawnpoint*> scenePoints = InScene<KDR_Spawnpoint>(roots);
        const auto managers = InScene<KDR_Level_Manager>(roots);

        struct Far {
            const KDR_Spawnpoint* point;
            double distance;
            bool reachedSomewhere = false;
        };
        std::vector<Far> far;  // the scene's own points, and whether any level reaches them
        for (KDR_Spawnpoint* p : scenePoints) far.push_back({p, Vector3::Distance(p->transform().position(), start)});
        bool anyLevel = false, failed = false;
        for (const PlayedLevel& played : LevelsPlayedInScene(c, scene)) {
            anyLevel = true;
            const int minutes = played.level->levelInfoForShootingGames.MissionCompletionTimeInMinutes;
            // With a radius of 40, a speed of 5 and 2 minutes the reach is 40 + 5 * 60 * 2 = 640
            // units. Zero or negative minutes leave the radius alone. Distances are straight
            // lines, so this is an upper bound: a point within it may still be blocked by walls.
            const double reach = sensor.OuterRadious + static_cast<double>(speed) * 60.0 * std::max(0, minutes);
            // A fresh copy for each level, since scenery points belong to one level and must not
            // count for the next.
            std::vector<const KDR_Spawnpoint*> points(scenePoints.begin(), scenePoints.end());
            // The level's scenery is placed at the origin and may bring spawn points of its own.
            for (const KDR_Level_Manager* m : managers)
                if (m->LoadFromResources)
                    if (GameObject* scenery =
                            c.Template(KDR_Level_Manager::SceneryPath(m->ResourceFolderName, played.number)))
                        for (KDR_Spawnpoint* p : scenery->GetComponentsInChildren<KDR_Spawnpoint>(true))
                            points.push_back(p);
            const KDR_Spawnpoint* nearest = nullptr;
            // Stays infinite when there are no points, so the level fails the test below and
            // nearest stays null. The message then takes its other branch and never rounds
            // infinity.
            double best = std::numeric_limits<double>::infinity();
            for (const KDR_Spawnpoint* p : points) {
                const double d = Vector3::Distance(p->transform().position(), start);
                if (d < best) {
                    best = d;
                    nearest = p;
                }
            }
            // Marks the scene's own points for the warnings after the loop; a point needs only one
            // level that reaches it.
            for (Far& f : far)
                if (f.distance <= reach) f.reachedSomewhere = true;
            // A point exactly at the reach counts as reachable, as in the loop above.
            if (best <= reach) continue;
            failed = true;
            c.Error(*at, "",
                    "level " + std::to_string(played.number) + " of mode " + std::to_string(played.mode) +
                        " can never spawn an enemy: " +
                        (nearest ? "its nearest spawn point, " + nearest->gameObject().path() + ", is " + Units(best) +
                                       " units from the player's start, beyond the sensor's " +
                                       Units(sensor.OuterRadious) + " and the " + Units(reach - sensor.OuterRadious) +
                                       " the player can walk in its " + std::to_string(minutes) + " minutes"
                                 : std::string("the scene and its scenery have no spawn point")));
        }
        // With no level played, every point would look unused, and after an error the distance is
        // already reported, so the warnings are left out in both cases.
        if (!anyLevel || failed) continue;
        // Only the scene's own points are warned about; points from scenery only help their level
        // pass.
        for (const Far& f : far)
            if (!f.reachedSomewhere)
                c.Warning(*at, "",
                          "spawn point " + f.point->gameObject().path() + " is " + Units(f.distance) +
                              " units from the player's start: no level gives the time to come within the sensor's " +
                              Units(sensor.OuterRadious) + " of it, so it is never used");
    }
}

}  // namespace

// The check functions are local to this source file, so a new one takes effect only once it is
// added here.
void AddShootingContentChecks(TypeRegistry& r) {
    r.AddContentCheck("levels of a wave have enemies to spawn", CheckEnemyTemplates);
    r.AddContentCheck("spawn points the player's sensor can reach", CheckSpawnPointsCanBeReached);
}

}  // namespace sk
