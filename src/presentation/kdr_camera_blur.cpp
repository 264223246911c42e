/*
 * Tweens the world's BlurEffect towards BlurAmount or back to zero, taking BlureTime either way.
 * Both operations go through TweenBlurTo, which looks the effect up afresh on each call, so no
 * pointer is kept between calls and a world without the effect makes them do nothing.
 */
#include "presentation/kdr_camera_blur.h"

#include "platform/engine/world.h"
#include "platform/kits/effects/blur_effect.h"

namespace sk {

void KDR_CameraBlur::Describe(TypeBuilder<KDR_CameraBlur>& t) {
    t.About("Blurs the camera image and clears it again.");
    t.Field("BlurAmount", &KDR_CameraBlur::BlurAmount)
        .Doc("Strength of the blur when blurred.")
        .Field("BlureTime", &KDR_CameraBlur::BlureTime)
        .Doc("Time the blur takes to come or go.", Unit::Seconds)
        .Op("MakeCameraBlurBlurAmount", &KDR_CameraBlur::MakeCameraBlurBlurAmount)
        .Op("MakeCameraBlurToZero", &KDR_CameraBlur::MakeCameraBlurToZero);
}

void KDR_CameraBlur::MakeCameraBlurBlurAmount() { TweenBlurTo(BlurAmount); }
void KDR_CameraBlur::MakeCameraBlurToZero() { TweenBlurTo(0); }

void KDR_CameraBlur::TweenBlurTo(float amount) {
    BlurEffect* blur = world().FindObjectOfType<BlurEffect>();
    if (!blur) return;
    blur->TweenTo(amount, BlureTime);
}

}  // namespace sk
