#pragma once
// The game's authored content: scenes, object templates and data assets, read from JSON files
// under one folder (scenes/, templates/, data/) and checked as they are read. The world's face
// over the parts that do the work: the library of files read and kept (content_library.h), the
// builder of objects and records (content_builder.h), validation of the whole content
// (content_validation.h) and its problems (content_issue.h).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/content_issue.h"
#include "platform/content/content_json.h"
#include "platform/engine/service.h"
#include "platform/reflect/declarations.h"

namespace sk {

class ContentLibrary;
struct ContentValidation;
class GameObject;
struct TypeInfo;

class Content : public Service {
public:
    explicit Content(World& world);
    ~Content() override;

    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& root() const;

    // Scenes by build index, as listed in scenes/index.json.
    int sceneCount();
    // The scene names the index gave, as far as it could be read; never throws (checks run
    // over a broken index too).
    const std::vector<std::string>& scenesRead() const;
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
    friend class ContentLibrary;

    std::unique_ptr<ContentLibrary> library_;
    // What validation gathers; present only while ValidateAll runs.
    std::unique_ptr<ContentValidation> validation_;
    std::vector<ContentIssue> lateIssues_;
    std::vector<DeclaredScreen> definedScreens_;
};

}  // namespace sk
