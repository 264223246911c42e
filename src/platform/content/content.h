#pragma once
// The game's authored content: scenes, object templates and data assets, read from JSON files
// under one folder (scenes/, templates/, data/) and checked as they are read.
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/service.h"
#include "platform/reflect/declarations.h"

namespace sk {

class GameObject;
struct ParsedJsonFile;
struct TypeInfo;

// One problem found in content, located as precisely as the reader knows.
struct ContentIssue {
    std::string file;
    int line = 0;
    std::string jsonPath;
    std::string objectPath;
    std::string component;
    std::string field;
    std::string message;
    // Root causes: the template or asset ("template \"arena/wall\"") this problem lies in, and
    // the objects that use it; a use of a broken template or asset is marked use and folds
    // into its cause, so one cause is reported once.
    std::string origin = {};
    bool use = false;
    std::vector<std::string> usedBy = {};
    // Odd but playable content: reported, and fatal only to `validate --strict`.
    bool warning = false;
    std::string Format() const;
};

// The problems that stop a run (the warnings left out).
std::vector<ContentIssue> ContentErrors(const std::vector<ContentIssue>& issues);

// What a content file holds: a scene's or template's objects are counted as they are read.
enum class JsonDocument { Data, Objects };

// Parses content JSON: not valid JSON, a number beyond a double, nesting deeper than
// kMaxJsonDepth, and (Objects) more than kMaxObjectsPerFile objects stop the reading (false);
// keys given twice in one object are reported and the reading goes on (true).
bool ParseContentJson(const std::string& label, const std::string& text, nlohmann::json& out,
                      std::vector<ContentIssue>& issues, JsonDocument kind = JsonDocument::Data);

// Each problem once: duplicates go, and the uses of a broken template or asset become the
// "used by" list of the problems inside it.
std::vector<ContentIssue> ConsolidateIssues(std::vector<ContentIssue> issues);

// Limits on content, so that hostile or mistaken files stop with a message instead of
// exhausting the stack or the memory.
constexpr int kMaxJsonDepth = 96;
constexpr int kMaxTemplateNesting = 24;
constexpr size_t kMaxObjectsPerFile = 20000;

class ContentError : public std::runtime_error {
public:
    explicit ContentError(std::vector<ContentIssue> issues);
    const std::vector<ContentIssue>& issues() const { return issues_; }

private:
    std::vector<ContentIssue> issues_;
};

class Content : public Service {
public:
    explicit Content(World& world);
    ~Content() override;

    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

    // Scenes by build index, as listed in scenes/index.json.
    int sceneCount();
    // The scene names the index gave, as far as it could be read; never throws (checks run
    // over a broken index too).
    const std::vector<std::string>& scenesRead() const { return scenes_; }
    std::string sceneName(int index);
    // Builds the scene into the world and runs the objects' lifecycle; throws ContentError and
    // builds nothing when the scene has problems.
    std::vector<GameObject*> LoadScene(int index);
    std::vector<GameObject*> LoadSceneFile(const std::filesystem::path& file);
    // Builds objects from JSON text: one object, a list of objects, or {"objects": [...]}.
    std::vector<GameObject*> BuildFromText(const std::string& text, const std::string& label = "snippet");

    // The prototype of a template ("enemies/grunt" for templates/enemies/grunt.json), or nullptr.
    GameObject* Template(const std::string& path);
    // A data asset ("levels/mode0" for data/levels/mode0.json) of the given record type.
    std::shared_ptr<void> Asset(const std::string& path, const TypeInfo& type, std::vector<ContentIssue>& issues);

    // Reads every scene, template and typed data asset without starting anything.
    std::vector<ContentIssue> ValidateAll();
    // The screens the scenes define, as the last ValidateAll found them.
    const std::vector<DeclaredScreen>& definedScreens() const { return definedScreens_; }

    // An event or screen name content gives, where it gives it.
    struct NameUse {
        ContentIssue where;
        NameKind kind;
        std::string category, name;
    };

    // Problems found while reading a template or asset on demand (outside a scene load).
    const std::vector<ContentIssue>& lateIssues() const { return lateIssues_; }

    // Every template under templates/ ("enemies/grunt"), for hints and whole-game checks.
    const std::vector<std::string>& TemplateNames();
    bool HasTemplateFile(const std::string& path);

private:
    friend class ContentBuilder;
    friend class ContentChecker;
    struct Site {
        const void* object;  // the component, or the asset's record
        const TypeInfo* type;
        ContentIssue at;  // file, JSON path, object and component
    };
    struct AssetEntry {
        const TypeInfo* type;
        std::shared_ptr<void> value;
    };
    // The file's shared parse; false (with the problems in issues) when it cannot be used.
    bool ReadJsonFile(const std::filesystem::path& file, std::shared_ptr<const ParsedJsonFile>& out,
                      std::vector<ContentIssue>& issues, JsonDocument kind = JsonDocument::Data);
    GameObject* LoadTemplate(const std::string& path, std::vector<ContentIssue>& issues);
    void LoadIndex(std::vector<ContentIssue>& issues);
    // Each event name against the declarations, each screen name against the declarations and
    // the screens content defines.
    void CheckNames(std::vector<ContentIssue>& issues) const;

    std::filesystem::path root_;
    bool indexLoaded_ = false;
    std::vector<std::string> scenes_;
    std::map<std::string, GameObject*> templates_;
    std::map<std::string, std::vector<ContentIssue>> templateIssues_;
    std::map<std::string, AssetEntry> assets_;
    std::map<std::string, std::vector<ContentIssue>> assetIssues_;
    std::vector<ContentIssue> lateIssues_;
    // Kept only while validating.
    bool collectNames_ = false;
    std::vector<NameUse> nameUses_;
    std::vector<DeclaredScreen> definedScreens_;
    // Filled while ValidateAll runs: what was written where, for the whole-game checks.
    bool collecting_ = false;
    std::vector<Site> componentSites_;
    std::vector<Site> assetSites_;
    std::map<std::string, std::string> texts_;
    std::map<int, std::vector<GameObject*>> sceneRoots_;  // by build index
    std::map<std::string, size_t> templateSizes_;
    int templateDepth_ = 0;
    bool templateNamesRead_ = false;
    std::vector<std::string> templateNames_;
};

}  // namespace sk
