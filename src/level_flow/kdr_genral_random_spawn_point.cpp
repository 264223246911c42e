/*
 * Adds its own object to the driving manager's list of open-world start points when it starts, and
 * hides its arrow.
 */
#include "level_flow/kdr_genral_random_spawn_point.h"

#include "level_flow/kdr_general_game_play_manager.h"
#include "platform/reflect/type_registry.h"

namespace sk {

void KDR_Genral_RandomSpawnPoint::Start() {
    // Without a manager the point stays unlisted, but the arrow is still hidden. Entries follow
    // the order in which the points start, so a position in the list doesn't identify a particular
    // point.
    if (auto* m = KDR_General_GamePlayManager::instance().get())
        m->RandomStartPointForOpenWorld.push_back(&gameObject());
    if (GameObject* arrow = Arrow.get()) arrow->SetActive(false);
}

void KDR_Genral_RandomSpawnPoint::Describe(TypeBuilder<KDR_Genral_RandomSpawnPoint>& t) {
    t.About("A candidate start point of a driving level.");
    t.Field("GizmosColor", &KDR_Genral_RandomSpawnPoint::GizmosColor)
        .Doc("Colour of the editor guide; turned green or red as the chasing cars' sensor finds or loses it.")
        .Field("GizmosSize", &KDR_Genral_RandomSpawnPoint::GizmosSize)
        .Doc("Radius of the editor guide.", Unit::Metres)
        .Field("Arrow", &KDR_Genral_RandomSpawnPoint::Arrow)
        .Doc("A marker switched off on the first frame; optional.");
}

}  // namespace sk
