#pragma once
// Tells renderers' behaviours when cameras start and stop seeing them.
#include "platform/engine/world.h"
#include "platform/engine/service.h"
#include "platform/render/camera.h"

namespace sk {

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
    // Takes every camera's view; true when one differs from the last taken.
    bool TakeViews(const std::vector<Camera*>& cameras);

    CachedFind<Camera> cameras_, mainCandidates_;
    std::vector<CameraView> views_, lastViews_;
    // Changes whenever a camera's view does (never 0, which marks a renderer not checked).
    uint64_t viewsVersion_ = 1;
    CachedFind<Renderer> renderers_;
    std::vector<Behaviour*> told_;  // scratch: the behaviours told of a change of visibility
};

}  // namespace sk
