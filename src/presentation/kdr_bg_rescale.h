#pragma once
// Stretches the object's background sprite over the main camera's orthographic view, shortly
// after the scene starts so the screen size has settled.
#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class KDR_BgRescale : public Behaviour {
public:
    static constexpr float kResizeDelay = 0.3f;

    void Start() override;
    void Resize();

    static void Describe(TypeBuilder<KDR_BgRescale>& t) {
        t.About("Stretches the object's background sprite over the main camera's view, shortly after the start.");
        t.Op("Resize", &KDR_BgRescale::Resize);
    }
};

}  // namespace sk
