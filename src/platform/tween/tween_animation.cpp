/*
 * Exposes an authored transform tween to the type registry and drives it for the component's
 * lifetime. Start, or a play or restart that comes first, goes through CreateTween, which picks
 * the transform helper by animation type and then applies the authored settings to the returned
 * handle. The other controls act on that stored handle, and it is killed when the component is
 * destroyed.
 */
#include "platform/tween/tween_animation.h"

#include "platform/engine/transform.h"
#include "platform/tween/tween_helpers.h"

namespace sk {

std::vector<std::string> EnumNames(TweenAnimationType) { return {"Scale", "LocalMove", "LocalRotate"}; }

void TweenAnimation::Describe(TypeBuilder<TweenAnimation>& t) {
    t.Field("id", &TweenAnimation::id)
        .Field("autoPlay", &TweenAnimation::autoPlay)
        .Field("animationType", &TweenAnimation::animationType)
        .Field("endValue", &TweenAnimation::endValue)
        .Field("duration", &TweenAnimation::duration)
        .Field("delay", &TweenAnimation::delay)
        .Field("ease", &TweenAnimation::ease)
        .Field("loops", &TweenAnimation::loops)
        .Field("loopType", &TweenAnimation::loopType)
        .Field("isRelative", &TweenAnimation::isRelative)
        .Field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale)
        .Op("DOPlay", &TweenAnimation::DOPlay)
        .Op("DORestart", &TweenAnimation::DORestart)
        .Op("DORewind", &TweenAnimation::DORewind)
        .Op("DOPause", &TweenAnimation::DOPause)
        .Op("DOKill", &TweenAnimation::DOKill);
}

void TweenAnimation::Start() {
    // created_ says a tween was once made, not that one still lives, so a DOPlay and DOKill before
    // Start leave nothing for Start to autoplay.
    if (!created_) CreateTween(autoPlay);
}

void TweenAnimation::OnDestroy() { tween_.Kill(); }

void TweenAnimation::CreateTween(bool play) {
    if (destroyed()) return;
    created_ = true;
    Transform& t = transform();
    switch (animationType) {
        case TweenAnimationType::LocalMove: tween_ = DOLocalMove(t, endValue, duration); break;
        case TweenAnimationType::LocalRotate: tween_ = DOLocalRotate(t, endValue, duration); break;
        case TweenAnimationType::Scale:
        default: tween_ = DOScale(t, endValue, duration); break;
    }
    tween_.SetId(id)
        .SetDelay(delay)
        .SetEase(ease)
        .SetLoops(loops, loopType)
        .SetRelative(isRelative)
        .SetUpdate(ignoreTimeScale)
        .SetAutoKill(false)
        .SetLink(*this);
    // Add hands tweens out already playing, so one that must wait is paused here, before the
    // manager's next advance.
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
