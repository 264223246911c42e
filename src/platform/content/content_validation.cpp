/*
 * Reads the whole content in one pass and returns the problems found. Scenes of the index are
 * built first, then the files under templates and data are read, so content that no scene uses is
 * checked too. Along the way validation_ collects names, sites and texts. The name checks and the
 * registered content checks run only after that, while the scene objects still exist, because they
 * need to see everything together. Then the scene objects are destroyed, the batch is closed and
 * validation_ is dropped, in that order.
 */
#include "platform/content/content_validation.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/content/content_builder.h"
#include "platform/content/content_check.h"
#include "platform/content/content_library.h"
#include "platform/content/json_position.h"
#include "platform/content/parsed_files.h"
#include "platform/engine/component.h"
#include "platform/engine/world.h"
#include "platform/reflect/type_registry.h"

namespace sk {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Components beyond the transforms: what could run.
size_t CountComponents(const GameObject& go) {
    // Empty objects add nothing: a root with one component besides its transform and three bare
    // children gives 1, and a scene of bare objects gives 0.
    size_t n = 0;
    for (const auto& c : go.components())
        if (!dynamic_cast<const Transform*>(c.get())) ++n;
    for (Transform* c : go.transform().children()) n += CountComponents(c->gameObject());
    return n;
}

// Each event name against the declarations, each screen name against the declarations and the
// screens content defines.
void CheckNames(const Declarations& declared, const std::vector<Content::NameUse>& uses,
                const std::vector<DeclaredScreen>& screens, std::vector<ContentIssue>& issues) {
    for (const Content::NameUse& use : uses) {
        // Starts from a copy of the place where the name was written, so only the message has to
        // be filled in.
        ContentIssue issue = use.where;
        std::string hint;
        if (use.kind == NameKind::Event) {
            if (declared.IsEvent(use.name)) continue;
            hint = NearestName(use.name, declared.events());
            issue.message = "unknown event \"" + use.name + "\"";
        } else {
            // Category and name must both match: a screen of the same name in another category
            // does not make this use valid.
            auto defined = [&](const std::string& name) {
                return std::any_of(screens.begin(), screens.end(), [&](const DeclaredScreen& s) {
                    return s.category == use.category && s.name == name;
                });
            };
            if (declared.IsScreen(use.category, use.name) || defined(use.name)) continue;
            // The hint draws on both sources, since the misspelled name may be meant for a screen
            // that only content defines.
            std::vector<std::string> names = declared.ScreenNames(use.category);
            for (const auto& s : screens)
                if (s.category == use.category) names.push_back(s.name);
            hint = NearestName(use.name, names);
            issue.message = "unknown screen \"" + use.name + "\" in " + use.category;
        }
        if (!hint.empty()) issue.message += " (did you mean \"" + hint + "\"?)";
        issues.push_back(std::move(issue));
    }
}

}  // namespace

std::vector<ContentIssue> Content::ValidateAll() {
    std::vector<ContentIssue> issues;
    definedScreens_.clear();
    // Its presence is what makes the library record texts and asset sites, so it has to exist
    // before the first file is read.
    validation_ = std::make_unique<ContentValidation>();
    ContentLibrary& library = *library_;
    library.LoadIndex(issues);
    // Every scene stays built until the whole-game checks have seen it; nothing starts, and
    // the objects go without a single lifecycle call.
    world().BeginBatch();
    std::vector<GameObject*> built;
    const std::vector<std::string>& scenes = library.scenes();
    for (size_t index = 0; index < scenes.size(); ++index) {
        fs::path file = library.SceneFile(scenes[index]);
        std::shared_ptr<const ParsedJsonFile> parsed;
        if (!library.ReadJsonFile(file, parsed, issues, JsonDocument::Objects)) continue;
        // Taken after the file was read, so a repeated key reported by the parser does not hide
        // the emptiness check below, while any problem found in building does: a scene may look
        // empty only because its objects were refused.
        size_t before = issues.size();
        ContentBuilder b(*this, world(), file.string(), parsed->text, ContentBuilder::Mode::Scene, issues);
        std::vector<GameObject*> roots = b.BuildObjects(parsed->doc);
        b.Finish();
        built.insert(built.end(), roots.begin(), roots.end());
        // Keyed by place in the index, so a scene that could not be read leaves a gap instead of
        // shifting the ones after it.
        validation_->sceneRoots[static_cast<int>(index)] = roots;
        // The game loads every scene of the index by its number; one that holds nothing leaves
        // it with nothing to run (the first one: nothing to start).
        size_t components = 0;
        for (GameObject* r : roots) components += CountComponents(*r);
        if (components == 0 && issues.size() == before)
            issues.push_back({file.string(), 1, "", "", "", "",
                              std::string("the scene holds ") + (roots.empty() ? "no objects" : "no components") +
                                  ": the game loads it as build index " + std::to_string(index) +
                                  " and would have nothing to run"});
    }
    for (const char* sub : {"templates", "data"}) {
        fs::path dir = library.root() / sub;
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
        // Folder iteration has no fixed order; sorting makes the problems come out in the same
        // order on each run.
        std::sort(files.begin(), files.end());
        for (auto& f : files) {
            std::string rel = fs::relative(f, dir, ec).replace_extension("").generic_string();
            if (std::string(sub) == "templates") {
                // A template already placed by a scene comes from the library's cache here, and
                // its problems are added again.
                library.LoadTemplate(rel, issues);
                continue;
            }
            std::shared_ptr<const ParsedJsonFile> parsed;
            if (!library.ReadJsonFile(f, parsed, issues)) continue;
            const json& doc = parsed->doc;
            const std::string& text = parsed->text;
            // Here no field tells which type is expected, so "$type" is required, whereas Asset
            // accepts a file without it when the caller supplies the type.
            if (!doc.is_object() || !doc.contains("$type") || !doc["$type"].is_string()) {
                issues.push_back({f.string(), 1, "", "", "", "", "a data asset names its record type in \"$type\""});
                continue;
            }
            const TypeInfo* t = world().registry().Find(doc["$type"].get<std::string>());
            // A registered type that cannot create a record is no data asset either, so it gets
            // the same message, and the hint offers only types that can.
            if (!t || !t->createRecord) {
                std::vector<std::string> records;
                for (const auto& n : world().registry().Names())
                    if (const TypeInfo* ti = world().registry().Find(n); ti && ti->createRecord) records.push_back(n);
                issues.push_back({f.string(), LineOfPointer(text, "/$type"), "/$type", "", "", "",
                                  WithHint("unknown record type " + doc["$type"].dump(),
                                           NearestName(doc["$type"].get<std::string>(), records))});
                continue;
            }
            library.Asset(rel, *t, issues);
        }
    }
    CheckNames(world().registry().declarations(), validation_->nameUses, definedScreens_, issues);
    // The names have been checked by now; any met from here on would never be looked at, so
    // gathering stops before the content checks run.
    validation_->collectNames = false;
    validation_->nameUses.clear();
    ContentChecker checker(*this, world(), issues);
    for (const auto& [name, check] : world().registry().contentChecks()) check(checker);
    // Only scene roots are listed in built. Template prototypes belong to the library's cache and
    // stay.
    for (GameObject* r : built) world().Destroy(r);
    world().EndBatch({});
    // The component sites hold plain pointers, so they must not be kept once the objects are gone.
    validation_.reset();
    return ConsolidateIssues(std::move(issues));
}

}  // namespace sk
