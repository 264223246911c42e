#pragma once
#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

// A full-screen blur placed on a camera; its amount is what the game animates.
class BlurEffect : public Behaviour {
public:
    float blurAmount = 0;

    static void Describe(TypeBuilder<BlurEffect>& t) { t.Field("blurAmount", &BlurEffect::blurAmount); }
};

}  // namespace sk
