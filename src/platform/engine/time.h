#pragma once

namespace sk {

// The frame clock of the current world, read the way game code reads engine time.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void set_timeScale(float s);
    static long long frameCount();
};

}  // namespace sk
