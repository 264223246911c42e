#include "level_flow/kdr_ai_spawn_poin_sensor.h"

#include <algorithm>

#include "level_flow/kdr_general_game_play_manager.h"
#include "level_flow/kdr_genral_random_spawn_point.h"
#include "platform/kits/sensor/range_sensor.h"
#include "platform/reflect/type_registry.h"

namespace sk {

namespace {
const Color kGreen{0, 1, 0, 1};
const Color kRed{1, 0, 0, 1};

// A null target or an object without the marker component is passed over, so callers need not
// check.
void Colour(GameObject* target, Color c) {
    if (!target) return;
    if (auto* marker = target->GetComponent<KDR_Genral_RandomSpawnPoint>()) marker->GizmosColor = c;
}

// Erases every entry for the target, so an object that was added twice is gone after one call.
void Remove(std::vector<Ref<GameObject>>& list, GameObject* target) {
    std::erase_if(list, [target](const Ref<GameObject>& r) { return r.get() == target; });
}
}  // namespace

void KDR_AISpawnPoinSensor::Start() {
    AISpawnPoinSensor = gameObject().GetComponent<RangeSensor>();
    if (auto* m = KDR_General_GamePlayManager::instance().get()) m->RandomStartPointForAICars.clear();
    if (AISpawnPoinSensor) StartSequence(PulseLoop());
}

Sequence KDR_AISpawnPoinSensor::PulseLoop() {
    while (true) {
        // The sensor is fetched again on each turn; an empty reference skips the pulse but does
        // not end the loop.
        if (RangeSensor* s = AISpawnPoinSensor.get()) s->Pulse();
        co_await WaitSeconds(kPulseSeconds);
    }
}

void KDR_AISpawnPoinSensor::DectectedBySensor(GameObject* Target) {
    KDR_General_GamePlayManager* m = KDR_General_GamePlayManager::instance().get();
    if (!m) return;
    m->RandomStartPointForAICars.push_back(Target);
    Colour(Target, kGreen);
    RangeSensor* sensor = RangeSensor::reporting() ? RangeSensor::reporting() : AISpawnPoinSensor.get();
    if (!sensor) return;
    const Vector3 here = transform().position();
    for (const Ref<GameObject>& seen : sensor->detected()) {
        GameObject* go = seen.get();
        if (!go) continue;
        if (Vector3::Distance(go->transform().position(), here) < kTooCloseDistance) {
            Remove(m->RandomStartPointForAICars, go);
            Colour(go, kRed);
        } else {
            Colour(go, kGreen);
        }
    }
}

void KDR_AISpawnPoinSensor::RemovedFromDection(GameObject* Target) {
    if (auto* m = KDR_General_GamePlayManager::instance().get()) Remove(m->RandomStartPointForAICars, Target);
    Colour(Target, kRed);
}

void KDR_AISpawnPoinSensor::Describe(TypeBuilder<KDR_AISpawnPoinSensor>& t) {
    t.About("Keeps the list of start points the chasing cars' range sensor detects.");
    t.Op("DectectedBySensor", &KDR_AISpawnPoinSensor::DectectedBySensor)
        .Op("RemovedFromDection", &KDR_AISpawnPoinSensor::RemovedFromDection);
}

}  // namespace sk
