#pragma once
// A hook at the very end of every logic frame, so that frames stepped by a script or the bot
// are drawn as they happen. It reads nothing and changes nothing of the game.
#include <functional>

#include "platform/engine/service.h"

namespace sk {

class FramePresenter : public Service {
public:
    explicit FramePresenter(World& world) : Service(world) {}
    std::function<void()> onFrame;
    void EndOfFrame() override {
        if (onFrame) onFrame();
    }
};

}  // namespace sk
