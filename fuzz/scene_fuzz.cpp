// The scene loader: any text is built into a running scene or refused with ContentError; the
// objects built then live one frame and go.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/register_types.h"
#include "platform/content/content.h"
#include "platform/engine/world.h"

namespace {
sk::World& FuzzWorld() {
    static sk::World* world = [] {
        auto* w = new sk::World();
        sk::RegisterAllTypes(w->registry());
        w->BeginRun();
        w->Get<sk::Content>().SetRoot(SKIRMISH_SOURCE_DIR "/content");
        return w;
    }();
    return *world;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sk::World& world = FuzzWorld();
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        for (sk::GameObject* root : world.Get<sk::Content>().BuildFromText(text, "fuzz.json")) world.Destroy(root);
        world.Step();
    } catch (const sk::ContentError&) {}
    return 0;
}
