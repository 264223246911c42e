#pragma once
// The game clock: deltaTime, time, time scale and their unscaled counterparts.

namespace sk {

// A duration given as a float (an authored field, a literal such as 0.2f) as the double the
// clock counts in. The float itself is a hair off the decimal that was meant (0.2f is
// 0.2000000030 s, just past twelve frames of 1/60 s), which would cost a whole frame; its
// shortest decimal is the intended duration.
double GameSeconds(float seconds);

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
