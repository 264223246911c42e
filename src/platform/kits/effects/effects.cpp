/*
 * Switches outlines and tweens a camera's blur, publishing these changes to the current world's
 * observations, and registers both effect types.
 */
#include "platform/engine/world.h"
#include "platform/kits/effects/blur_effect.h"
#include "platform/kits/effects/highlight_effect.h"
#include "platform/register_platform_types.h"
#include "platform/tween/tween_manager.h"

namespace sk {

void HighlightEffect::SetHighlighted(bool on) {
    highlighted_ = on;
    // The path is the target's, not the effect's own. Setting the same state again publishes
    // again.
    if (Observations& seen = World::Current().observations(); seen.Wants<observed::HighlightSet>())
        seen.Publish(observed::HighlightSet{target()->path(), on});
}

void HighlightEffect::SetTarget(GameObject* t) { target_ = t; }

void BlurEffect::TweenTo(float amount, float seconds) {
    World& world = World::Current();
    const std::string path = gameObject().path();
    // Published before the tween exists, while blurAmount still holds the starting value.
    world.observations().Publish(observed::BlurStarted{path, blurAmount, amount, seconds});
    // The tween's lambdas run after this call returns, so they hold a Ref and test it before use.
    Ref<BlurEffect> self(this);
    // Linked to the effect, so a camera destroyed mid-tween takes its tween with it.
    world.Get<TweenManager>()
        .To<float>([self] { return self ? self->blurAmount : 0.0f; },
                   [self](float v) {
                       if (self) self->blurAmount = v;
                   },
                   amount, seconds)
        .OnComplete([path, amount] {
            World::Current().observations().Publish(observed::BlurReached{path, amount});
        })
        .SetLink(*this);
}

void RegisterEffectTypes(TypeRegistry& r) {
    SK_COMPONENT(r, HighlightEffect);
    SK_COMPONENT(r, BlurEffect);
}

}  // namespace sk
