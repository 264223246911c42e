#pragma once
// The base of a world's runtime services.

namespace sk {

class World;

// A runtime service that takes part in the frame (physics, tweens, scene loading, SDKs...).
class Service {
public:
    explicit Service(World& world) : world_(world) {}
    virtual ~Service() = default;
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    virtual void BeginFrame() {}
    // After every behaviour's FixedUpdate of one fixed step.
    virtual void FixedStep(float fixedDeltaTime) {}
    virtual void AdvanceTweens(float deltaTime, float unscaledDeltaTime) {}
    // After the overlay pass, before deferred destroys are flushed.
    virtual void LateFrame() {}
    // Last thing of the frame, after deferred destroys (scene activation happens here).
    virtual void EndOfFrame() {}
    // The world is ending: called on every service before any object is destroyed. A service
    // with a thread of its own ends it here, so no job of it can reach an object going away.
    virtual void Shutdown() {}

protected:
    World& world() const { return world_; }

private:
    World& world_;
};

}  // namespace sk
