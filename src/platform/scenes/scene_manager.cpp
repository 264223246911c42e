/*
 * Carries out scene changes in two steps: a request waits in a single pending slot, and EndOfFrame
 * performs it. Background requests first gain progress in BeginFrame, while LoadSceneNow bypasses
 * the slot. All of them finish in Activate.
 */
#include "platform/scenes/scene_manager.h"

#include <algorithm>

#include "platform/content/content.h"
#include "platform/engine/world.h"

namespace sk {

SceneManager& SceneManager::Get() { return World::Current().Get<SceneManager>(); }

void SceneManager::LoadScene(int index) {
    pending_ = std::make_shared<AsyncOperation>();
    pending_->sceneIndex = index;
    pending_->progress = 0.9f;
    immediate_ = true;
    world().observations().Publish(observed::SceneLoadBegun{index});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
    pending_ = std::make_shared<AsyncOperation>();
    pending_->sceneIndex = index;
    immediate_ = false;
    world().observations().Publish(observed::SceneLoadBegun{index});
    return pending_;
}

void SceneManager::LoadSceneNow(int index) {
    world().observations().Publish(observed::SceneLoadBegun{index});
    Activate(index);
}

void SceneManager::BeginFrame() {
    if (!pending_ || immediate_) return;
    // The cap is the same 0.9f that EndOfFrame tests for; with the default 30 frames each step
    // adds about 0.03.
    pending_->progress = std::min(0.9f, pending_->progress + 0.9f / static_cast<float>(loadFrames_));
}

void SceneManager::EndOfFrame() {
    if (!pending_) return;
    bool ready = immediate_ || (pending_->progress >= 0.9f && pending_->allowSceneActivation);
    if (!ready) return;
    // The slot is emptied before activating, so a load requested during Activate stays pending for
    // a later EndOfFrame.
    auto op = pending_;
    pending_.reset();
    Activate(op->sceneIndex);
    op->progress = 1.0f;
    op->isDone = true;
}

void SceneManager::Activate(int index) {
    // The old scene goes first, so a manager of the new scene finds no stale instance.
    world().UnloadScene();
    world().Get<Content>().LoadScene(index);
    // Set after the content has loaded, so activeSceneIndex() gives the previous index until then.
    active_ = index;
    ++activations_;
    world().observations().Publish(observed::SceneActivated{index});
}

}  // namespace sk
