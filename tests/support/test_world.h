#pragma once
// A runtime for tests: every type registered (in the platform's tests, the platform's alone), a
// new run begun (every declared run value at its start), an in-memory store, a captured trace.
#include <string>
#include <vector>

#include "platform/content/content.h"
#include "platform/engine/world.h"
#include "platform/save/memory_store.h"

namespace sk {

class TestWorld {
public:
    explicit TestWorld(WorldConfig config = {});

    World world;

    // Objects from JSON text (one object, a list, or {"objects": [...]}), lifecycle run.
    std::vector<GameObject*> Build(const std::string& json);
    // Uses the real content folder of the repository (or another) for templates and assets.
    void UseContent(const std::string& dir = std::string(SKIRMISH_SOURCE_DIR) + "/content");
    Content& content() { return world.Get<Content>(); }
    SaveStore& store() { return world.store(); }

    void Frames(long long n) { world.RunFrames(n); }
    void Seconds(double s) { world.RunSeconds(s); }

    std::vector<TraceFields> Trace(const std::string& kind) const { return world.trace().Of(kind); }
    // Names of the events raised so far, in order.
    std::vector<std::string> Events() const;
    int CountEvent(const std::string& name) const;
    bool Logged(const std::string& text) const;

    template <class T>
    T* Get(const std::string& path) {
        GameObject* go = world.FindByPath(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
};

}  // namespace sk
