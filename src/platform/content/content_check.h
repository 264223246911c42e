#pragma once
// Checks of the game as a whole, beyond one value: what a mode, a level and its scenery, or a
// launcher and the scene list owe each other. Subsystems register them next to their types,
//     r.AddContentCheck("every level has its scenery", [](ContentChecker& c) {
//         for (auto [manager, at] : c.Components<KDR_Level_Manager>()) ...
//             c.Error(at, "ResourceFolderName", "...");
//     });
// and validation runs them once every scene, template and data asset has been read. Rules
// inside one value belong in TypeBuilder::Check instead.
#include <string>
#include <utility>
#include <vector>

#include "platform/content/content.h"
#include "platform/content/content_validation.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class World;

class ContentChecker {
public:
    // Made by validation, over what it has gathered.
    ContentChecker(Content& content, World& world, std::vector<ContentIssue>& issues)
        : content_(content), validation_(*content.validation_), world_(world), issues_(issues) {}

    // Where a component or asset was written: file, JSON path, object and component.
    using Site = ContentIssue;

    // Every component of type T (or derived) written in a scene or template file.
    template <class T>
    std::vector<std::pair<const T*, const Site*>> Components() const {
        std::vector<std::pair<const T*, const Site*>> out;
        for (const auto& s : validation_.componentSites)
            if (auto* t = dynamic_cast<const T*>(static_cast<const sk::Component*>(s.object)))
                out.push_back({t, &s.at});
        return out;
    }
    // Every data asset of record type T that was read.
    template <class T>
    std::vector<std::pair<const T*, const Site*>> Assets() const {
        std::vector<std::pair<const T*, const Site*>> out;
        const TypeInfo* type = Registry().Find(typeid(T));
        for (const auto& s : validation_.assetSites)
            if (s.type == type) out.push_back({static_cast<const T*>(s.object), &s.at});
        return out;
    }

    bool HasTemplate(const std::string& path) { return content_.HasTemplateFile(path); }
    // The prototype of a template that validation has read, or nullptr (never reads one).
    GameObject* Template(const std::string& path) const;
    const std::vector<std::string>& TemplateNames() { return content_.TemplateNames(); }
    // The scenes the index names; a broken index is its own issue, so this never throws.
    int sceneCount() { return static_cast<int>(content_.scenesRead().size()); }
    std::string sceneName(int index) { return content_.sceneName(index); }
    // The build index of the scene file a site is written in; -1 for a template or an asset.
    int SceneOf(const Site& at);
    // The top objects scene `index` builds, the copies of the templates it places included
    // (nothing for a scene that could not be read).
    std::vector<GameObject*> SceneRoots(int index) const;
    World& world() { return world_; }

    // A problem with a field of the component or asset written at `at`.
    void Error(const Site& at, const std::string& field, const std::string& message);
    // Content that plays, but oddly (a level nobody can reach): shown, and fatal only to
    // `skirmish validate --strict`.
    void Warning(const Site& at, const std::string& field, const std::string& message);
    void Add(ContentIssue issue) { issues_.push_back(std::move(issue)); }

private:
    const TypeRegistry& Registry() const;
    Content& content_;
    const ContentValidation& validation_;
    World& world_;
    std::vector<ContentIssue>& issues_;
};

}  // namespace sk
