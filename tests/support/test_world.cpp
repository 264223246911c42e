#include "test_world.h"

#include "app/register_types.h"

namespace sk {

TestWorld::TestWorld(WorldConfig config) : world(config) {
    RegisterAllTypes(world.registry());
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
    for (auto& e : Events()) n += e == name;
    return n;
}

bool TestWorld::Logged(const std::string& text) const {
    for (auto& l : world.logLines())
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace sk
