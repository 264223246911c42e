#pragma once
// The game's authored content: scenes, object templates and data assets, read from JSON files
// under one folder (scenes/, templates/, data/) and checked as they are read.
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/service.h"
#include "platform/reflect/declarations.h"

namespace sk {

class GameObject;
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
    std::string Format() const;
};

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

    // An event or screen name content gives, where it gives it.
    struct NameUse {
        ContentIssue where;
        NameKind kind;
        std::string category, name;
    };

    // Problems found while reading a template or asset on demand (outside a scene load).
    const std::vector<ContentIssue>& lateIssues() const { return lateIssues_; }

private:
    friend class ContentBuilder;
    struct AssetEntry {
        const TypeInfo* type;
        std::shared_ptr<void> value;
    };
    bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& text,
                      std::vector<ContentIssue>& issues);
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
    std::vector<ContentIssue> lateIssues_;
    // Kept only while validating.
    bool collectNames_ = false;
    std::vector<NameUse> nameUses_;
    std::vector<DeclaredScreen> definedScreens_;
};

}  // namespace sk
