/*
 * Decides when the vehicle has crossed the finish in the right direction. The pillar boxes turn
 * trigger callbacks of the player's vehicle into calls on the finish point above them: the first
 * box raises and lowers a flag, and the second box reports the finish to the manager only while
 * that flag is up. The manager stores the finish point and sends out the event, and the feedback
 * plays after that.
 */
#include "level_flow/kdr_general_finish_point.h"

#include "level_flow/driving_layers.h"
#include "level_flow/kdr_general_game_play_manager.h"
#include "platform/kits/feedback/feedback_player.h"
#include "platform/reflect/type_registry.h"

namespace sk {

void KDR_General_FinishPoint::FirstPillerEnder() { FirststPillerEndered = true; }
void KDR_General_FinishPoint::FirstPillerExit() { FirststPillerEndered = false; }

void KDR_General_FinishPoint::SecondPillerEnder() {
    // A vehicle coming from the far side meets the second box first, finds the flag down and is
    // ignored.
    if (!FirststPillerEndered) return;
    if (auto* m = KDR_General_GamePlayManager::instance().get()) m->FinishPointReach(this);
    if (FeedbackPlayer* f = FinishPointFeedBacks.get()) f->PlayFeedbacks();
}

void KDR_General_FinishPoint::Describe(TypeBuilder<KDR_General_FinishPoint>& t) {
    t.About("The finish of a driving level: reached when the vehicle enters its first and then its second pillar.");
    using F = KDR_General_FinishPoint;
    t.Field("StopPoint", &F::StopPoint)
        .Doc("Kept for content; the game does not read it.")
        .Field("FinishPointFeedBacks", &F::FinishPointFeedBacks)
        .Doc("Feedback played when the finish is reached; optional.")
        .Op("FirstPillerEnder", &F::FirstPillerEnder)
        .Op("FirstPillerExit", &F::FirstPillerExit)
        .Op("SecondPillerEnder", &F::SecondPillerEnder);
}

KDR_General_FinishPoint* KDR_FininshPoint_Piller::Finish() const {
    // The search starts at the parent, so a finish point on the pillar's own object is not looked
    // at; a pillar without a parent gives null and its triggers do nothing.
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponentInParent<KDR_General_FinishPoint>() : nullptr;
}

void KDR_FininshPoint_Piller::OnTriggerEnter(Collider& other) {
    if (!IsPlayerVehicle(other)) return;
    KDR_General_FinishPoint* finish = Finish();
    if (!finish) return;
    if (IsFirstBox) finish->FirstPillerEnder();
    else if (IsSecondBox) finish->SecondPillerEnder();
}

// Raises the flag again while the vehicle stays inside. If one of its colliders leaves the box and
// lowers the flag while another is still in, the next stay callback restores it.
void KDR_FininshPoint_Piller::OnTriggerStay(Collider& other) {
    if (!IsFirstBox || !IsPlayerVehicle(other)) return;
    if (KDR_General_FinishPoint* finish = Finish()) finish->FirstPillerEnder();
}

void KDR_FininshPoint_Piller::OnTriggerExit(Collider& other) {
    if (!IsFirstBox || !IsPlayerVehicle(other)) return;
    if (KDR_General_FinishPoint* finish = Finish()) finish->FirstPillerExit();
}

void KDR_FininshPoint_Piller::Describe(TypeBuilder<KDR_FininshPoint_Piller>& t) {
    t.About("One pillar box of the finish, a child of the finish point with a trigger.");
    t.Field("IsFirstBox", &KDR_FininshPoint_Piller::IsFirstBox)
        .Doc("This is the first box the vehicle enters.")
        .Field("IsSecondBox", &KDR_FininshPoint_Piller::IsSecondBox)
        .Doc("This is the second box, which completes the finish.")
        .Check([](const KDR_FininshPoint_Piller& p, const ContentProblem& problem) {
            if (p.IsFirstBox && p.IsSecondBox)
                problem("IsSecondBox", "a pillar box is the first box or the second, not both");
            if (!HasTriggerVolume(p.gameObject()))
                problem("", "a pillar box needs a trigger volume (a collider with isTrigger) on its object");
        });
}

}  // namespace sk
