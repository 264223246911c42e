#pragma once
// A game run in this process on a content folder of test fixtures, driven by script lines as a
// user's script would be, and looked at through the store, the trace and the live objects.
#include <memory>
#include <string>
#include <vector>

#include "app/session.h"
#include "platform/engine/world.h"
#include "platform/save/save_store.h"
#include "platform/trace/trace.h"

namespace sk::test {

class FixtureGame {
public:
    // content: a folder under the repository ("tests/menus/fixtures"); the store is in memory.
    explicit FixtureGame(const std::string& content, const std::string& platform = "desktop");

    World& world() { return session_->world(); }
    SaveStore& store() { return world().store(); }

    // Opens the scene (every content file is checked first, as the program does).
    void Start(int scene);
    // How a script is held to what it says. Strict: a refused tap, an unknown screen, event or
    // key, or a call nobody takes fails the test, so a mistyped path cannot pass unseen.
    // Lenient: for a test that taps a locked button on purpose and checks the refusal itself.
    enum class Mode { Strict, Lenient };
    // Runs the script text; a failure of the script fails the test.
    void Run(const std::string& script, Mode mode = Mode::Strict);

    template <class T>
    T* Get(const std::string& path) {
        GameObject* go = world().FindByPath(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The text of the Text on the object at path ("" when there is none).
    std::string TextAt(const std::string& path);
    bool ActiveAt(const std::string& path);

    // Trace lines of a kind, and of one kind narrowed to a field's value.
    std::vector<TraceFields> Trace(const std::string& kind) const { return world_().trace().Of(kind); }
    std::vector<TraceFields> Stored(const std::string& key) const;
    int TimesShown(const std::string& category, const std::string& name) const;
    // Taps the script made, with whether each was taken.
    std::vector<bool> TapsAccepted(const std::string& path) const;
    bool Logged(const std::string& text) const;

private:
    const World& world_() const { return session_->world(); }
    std::unique_ptr<Session> session_;
};

}  // namespace sk::test
