/*
 * Loads scenes and snippets into the world and forwards lookups of templates, assets and the scene
 * index to the library. Every load follows the same path: parse the JSON, build the objects inside
 * a world batch, then either start them all or discard them and throw the collected problems.
 * Callers therefore get a complete set of objects or a ContentError.
 */
#include "platform/content/content.h"

#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/content/content_builder.h"
#include "platform/content/content_library.h"
#include "platform/content/content_validation.h"
#include "platform/content/parsed_files.h"
#include "platform/engine/world.h"

namespace sk {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Builds a scene document's objects and starts them; a document with problems builds nothing:
// its objects go without a single lifecycle call.
std::vector<GameObject*> BuildDocument(Content& content, World& world, const std::string& file, const std::string& text,
                                       const json& doc, std::vector<ContentIssue>& issues) {
    // The list may already hold entries, so failure is judged by growth and not by whether it is
    // empty. Outside validation the builder drops warnings, so they do not stop a load.
    size_t before = issues.size();
    world.BeginBatch();
    ContentBuilder b(content, world, file, text, ContentBuilder::Mode::Scene, issues);
    std::vector<GameObject*> roots = b.BuildObjects(doc);
    // Deferred component checks run here and can still add issues, so this must come before the
    // comparison below.
    b.Finish();
    if (issues.size() != before) {
        // The batch is still open, so the roots are removed before any of them is started. It must
        // be closed on this path too, with no objects to start.
        for (GameObject* r : roots) world.Destroy(r);
        world.EndBatch({});
        return {};
    }
    world.EndBatch(roots);
    return roots;
}

}  // namespace

Content::Content(World& world) : Service(world), library_(std::make_unique<ContentLibrary>(*this)) {}
Content::~Content() = default;

void Content::SetRoot(fs::path root) { library_->SetRoot(std::move(root)); }

const fs::path& Content::root() const { return library_->root(); }

const std::vector<std::string>& Content::scenesRead() const { return library_->scenes(); }

// Goes through the index on each call and throws if that yields any issue, so a broken index is
// never reported as a number of scenes.
int Content::sceneCount() {
    std::vector<ContentIssue> issues;
    library_->LoadIndex(issues);
    if (!issues.empty()) throw ContentError(issues);
    return static_cast<int>(library_->scenes().size());
}

std::string Content::sceneName(int index) {
    // A negative index returns an empty name before the index file is consulted; any other value
    // can throw through sceneCount().
    if (index < 0 || index >= sceneCount()) return {};
    return library_->scenes()[static_cast<size_t>(index)];
}

std::vector<GameObject*> Content::LoadScene(int index) {
    int n = sceneCount();
    // Valid indices run from 0 to n - 1. The error is placed on the index file because no scene
    // file has been chosen yet.
    if (index < 0 || index >= n)
        throw ContentError(
            {{(root() / "scenes" / "index.json").string(), 0, "", "", "", "",
              "no scene with build index " + std::to_string(index) + " (there are " + std::to_string(n) + ")"}});
    return LoadSceneFile(library_->SceneFile(library_->scenes()[static_cast<size_t>(index)]));
}

std::vector<GameObject*> Content::LoadSceneFile(const fs::path& file) {
    std::vector<ContentIssue> issues;
    std::shared_ptr<const ParsedJsonFile> parsed;
    if (!library_->ReadJsonFile(file, parsed, issues, JsonDocument::Objects)) throw ContentError(issues);
    auto roots = BuildDocument(*this, world(), file.string(), parsed->text, parsed->doc, issues);
    if (!issues.empty()) throw ContentError(ConsolidateIssues(issues));
    return roots;
}

// The label stands in for the file name in reported issues, since the text need not come from a
// file.
std::vector<GameObject*> Content::BuildFromText(const std::string& text, const std::string& label) {
    std::vector<ContentIssue> issues;
    json doc;
    if (!ParseContentJson(label, text, doc, issues, JsonDocument::Objects)) throw ContentError(issues);
    auto roots = BuildDocument(*this, world(), label, text, doc, issues);
    if (!issues.empty()) throw ContentError(ConsolidateIssues(issues));
    return roots;
}

// Problems go to lateIssues_ instead of being thrown, so a caller that gets nullptr finds the
// reasons there.
GameObject* Content::Template(const std::string& path) { return library_->LoadTemplate(path, lateIssues_); }

std::shared_ptr<void> Content::Asset(const std::string& path, const TypeInfo& type, std::vector<ContentIssue>& issues) {
    return library_->Asset(path, type, issues);
}

const std::vector<std::string>& Content::TemplateNames() { return library_->TemplateNames(); }

bool Content::HasTemplateFile(const std::string& path) { return library_->HasTemplateFile(path); }

}  // namespace sk
