#include "level_flow/kdr_genral_random_spawn_point.h"

#include "level_flow/kdr_general_game_play_manager.h"
#include "platform/reflect/type_registry.h"

namespace sk {

void KDR_Genral_RandomSpawnPoint::Start() {
    if (auto* m = KDR_General_GamePlayManager::instance().get())
        m->RandomStartPointForOpenWorld.push_back(&gameObject());
    if (GameObject* arrow = Arrow.get()) arrow->SetActive(false);
}

void KDR_Genral_RandomSpawnPoint::Describe(TypeBuilder<KDR_Genral_RandomSpawnPoint>& t) {
    t.Field("GizmosColor", &KDR_Genral_RandomSpawnPoint::GizmosColor)
        .Field("GizmosSize", &KDR_Genral_RandomSpawnPoint::GizmosSize)
        .Field("Arrow", &KDR_Genral_RandomSpawnPoint::Arrow);
}

}  // namespace sk
