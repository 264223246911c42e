/*
 * Sets up a World ready for Build, then reads back what the test made happen: events from the
 * captured trace, messages from the world's log.
 */
#include "test_world.h"

#include <nlohmann/json.hpp>

#ifdef SKIRMISH_TEST_PLATFORM_ONLY
#include "platform/register_platform_types.h"
#else
#include "app/register_types.h"
#endif

namespace sk {

TestWorld::TestWorld(WorldConfig config) : world(config) {
#ifdef SKIRMISH_TEST_PLATFORM_ONLY
    RegisterPlatformTypes(world.registry());  // the platform's tests see the platform alone
#else
    RegisterAllTypes(world.registry());
#endif
    // Follows the registration above, so the run begins with the types already known to the
    // registry.
    world.BeginRun();
    world.trace().SetCapture(true);
    UseContent();
}

void TestWorld::UseContent(const std::string& dir) { content().SetRoot(dir); }

std::vector<GameObject*> TestWorld::Build(const std::string& json) { return content().BuildFromText(json); }

std::vector<std::string> TestWorld::Events() const {
    std::vector<std::string> out;
    for (auto& l : world.trace().Of("event")) out.push_back(l["name"].get<std::string>());
    return out;
}

int TestWorld::CountEvent(const std::string& name) const {
    int n = 0;
    // Whole names are compared, unlike Logged, which takes a fragment: after "hit", "hit_wall",
    // "hit", counting "hit" gives 2.
    for (auto& e : Events()) n += e == name;
    return n;
}

bool TestWorld::Logged(const std::string& text) const {
    for (auto& l : world.logLines())
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace sk
