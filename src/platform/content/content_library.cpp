/*
 * Turns the names used in content into files under one root and keeps what they yield: the scene
 * list, template prototypes and asset records. LoadTemplate and Asset first gather the problems of
 * one name in a list of their own, then append it to the caller's; the stored list lets a later
 * use from the cache report the same problems again. Both put an entry in their map before
 * building, because content can lead back to the very name being read. While Content holds a
 * validation, file texts and asset sites are handed to it as well.
 */
#include "platform/content/content_library.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/content/content.h"
#include "platform/content/content_builder.h"
#include "platform/content/content_validation.h"
#include "platform/content/json_position.h"
#include "platform/content/parsed_files.h"
#include "platform/engine/world.h"
#include "platform/reflect/type_registry.h"

namespace sk {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Counts the object itself and its whole subtree: an object with two children, one of which has a
// child of its own, gives 1 + 1 + 2 = 4.
size_t CountObjects(const GameObject& go) {
    size_t n = 1;
    for (Transform* c : go.transform().children()) n += CountObjects(c->gameObject());
    return n;
}

}  // namespace

bool InsideFolder(const std::string& name) {
    // A NUL would cut the path short once it reaches the system as a C string, and a backslash
    // separates folders on some platforms only, so neither is accepted.
    if (name.empty() || name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) return false;
    // Folding inner steps first lets harmless ones through: "a/../b" becomes "b" and passes, while
    // "a/../../b" becomes "../b" and is refused by the loop below. This works on the text alone,
    // so the file need not exist.
    fs::path p = fs::path(name).lexically_normal();
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

void ContentLibrary::SetRoot(fs::path root) {
    root_ = std::move(root);
    indexLoaded_ = false;
    // LoadIndex appends to scenes_, so names left here would stay in front of those of the new
    // root.
    scenes_.clear();
}

bool ContentLibrary::ReadJsonFile(const fs::path& file, std::shared_ptr<const ParsedJsonFile>& out,
                                  std::vector<ContentIssue>& issues, JsonDocument kind) {
    out = ReadParsedJsonFile(file, issues, kind);
    if (!out || !out->ok) return false;
    // The key is the same file.string() that the issues carry as their file, so a text can be
    // looked up from an issue.
    if (content_.validation_) content_.validation_->texts[file.string()] = out->text;
    return true;
}

void ContentLibrary::LoadIndex(std::vector<ContentIssue>& issues) {
    if (indexLoaded_) return;
    fs::path file = root_ / "scenes" / "index.json";
    std::shared_ptr<const ParsedJsonFile> parsed;
    if (!ReadJsonFile(file, parsed, issues)) return;
    const json& j = parsed->doc;
    const std::string& text = parsed->text;
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        issues.push_back({file.string(), 1, "", "", "", "", "expected {\"scenes\": [NAME, ...]}"});
        return;
    }
    for (size_t i = 0; i < j["scenes"].size(); ++i) {
        const json& s = j["scenes"][i];
        // The pointer uses the place in the file, which can differ from the place in scenes_ once
        // an entry was skipped: ["a", 5, "b"] reports /scenes/1 and leaves "b" at index 1.
        std::string p = "/scenes/" + std::to_string(i);
        if (!s.is_string()) {
            issues.push_back({file.string(), LineOfPointer(text, p), p, "", "", "", "expected a scene name"});
            continue;
        }
        if (!InsideFolder(s.get<std::string>())) {
            issues.push_back({file.string(), LineOfPointer(text, p), p, "", "", "",
                              "scene name \"" + s.get<std::string>() + "\" leads outside the scenes folder"});
            continue;
        }
        scenes_.push_back(s.get<std::string>());
    }
    // Reached even when single entries were refused, so their problems are reported by this call
    // only. An unreadable file or a wrong outer shape returned earlier and is tried again on the
    // next call.
    indexLoaded_ = true;
}

GameObject* ContentLibrary::LoadTemplate(const std::string& path, std::vector<ContentIssue>& issues) {
    if (auto it = templates_.find(path); it != templates_.end()) {
        auto& known = templateIssues_[path];
        issues.insert(issues.end(), known.begin(), known.end());
        return HasContentErrors(known) ? nullptr : it->second;
    }
    const std::string origin = "template \"" + path + "\"";
    fs::path file = root_ / "templates" / (path + ".json");
    std::vector<ContentIssue> mine;
    std::shared_ptr<const ParsedJsonFile> parsed;
    GameObject* root = nullptr;
    // Stands in while the template is being built. If "a" places "b" and "b" places "a", the inner
    // call for "a" takes the cached branch above and gets nullptr, which ends the recursion. Both
    // entries are overwritten below.
    templates_[path] = nullptr;  // a template that refers to itself sees "cannot be used"
    templateIssues_[path] = {{file.string(), 0, "", "", "", "", "template refers to itself", origin}};
    if (!InsideFolder(path)) {
        mine.push_back({(root_ / "templates").string(), 0, "", "", "", "",
                        "template name \"" + path + "\" leads outside the templates folder"});
    } else if (templateDepth_ >= kMaxTemplateNesting) {
        // The depth is 0 for a template loaded from outside any other, so 24 can be under
        // construction at once and a 25th is refused here.
        mine.push_back(
            {file.string(), 0, "", "", "", "",
             "templates are placed inside each other more than " + std::to_string(kMaxTemplateNesting) + " deep"});
    } else if (ReadJsonFile(file, parsed, mine, JsonDocument::Objects)) {
        const json& doc = parsed->doc;
        const std::string& text = parsed->text;
        // The depth and the batch are both undone after the branches below; a return added in
        // between would leave them raised for every later load.
        ++templateDepth_;
        content_.world().BeginBatch();
        ContentBuilder b(content_, content_.world(), file.string(), text, ContentBuilder::Mode::Template, mine);
        if (!doc.is_object()) {
            mine.push_back({file.string(), 1, "", "", "", "", "a template is one object"});
        } else {
            root = b.BuildObject(doc, nullptr, "");
            b.Finish();
        }
        content_.world().EndBatch({});
        --templateDepth_;
    }
    // Problems that came up from a nested template or asset already have an origin and keep it, so
    // the report names the content that holds the mistake.
    for (auto& i : mine)
        if (i.origin.empty()) i.origin = origin;
    templates_[path] = root;
    templateSizes_[path] = root ? CountObjects(*root) : 0;
    templateIssues_[path] = mine;
    issues.insert(issues.end(), mine.begin(), mine.end());
    return HasContentErrors(mine) ? nullptr : root;
}

