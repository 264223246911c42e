#include "presentation/kdr_camera_blur.h"

#include "platform/engine/world.h"
#include "platform/kits/effects/blur_effect.h"
#include "platform/tween/tween_manager.h"

namespace sk {

void KDR_CameraBlur::Describe(TypeBuilder<KDR_CameraBlur>& t) {
    t.Field("BlurAmount", &KDR_CameraBlur::BlurAmount)
        .Field("BlureTime", &KDR_CameraBlur::BlureTime)
        .Op("MakeCameraBlurBlurAmount", &KDR_CameraBlur::MakeCameraBlurBlurAmount)
        .Op("MakeCameraBlurToZero", &KDR_CameraBlur::MakeCameraBlurToZero);
}

void KDR_CameraBlur::MakeCameraBlurBlurAmount() { TweenBlurTo(BlurAmount); }
void KDR_CameraBlur::MakeCameraBlurToZero() { TweenBlurTo(0); }

void KDR_CameraBlur::TweenBlurTo(float amount) {
    World& world = World::Current();
    BlurEffect* blur = world.FindObjectOfType<BlurEffect>();
    if (!blur) return;
    Ref<BlurEffect> target(blur);
    // Linked to the effect, so a camera destroyed mid-tween takes its tween with it.
    world.Get<TweenManager>()
        .To<float>([target] { return target ? target->blurAmount : 0.0f; },
                   [target](float v) {
                       if (target) target->blurAmount = v;
                   },
                   amount, BlureTime)
        .SetLink(*blur);
}

}  // namespace sk
