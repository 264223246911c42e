/*
 * Looks up gathered content for whole-game checks and turns their findings into issues placed at a
 * given site. Scene lookups that find nothing give an empty list or -1, and warnings take the same
 * route as errors.
 */
#include "platform/content/content_check.h"

#include <utility>

#include "platform/content/content_library.h"
#include "platform/content/json_position.h"
#include "platform/engine/world.h"

namespace sk {

const TypeRegistry& ContentChecker::Registry() const { return world_.registry(); }

GameObject* ContentChecker::Template(const std::string& path) const { return content_.library_->KnownTemplate(path); }

std::vector<GameObject*> ContentChecker::SceneRoots(int index) const {
    auto it = validation_.sceneRoots.find(index);
    return it == validation_.sceneRoots.end() ? std::vector<GameObject*>{} : it->second;
}

int ContentChecker::SceneOf(const Site& at) {
    const auto& scenes = content_.scenesRead();
    for (size_t i = 0; i < scenes.size(); ++i)
        if (at.file == content_.library_->SceneFile(scenes[i]).string()) return static_cast<int>(i);
    return -1;
}

void ContentChecker::Warning(const Site& at, const std::string& field, const std::string& message) {
    Error(at, field, message);
    // Relies on Error having just appended exactly one issue, so the last one is ours to mark.
    issues_.back().warning = true;
}

void ContentChecker::Error(const Site& at, const std::string& field, const std::string& message) {
    ContentIssue i = at;
    if (!field.empty()) {
        i.jsonPath += "/" + PointerSegment(field);
        i.field = field;
    }
    // Without the file's text the line stays that of the site, not of the field.
    if (auto it = validation_.texts.find(i.file); it != validation_.texts.end())
        i.line = LineOfPointer(it->second, i.jsonPath);
    i.message = message;
    // A copied use mark would make ConsolidateIssues drop this message.
    i.origin.clear();
    i.use = false;
    issues_.push_back(std::move(i));
}

}  // namespace sk
