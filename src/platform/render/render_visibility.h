#pragma once
#include "platform/engine/world.h"
#include "platform/engine/service.h"

namespace sk {

class Camera;
class Renderer;

// After each frame, tells renderers' behaviours when they become visible to any camera and
// when they stop being visible to all of them.
class RenderVisibility : public Service {
public:
    explicit RenderVisibility(World& world) : Service(world) {}
    void LateFrame() override;
    // The camera tagged "MainCamera", else the first active camera.
    Camera* MainCamera();

private:
    CachedFind<Camera> cameras_, mainCandidates_;
    CachedFind<Renderer> renderers_;
    std::vector<Behaviour*> told_;  // scratch: the behaviours told of a change of visibility
};

}  // namespace sk
