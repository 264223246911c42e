#pragma once
// The full-screen blur effect on a camera.
#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

// A full-screen blur placed on a camera; its amount is what the game animates. Every change
// is traced twice: when it begins (from, to, over how long) and when the amount is reached.
class BlurEffect : public Behaviour {
public:
    float blurAmount = 0;

    // Tweens the amount from where it is to `amount` over `seconds`, with the default ease.
    void TweenTo(float amount, float seconds);

    static void Describe(TypeBuilder<BlurEffect>& t) {
        t.About("A full-screen blur on a camera, animated by the game.");
        t.Field("blurAmount", &BlurEffect::blurAmount).Doc("Strength of the blur; 0 is none.");
    }
};

}  // namespace sk
