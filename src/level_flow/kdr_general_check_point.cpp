/*
 * Records in the level's manager which checkpoint object the vehicle reached last. Start stores
 * the one marked as first, then each entry by the player's vehicle overwrites it, so driving back
 * through an earlier checkpoint makes that one current again.
 */
#include "level_flow/kdr_general_check_point.h"

#include "level_flow/driving_layers.h"
#include "level_flow/kdr_general_game_play_manager.h"
#include "platform/kits/feedback/feedback_player.h"
#include "platform/reflect/type_registry.h"

namespace sk {

void KDR_General_CheckPoint::Start() {
    // Needs the manager's Awake to have run, as that sets instance(); if several are marked first,
    // the last Start wins.
    if (isFirstCheckPoint)
        if (auto* m = KDR_General_GamePlayManager::instance().get()) m->CheckPoint = &gameObject();
}

void KDR_General_CheckPoint::OnTriggerEnter(Collider& other) {
    if (!IsPlayerVehicle(other)) return;
    if (auto* m = KDR_General_GamePlayManager::instance().get()) m->CheckPoint = &gameObject();
    // This CheckPoint is the feedback to play, unlike the manager's field of the same name, which
    // holds the object.
    if (FeedbackPlayer* f = CheckPoint.get()) f->PlayFeedbacks();
}

void KDR_General_CheckPoint::Describe(TypeBuilder<KDR_General_CheckPoint>& t) {
    t.About("A checkpoint of a driving level, passed when the vehicle enters its trigger.");
    t.Field("isFirstCheckPoint", &KDR_General_CheckPoint::isFirstCheckPoint)
        .Doc("The level starts at this checkpoint.")
        .Field("CheckPoint", &KDR_General_CheckPoint::CheckPoint)
        .Doc("Feedback played when the vehicle passes; optional.")
        .Check([](const KDR_General_CheckPoint& c, const ContentProblem& problem) {
            if (!HasTriggerVolume(c.gameObject()))
                problem("", "a checkpoint needs a trigger volume (a collider with isTrigger) on its object");
        });
}

}  // namespace sk
