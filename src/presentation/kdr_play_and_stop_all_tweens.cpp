/*
 * Controls tweens through the world's TweenManager, selecting them by TweenID alone and not by
 * their place in this object's hierarchy. Both operations do nothing while the id is empty.
 */
#include "presentation/kdr_play_and_stop_all_tweens.h"

#include "platform/engine/world.h"
#include "platform/tween/tween_manager.h"

namespace sk {

void KDR_PlayAndStopAllTweens::Describe(TypeBuilder<KDR_PlayAndStopAllTweens>& t) {
    t.About("Plays, or stops and rewinds, every tween with one id.");
    t.Field("TweenID", &KDR_PlayAndStopAllTweens::TweenID)
        .Doc("Id of the tweens played and stopped.")
        .Op("PlayAllTweensInChilds", &KDR_PlayAndStopAllTweens::PlayAllTweensInChilds)
        .Op("StopAndRewindAllTweensInChilds", &KDR_PlayAndStopAllTweens::StopAndRewindAllTweensInChilds);
}

// Tweens made without an identifier carry an empty one; an unset TweenID must not reach them.
void KDR_PlayAndStopAllTweens::PlayAllTweensInChilds() {
    if (!TweenID.empty()) world().Get<TweenManager>().Play(TweenID);
}

void KDR_PlayAndStopAllTweens::StopAndRewindAllTweensInChilds() {
    if (TweenID.empty()) return;
    TweenManager& tweens = world().Get<TweenManager>();
    // Pausing comes before rewinding so that the tweens are no longer running when they return to
    // their start.
    tweens.Pause(TweenID);
    tweens.Rewind(TweenID);
}

}  // namespace sk
