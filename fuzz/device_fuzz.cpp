// The device description: any text describes the simulated device or is refused with
// DeviceError naming what is wrong; nothing else may escape, and nothing may crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/world.h"
#include "platform/sdk/android_device.h"

namespace {
sk::AndroidDevice& FuzzDevice() {
    static sk::World* world = new sk::World();
    return world->Get<sk::AndroidDevice>();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sk::AndroidDevice& device = FuzzDevice();
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        device.LoadDescriptionText(text, "fuzz.json");
    } catch (const sk::DeviceError&) {}
    return 0;
}
