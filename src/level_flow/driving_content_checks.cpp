#include "level_flow/driving_content_checks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "core/level_info.h"
#include "level_flow/driving_missions.h"
#include "level_flow/kdr_general_finish_point.h"
#include "level_select/mode_selection.h"
#include "platform/content/content_check.h"
#include "platform/kits/car/car_controller.h"
#include "platform/reflect/type_registry.h"

namespace sk {

namespace {

// The engine stops pulling at maxSpeed, so in a level's time the car covers at most maxSpeed
// times that; a finish farther from the car than that cannot be reached in the level at all,
// whatever the route.
void CheckFinishCanBeReached(ContentChecker& c) {
    for (auto [missions, at] : c.Components<DrivingMissions>()) {
        const int scene = c.SceneOf(*at);
        const CarController* car = missions->Car.get();
        const KDR_General_FinishPoint* finish = missions->Finish.get();
        if (scene < 0 || !car || !finish) continue;
        const double distance = Vector3::Distance(car->transform().position(), finish->transform().position());
        const double speed = std::max(0.0f, car->maxSpeed);
        std::map<int, std::string> levels;  // by mode: "1, 2, 3"
        int count = 0, minutes = 0;
        for (const PlayedLevel& played : LevelsPlayedInScene(c, scene)) {
            const int m = played.level->levelInfoForShootingGames.MissionCompletionTimeInMinutes;
            if (speed * 60.0 * std::max(0, m) >= distance) continue;
            std::string& list = levels[played.mode];
            list += (list.empty() ? "" : ", ") + std::to_string(played.number);
            ++count;
            minutes = std::max(minutes, m);
        }
        if (count == 0) continue;
        std::string which;
        for (const auto& [mode, list] : levels)
            which += (which.empty() ? "" : "; ") + list + " of mode " + std::to_string(mode);
        c.Error(*at, "Finish",
                "the finish " + finish->gameObject().path() + " is " +
                    std::to_string(static_cast<long long>(std::llround(distance))) + " units from the car " +
                    car->gameObject().path() + ": at its maxSpeed of " + std::to_string(static_cast<long long>(speed)) +
                    " a second no run of level" + (count == 1 ? " " : "s ") + which + " reaches it in " +
                    (count == 1 ? "its " : "their ") + std::to_string(minutes) + " minutes" +
                    (count == 1 ? "" : " or fewer"));
    }
}

}  // namespace

void AddDrivingContentChecks(TypeRegistry& r) {
    r.AddContentCheck("the car can reach the finish in a level's time", CheckFinishCanBeReached);
}

}  // namespace sk
