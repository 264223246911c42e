#pragma once
// Blurs the camera image and clears it again by tweening the scene's full-screen blur.
#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class KDR_CameraBlur : public Behaviour {
public:
    float BlurAmount = 0;
    float BlureTime = 0;

    void MakeCameraBlurBlurAmount();
    void MakeCameraBlurToZero();

    static void Describe(TypeBuilder<KDR_CameraBlur>& t);

private:
    void TweenBlurTo(float amount);
};

}  // namespace sk
