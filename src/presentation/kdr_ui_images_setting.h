#pragma once
// A scene set-up pass: every image with a sprite takes the sprite's native size.
#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class KDR_UI_ImagesSetting : public Behaviour {
public:
    void SetAllImagesToNativeSizes();

    static void Describe(TypeBuilder<KDR_UI_ImagesSetting>& t) {
        t.About("A scene set-up pass: every image with a sprite takes the sprite's native size.");
        t.Op("SetAllImagesToNativeSizes", &KDR_UI_ImagesSetting::SetAllImagesToNativeSizes);
    }
};

}  // namespace sk
