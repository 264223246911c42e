#pragma once
// The size of the simulated screen.

namespace sk {

// The size of the (simulated) screen in pixels; a phone held in landscape by default.
struct Display {
    static int width();
    static int height();
    static void SetSize(int w, int h);
};

}  // namespace sk