const std::vector<std::string>& ContentLibrary::TemplateNames() {
    if (templateNamesRead_) return templateNames_;
    // Set before looking, so a missing templates folder is remembered as an empty list, and files
    // added later are not noticed.
    templateNamesRead_ = true;
    std::error_code ec;
    fs::path dir = root_ / "templates";
    if (!fs::is_directory(dir, ec)) return templateNames_;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            templateNames_.push_back(fs::relative(it->path(), dir, ec).replace_extension("").generic_string());
    // HasTemplateFile searches this list by halving, which needs this order.
    std::sort(templateNames_.begin(), templateNames_.end());
    return templateNames_;
}

bool ContentLibrary::HasTemplateFile(const std::string& path) {
    const auto& names = TemplateNames();
    return std::binary_search(names.begin(), names.end(), path);
}

std::shared_ptr<void> ContentLibrary::Asset(const std::string& path, const TypeInfo& type,
                                            std::vector<ContentIssue>& issues) {
    const std::string origin = "asset \"" + path + "\"";
    fs::path file = root_ / "data" / (path + ".json");
    if (auto it = assets_.find(path); it != assets_.end()) {
        // Types are compared by address, so one type must be described by one TypeInfo object
        // throughout.
        if (it->second.type != &type)
            issues.push_back({file.string(), 0, "", "", "", "",
                              "asset is used both as " + it->second.type->name + " and as " + type.name, origin});
        auto& known = assetIssues_[path];
        issues.insert(issues.end(), known.begin(), known.end());
        return it->second.value;
    }
    std::vector<ContentIssue> mine;
    std::shared_ptr<void> record;
    std::shared_ptr<const ParsedJsonFile> parsed;
    if (!InsideFolder(path)) {
        mine.push_back({(root_ / "data").string(), 0, "", "", "", "",
                        "asset name \"" + path + "\" leads outside the data folder"});
    } else if (!ReadJsonFile(file, parsed, mine)) {
    } else if (const json& doc = parsed->doc; !doc.is_object()) {
        mine.push_back({file.string(), 1, "", "", "", "", "a data asset is one object"});
    } else if (doc.contains("$type") && doc["$type"] != type.name) {
        mine.push_back({file.string(), LineOfPointer(parsed->text, "/$type"), "/$type", "", "", "",
                        "asset is a " + doc["$type"].dump() + " where a " + type.name + " is expected"});
    } else {
        record = type.createRecord();
        // Entered before the fields are read, so an asset that leads back to itself finds this
        // record, still partly filled, instead of reading the file again without end.
        assets_[path] = {&type, record};
        ContentBuilder b(content_, content_.world(), file.string(), parsed->text, ContentBuilder::Mode::Asset, mine);
        b.ReadAssetRecord(doc, record.get(), type);
        b.Finish();
        if (content_.validation_) {
            ContentIssue at;
            at.file = file.string();
            at.component = type.name;
            content_.validation_->assetSites.push_back({record.get(), &type, std::move(at)});
        }
    }
    for (auto& i : mine)
        if (i.origin.empty()) i.origin = origin;
    // Without a record nothing was entered in assets_, so the next use runs through the checks
    // again and finds the problems anew.
    if (record) assetIssues_[path] = mine;
    issues.insert(issues.end(), mine.begin(), mine.end());
    return record;
}

GameObject* ContentLibrary::KnownTemplate(const std::string& path) const {
    // Looking up with find keeps a question from adding an entry. A template still being built has
    // only its placeholder here and gives nullptr.
    auto it = templates_.find(path);
    if (it == templates_.end()) return nullptr;
    auto known = templateIssues_.find(path);
    if (known != templateIssues_.end() && HasContentErrors(known->second)) return nullptr;
    return it->second;
}

size_t ContentLibrary::TemplateSize(const std::string& path) const {
    auto it = templateSizes_.find(path);
    return it == templateSizes_.end() ? 0 : it->second;
}

}  // namespace sk
