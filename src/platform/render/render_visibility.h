#pragma once
#include "platform/engine/service.h"

namespace sk {

// After each frame, tells renderers' behaviours when they become visible to any camera and
// when they stop being visible to all of them.
class RenderVisibility : public Service {
public:
    explicit RenderVisibility(World& world) : Service(world) {}
    void LateFrame() override;
};

}  // namespace sk
