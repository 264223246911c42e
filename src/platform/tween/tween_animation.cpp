/*
 * Turns a component's authored fields into one live tween of its object's transform and passes
 * play, pause, rewind and kill requests on to it. Start and the two playing calls meet in
 * CreateTween, which picks the helper for the animation type and then applies the settings. The
 * tween's settings are read only there, so a later edit shows up only in a tween made after it.
 * The handle and the created_ flag carry the state between calls.
 */
#include "platform/tween/tween_animation.h"

#include "platform/engine/transform.h"
#include "platform/tween/tween_helpers.h"

namespace sk {

std::vector<std::string> EnumNames(TweenAnimationType) { return {"Scale", "LocalMove", "LocalRotate"}; }

void TweenAnimation::Describe(TypeBuilder<TweenAnimation>& t) {
    t.About("An authored tween of the object's own scale, local position or local rotation.");
    t.Field("id", &TweenAnimation::id)
        .Doc("Name by which bindings play or stop this tween.")
        .Field("autoPlay", &TweenAnimation::autoPlay)
        .Doc("Starts when the object is enabled.")
        .Field("animationType", &TweenAnimation::animationType)
        .Doc("What the tween changes: scale, local position or local rotation.")
        .Field("endValue", &TweenAnimation::endValue)
        .Doc("Value reached at the end: a scale, a local position or Euler angles in degrees, by the animation type.")
        .Field("duration", &TweenAnimation::duration)
        .Doc("Time from start to end of one loop.", Unit::Seconds)
        .Field("delay", &TweenAnimation::delay)
        .Doc("Wait before the tween starts.", Unit::Seconds)
        .Field("ease", &TweenAnimation::ease)
        .Doc("Curve of the motion between start and end.")
        .Field("loops", &TweenAnimation::loops)
        .Doc("Number of loops; a negative number loops for ever.")
        .Field("loopType", &TweenAnimation::loopType)
        .Doc("Each loop starts over, goes back and forth, or carries on from where the last ended.")
        .Field("isRelative", &TweenAnimation::isRelative)
        .Doc("The end value is added to the start value instead of replacing it.")
        .Field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale)
        .Doc("Runs in real time, also while the game is paused.")
        .Op("DOPlay", &TweenAnimation::DOPlay)
        .Op("DORestart", &TweenAnimation::DORestart)
        .Op("DORewind", &TweenAnimation::DORewind)
        .Op("DOPause", &TweenAnimation::DOPause)
        .Op("DOKill", &TweenAnimation::DOKill);
}

// created_ stays set even after a kill, so a tween that DOPlay made earlier is neither replaced
// here nor paused when autoPlay is false.
void TweenAnimation::Start() {
    if (!created_) CreateTween(autoPlay);
}

void TweenAnimation::OnDestroy() { tween_.Kill(); }

void TweenAnimation::CreateTween(bool play) {
    // Returning before created_ is set leaves the handle as it was, so a play request on a
    // destroyed component makes nothing.
    if (destroyed()) return;
    created_ = true;
    Transform& t = transform();
    switch (animationType) {
        case TweenAnimationType::LocalMove: tween_ = DOLocalMove(t, endValue, duration); break;
        case TweenAnimationType::LocalRotate: tween_ = DOLocalRotate(t, endValue, duration); break;
        case TweenAnimationType::Scale:
        default: tween_ = DOScale(t, endValue, duration); break;
    }
    // With auto-kill off a finished tween stays active, so DORestart replays it instead of
    // building another from the fields.
    tween_.SetId(id)
        .SetDelay(delay)
        .SetEase(ease)
        .SetLoops(loops, loopType)
        .SetRelative(isRelative)
        .SetUpdate(ignoreTimeScale)
        .SetAutoKill(false)
        .SetLink(*this);
    // The helpers return a tween that is already playing, so holding it back takes an explicit
    // pause.
    if (!play) tween_.Pause();
}

void TweenAnimation::DOPlay() {
    if (tween_.IsActive()) tween_.Play();
    else CreateTween(true);
}

void TweenAnimation::DORestart() {
    if (tween_.IsActive()) tween_.Restart();
    else CreateTween(true);
}

void TweenAnimation::DORewind() { tween_.Rewind(); }
void TweenAnimation::DOPause() { tween_.Pause(); }
void TweenAnimation::DOKill() { tween_.Kill(); }

}  // namespace sk
