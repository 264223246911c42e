#pragma once
// Tells renderers' behaviours when cameras start and stop seeing them.
#include "platform/engine/world.h"
#include "platform/engine/service.h"
#include "platform/render/camera.h"
#include "platform/render/resting_renderers.h"

namespace sk {

class Renderer;

// After each frame, tells renderers' behaviours when they become visible to any camera and
// when they stop being visible to all of them.
class RenderVisibility : public Service {
public:
    explicit RenderVisibility(World& world) : Service(world), changeList_(world.OpenChangeList()) {}
    void LateFrame() override;
    // The camera tagged "MainCamera", else the first active camera.
    Camera* MainCamera();

private:
    // Takes every camera's view; true when one differs from the last taken.
    bool TakeViews(const std::vector<Camera*>& cameras);
    // The list of renderers changed: their places, the inactive ones' answers, who rests.
    void Reconcile(const std::vector<Renderer*>& renderers);
    // Whether r is a member of the resting renderers; a renderer that moves or changes size
    // leaves them (true if it was one).
    bool Rests(const Renderer& r);
    bool Unrest(Renderer& r);
    // The check of a renderer that does not rest; true when its answer differs from what it shows.
    bool CheckLoose(Renderer& r);
    // Quiet loose renderers join the resting ones once there are enough of them.
    void GatherResting();
    // Tells the behaviours on r's object that it became visible or not.
    void Tell(Renderer& r, bool seen);
    // The check and telling of every renderer from position `from` on, one by one.
    void CheckEach(const std::vector<Renderer*>& renderers, size_t from, const std::vector<Camera*>& cameras);

    CachedFind<Camera> cameras_, mainCandidates_;
    std::vector<CameraView> views_, lastViews_;
    // Changes whenever a camera's view does (never 0, which marks a renderer not checked).
    uint64_t viewsVersion_ = 1;
    CachedFind<Renderer> renderers_;
    std::vector<Behaviour*> told_;  // scratch: the behaviours told of a change of visibility

    // Renderers' transforms are queued here when they move or their size is written.
    int changeList_;
    std::vector<Transform*> changed_;
    unsigned long long listVersion_ = 0;
    bool reconciled_ = false;
    uint32_t stamp_ = 0;
    RestingRenderers resting_;
    std::vector<Renderer*> loose_;  // active renderers that do not rest
    std::vector<Renderer*> flips_;  // scratch: renderers whose answer changes this pass
};

}  // namespace sk
