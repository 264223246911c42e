#pragma once
// Scenes by build index: immediate and background loads, held activation, the active index.
#include <memory>

#include "platform/engine/service.h"

namespace sk {

// A background scene load. Progress climbs to 0.9 while activation is held back; once
// activation is allowed the scene replaces the active one at the end of that frame.
struct AsyncOperation {
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
    int sceneIndex = -1;
};

class SceneManager : public Service {
public:
    explicit SceneManager(World& world) : Service(world) {}

    // Replaces the active scene at the end of the current frame.
    void LoadScene(int index);
    // Replaces the active scene now; for program start and tests.
    void LoadSceneNow(int index);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    int activeSceneIndex() const { return active_; }
    // How many scenes have become active so far: changes with every load, even of the same index.
    int activations() const { return activations_; }
    std::shared_ptr<AsyncOperation> pending() const { return pending_; }

    // How many frames a background load takes to reach 0.9; a setting so tests know it.
    void SetLoadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }
    int loadFrames() const { return loadFrames_; }

    void BeginFrame() override;
    void EndOfFrame() override;

    static SceneManager& Get();

private:
    void Activate(int index);

    std::shared_ptr<AsyncOperation> pending_;
    bool immediate_ = false;
    int active_ = -1;
    int activations_ = 0;
    int loadFrames_ = 30;
};

}  // namespace sk
