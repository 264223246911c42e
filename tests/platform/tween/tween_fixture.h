#pragma once
// A world at 60 fps with one float value that tests tween.
#include <gtest/gtest.h>

#include "platform/tween/tween_manager.h"
#include "test_world.h"

namespace sk::test {

class TweenTest : public ::testing::Test {
protected:
    TestWorld w;
    TweenManager& tweens = w.world.Get<TweenManager>();
    float value = 0;
    int completes = 0;

    // value -> end over duration seconds, counting completions.
    Tween ValueTo(float end, float duration) {
        return tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .OnComplete([this] { ++completes; });
    }
};

}  // namespace sk::test
