#pragma once
// The content files under one root, each read once and kept for the world: the scene index,
// the templates' prototypes and the data assets' records, each with the problems it was found to
// have, and the list of template files.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/content_issue.h"
#include "platform/content/content_json.h"

namespace sk {

class Content;
class GameObject;
struct ParsedJsonFile;
struct TypeInfo;

class ContentLibrary {
public:
    explicit ContentLibrary(Content& content) : content_(content) {}

    // A new root: the index is read again; what was read under the old root stays.
    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

    // scenes/index.json, read once it reads without a problem.
    void LoadIndex(std::vector<ContentIssue>& issues);
    const std::vector<std::string>& scenes() const { return scenes_; }
    std::filesystem::path SceneFile(const std::string& name) const { return root_ / "scenes" / (name + ".json"); }

    // The file's shared parse; false (with the problems in issues) when it cannot be used.
    bool ReadJsonFile(const std::filesystem::path& file, std::shared_ptr<const ParsedJsonFile>& out,
                      std::vector<ContentIssue>& issues, JsonDocument kind = JsonDocument::Data);

    // The prototype of a template, built on its first use; nullptr (with its problems added to
    // issues, every time) when it has errors.
    GameObject* LoadTemplate(const std::string& path, std::vector<ContentIssue>& issues);
    // A template already read without errors, or nullptr; never reads one.
    GameObject* KnownTemplate(const std::string& path) const;
    // Objects a placement of the template makes; 0 for one not read or broken.
    size_t TemplateSize(const std::string& path) const;

    // A data asset's record, read on its first use; its problems are added to issues every time.
    std::shared_ptr<void> Asset(const std::string& path, const TypeInfo& type, std::vector<ContentIssue>& issues);

    // Every template under templates/ ("enemies/grunt"), sorted.
    const std::vector<std::string>& TemplateNames();
    bool HasTemplateFile(const std::string& path);

private:
    struct AssetEntry {
        const TypeInfo* type;
        std::shared_ptr<void> value;
    };

    Content& content_;
    std::filesystem::path root_;
    bool indexLoaded_ = false;
    std::vector<std::string> scenes_;
    std::map<std::string, GameObject*> templates_;
    std::map<std::string, std::vector<ContentIssue>> templateIssues_;
    std::map<std::string, size_t> templateSizes_;
    int templateDepth_ = 0;
    std::map<std::string, AssetEntry> assets_;
    std::map<std::string, std::vector<ContentIssue>> assetIssues_;
    bool templateNamesRead_ = false;
    std::vector<std::string> templateNames_;
};

// A name from content that becomes a file path must stay inside its folder.
bool InsideFolder(const std::string& name);

}  // namespace sk
